#include "fake_message_seam.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

namespace vek::ui {
namespace {

const char* iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return "Information";
    case MsgIcon::Exclamation:
        return "Exclamation";
    case MsgIcon::Critical:
        return "Critical";
    case MsgIcon::Question:
        return "Question";
    case MsgIcon::None:
        break;
    }
    return "None";
}

} // namespace

FakeMessageSeam::FakeMessageSeam()
{
    setSeam(this);
}

FakeMessageSeam::~FakeMessageSeam()
{
    setSeam(nullptr);
}

MsgAnswer FakeMessageSeam::show(const Message& message)
{
    shown.push_back(message);
    if (onShow) {
        onShow(message);
    }
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    return message.buttons == MsgButtons::YesNo || message.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                              : MsgAnswer::Ok;
}

void FakeMessageSeam::processEvents()
{
    ++processEventsCalls;
    if (runRealEvents) {
        QCoreApplication::processEvents();
    }
}

void FakeMessageSeam::endProcess(int code)
{
    if (!endsProcess) {
        throw ProcessEnded{code};
    }
    const QByteArray report = endReport(code).toUtf8();
    std::fwrite(report.constData(), 1, static_cast<std::size_t>(report.size()), stderr);
    std::fflush(stderr);
    ::_exit(code);
}

QStringList FakeMessageSeam::texts() const
{
    QStringList out;
    for (const auto& m : shown) {
        out << m.text;
    }
    return out;
}

void FakeMessageSeam::namePath(const QString& path, const QString& name)
{
    pathNames_.emplace_back(path, name);
}

void FakeMessageSeam::reportAtEnd(std::function<QString()> fact)
{
    facts_.push_back(std::move(fact));
}

QString FakeMessageSeam::endReport(int code) const
{
    QString report = QStringLiteral("messages: %1\n").arg(shown.size());
    for (const Message& m : shown) {
        Message named = m;
        for (const auto& [path, name] : pathNames_) {
            named.text.replace(path, name);
        }
        report += messageLine(named);
    }
    for (const auto& fact : facts_) {
        report += fact() + u'\n';
    }
    return report + QStringLiteral("ended: %1\n").arg(code);
}

QString messageLine(const Message& message)
{
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    return QString::fromLatin1(iconName(message.icon)) + u'|' + message.title + u'|' + text + u'\n';
}

} // namespace vek::ui
