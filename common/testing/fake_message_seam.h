#pragma once

#include "message_seam.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vek::ui {

// Thrown by the fake's endProcess, unless it ends the process, so that a test can
// see the end and go on.
struct ProcessEnded {
    int code = 0;
};

// Records every message and answers from a script (Ok / Yes when the script is empty).
//
// The end of the program: with endsProcess set, endProcess writes the end report
// (the messages shown, then what the test asked for with reportAtEnd) to stderr and
// ends the process with the code, as the program does; a test runs the step in a
// child process and checks the report there:
//
//   seam.endsProcess = true;
//   EXPECT_EXIT(press(10), ::testing::ExitedWithCode(0), vek::testing::endedAfter({}));
//
// Without it, endProcess throws ProcessEnded.
class FakeMessageSeam : public MessageSeam {
public:
    FakeMessageSeam();
    ~FakeMessageSeam() override;

    MsgAnswer show(const Message& message) override;
    void processEvents() override;
    [[noreturn]] void endProcess(int code) override;

    std::vector<Message> shown;
    std::vector<MsgAnswer> answers; // taken from the front
    int processEventsCalls = 0;
    std::function<void(const Message&)> onShow; // runs before the answer is taken
    bool runRealEvents = false;                 // let Qt run pending events in processEvents()
    bool endsProcess = false;                   // endProcess ends the process (see above)

    QStringList texts() const;
    const Message& last() const { return shown.back(); }

    // A path the messages name, written as `name` in the end report: the child
    // process makes folders of its own, so the test expects the name instead.
    void namePath(const QString& path, const QString& name);
    // A fact the child reports at its end (a folder untouched, a value stored), one line each.
    void reportAtEnd(std::function<QString()> fact);
    // What endProcess writes: "messages: <n>", one line per message (messageLine),
    // the facts, "ended: <code>".
    QString endReport(int code) const;

private:
    std::vector<std::pair<QString, QString>> pathNames_;
    std::vector<std::function<QString()>> facts_;
};

// One message of the end report: "<icon>|<title>|<text>" with each CR LF of the
// text written as "\n" (a backslash and an n), ending in a line feed.
QString messageLine(const Message& message);

} // namespace vek::ui
