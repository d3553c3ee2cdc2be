#include "fake_message_seam.h"
#include "qt_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vek;
using namespace vek::ui;

TEST(MessageSeam, FakeRecordsTextsAndScriptsAnswers)
{
    FakeMessageSeam fake;
    fake.answers = {MsgAnswer::No};
    EXPECT_EQ(showMessage(twoPartText("理由", "続行しますか？"), "題", MsgIcon::Question, MsgButtons::YesNo),
              MsgAnswer::No);
    EXPECT_EQ(showMessage("x", "t", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    ASSERT_EQ(fake.shown.size(), 2u);
    EXPECT_EQ(fake.shown[0].text, QString("理由\r\n\r\n続行しますか？"));
    EXPECT_EQ(fake.shown[0].title, QString("題"));
    EXPECT_THROW(endProcess(3), ProcessEnded);
}

// The real seam's boxes, with Qt's Japanese translation installed as every
// program's entry routine does it (the translation comes with the system's packages).
class QtBox : public ::testing::Test {
protected:
    static constexpr int kTitleBarReserve = 150; // the caption bar's icon and buttons

    struct Seen {
        QStringList buttons; // left to right as laid out
        QString title;
        int width = 0;
    };

    // Shows the message through the real seam; once the box is up, records it and
    // presses the button with the given text.
    MsgAnswer showAndPress(const Message& message, const QString& press, Seen& seen)
    {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.title = box->windowTitle();
            seen.width = box->width();
            QList<QAbstractButton*> buttons = box->buttons();
            std::sort(buttons.begin(), buttons.end(),
                      [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
            QAbstractButton* target = nullptr;
            for (QAbstractButton* b : buttons) {
                seen.buttons << b->text();
                if (b->text() == press) {
                    target = b;
                }
            }
            if (target) {
                target->click();
            } else {
                box->done(0);
            }
        });
        return QtMessageSeam().show(message);
    }
};

TEST_F(QtBox, StandardButtonsInJapaneseAndAnswered)
{
    ASSERT_TRUE(installQtTranslation()) << "Qt's Japanese translation (qtbase_ja) is not installed";
    struct Case {
        MsgButtons buttons;
        QStringList texts;
        QString press;
        MsgAnswer answer;
    };
    const QString yes = QStringLiteral("はい(&Y)");
    const QString no = QStringLiteral("いいえ(&N)");
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("キャンセル");
    const std::vector<Case> cases = {
        {MsgButtons::Ok, {ok}, ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, {ok, cancel}, cancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, {yes, no}, yes, MsgAnswer::Yes},
        {MsgButtons::YesNo, {yes, no}, no, MsgAnswer::No},
        {MsgButtons::YesNoCancel, {yes, no, cancel}, cancel, MsgAnswer::Cancel},
    };
    for (const Case& c : cases) {
        Seen seen;
        const MsgAnswer answer = showAndPress(
            Message{"データを削除しますか？", "給与支払データ入力", MsgIcon::Question, c.buttons}, c.press, seen);
        QStringList sortedSeen = seen.buttons;
        QStringList sortedWanted = c.texts;
        sortedSeen.sort();
        sortedWanted.sort();
        EXPECT_EQ(sortedSeen, sortedWanted) << c.press.toStdString();
        EXPECT_EQ(answer, c.answer) << c.press.toStdString();
    }
}

// A question whose はい deletes or replaces data defaults to いいえ: Enter on the box
// answers No (or Cancel); other questions keep the first button as default.
TEST_F(QtBox, EnterPressesTheDefaultButton)
{
    struct Case {
        MsgButtons buttons;
        MsgDefault defaultButton;
        MsgAnswer answer;
    };
    const std::vector<Case> cases = {
        {MsgButtons::YesNo, MsgDefault::Second, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgDefault::Second, MsgAnswer::No},
        {MsgButtons::OkCancel, MsgDefault::Second, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgDefault::First, MsgAnswer::Yes},
        {MsgButtons::Ok, MsgDefault::Second, MsgAnswer::Ok},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        Message m{"データを削除しますか？", "題", MsgIcon::Question, c.buttons, c.defaultButton};
        EXPECT_EQ(QtMessageSeam().show(m), c.answer) << static_cast<int>(c.buttons);
    }
}

TEST_F(QtBox, ShortTextStillShowsTheWholeTitle)
{
    const QString title = QStringLiteral("給与支払データ入力");
    Seen seen;
    showAndPress(Message{"データを削除しますか？", title, MsgIcon::Question, MsgButtons::YesNo}, QString(), seen);
    EXPECT_EQ(seen.title, title);
    // The caption bar holds the title beside the window's own buttons: the box is
    // at least as wide as the title's text plus room for them.
    EXPECT_GE(seen.width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarReserve);
}
