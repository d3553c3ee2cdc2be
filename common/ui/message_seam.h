#pragma once

#include "message.h"

namespace vek::ui {

// The one way the windows show message boxes, let pending window messages run and
// end the process. Tests install a fake that records the texts and scripts the answers.
class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    virtual MsgAnswer show(const Message& message) = 0;
    virtual void processEvents() = 0;
    // Ends the process at once; nothing is closed or written first.
    [[noreturn]] virtual void endProcess(int code) = 0;
};

// The seam in use (the Qt one unless a test installed another).
MessageSeam& seam();
// Installs a seam; nullptr restores the Qt one. The caller keeps ownership.
void setSeam(MessageSeam* seam);

// Short forms used throughout the windows.
MsgAnswer showMessage(const Message& message);
MsgAnswer showMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                      MsgDefault defaultButton = MsgDefault::First);
void processEvents();
[[noreturn]] void endProcess(int code = 0);

// The real seam: QMessageBox, QCoreApplication::processEvents, _exit.
class QtMessageSeam : public MessageSeam {
public:
    MsgAnswer show(const Message& message) override;
    void processEvents() override;
    [[noreturn]] void endProcess(int code) override;
};

} // namespace vek::ui
