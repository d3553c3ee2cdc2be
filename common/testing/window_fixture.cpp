/*
 * Builds gmock matchers over the end report that a program writes when it ends inside an
 * EXPECT_PROGRAM_ENDS child. It also provides the switch that makes the fake message seam end the
 * process. Expected message lines come from vek::ui::messageLine, so the matchers follow its
 * format.
 */
#include "window_fixture.h"

#include <QRegularExpression>
#include <QStringList>

namespace vek::testing {

::testing::Matcher<const std::string&> endedAfter(const std::vector<Message>& messages)
{
    // The count line and every message line must appear together as one block, so a missing, extra
    // or reordered message fails.
    QString expected = QStringLiteral("messages: %1\n").arg(messages.size());
    for (const Message& m : messages) {
        expected += vek::ui::messageLine(m);
    }
    return ::testing::HasSubstr(expected.toStdString());
}

::testing::Matcher<const std::string&> reported(const QString& line)
{
    // The line feeds on both sides make the text match a whole line rather than part of one.
    return ::testing::HasSubstr((u'\n' + line + u'\n').toStdString());
}

::testing::Matcher<const std::string&> lastShown(MsgIcon icon, const QString& text)
{
    // The message lines follow "messages: <n>"; the last of them is the one wanted.
    const QString expected = vek::ui::messageLine(Message{text, QString(), icon, MsgButtons::Ok});
    const QString head = expected.section(u'|', 0, 0) + u'|';
    // The second bar-separated field is left out of the comparison; the head and tail keep
    // everything before and after it.
    const QString tail = u'|' + expected.section(u'|', 2);
    return ::testing::Truly([head, tail](const std::string& report) {
        const QStringList lines = QString::fromStdString(report).split(u'\n');
        const int at = lines.lastIndexOf(QRegularExpression(QStringLiteral("^messages: \\d+$")));
        if (at < 0) {
            return false;
        }
        // With "messages: 3" at index at, the last message is lines[at + 3]; a count of zero or a
        // report cut short fails the match.
        const int count = lines[at].section(u' ', 1).toInt();
        if (count == 0 || at + count >= lines.size()) {
            return false;
        }
        const QString last = lines[at + count] + u'\n';
        return last.startsWith(head) && last.endsWith(tail);
    });
}

::testing::Matcher<const std::string&> reportHolds(const QString& text)
{
    return ::testing::HasSubstr(text.toStdString());
}

void endInThisProcess()
{
    // Only the fake seam can be told to end the process; with any other seam this does nothing.
    auto* fake = dynamic_cast<vek::ui::FakeMessageSeam*>(&vek::ui::seam());
    if (fake) {
        fake->endsProcess = true;
    }
}

} // namespace vek::testing
