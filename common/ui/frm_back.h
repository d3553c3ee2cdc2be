#pragma once

// The backdrop window frmBack: borderless, full screen, RGB(0, 64, 64), disabled,
// no controls. Its start check runs before it is shown:
//   1. a blank command line ends the process silently (unless p_iFrmBackOption);
//   2. a line ending in "@" shrinks the backdrop to nothing (it is not shown);
//   3. a second instance of the program ends the process silently.
// The process ends through the message seam's endProcess. The backdrop stays
// until the process ends.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>

namespace vek::ui {

class frmBack : public QWidget {
    Q_OBJECT
public:
    // When not 0 the program may run with a blank command line. No program sets it.
    static inline std::int16_t p_iFrmBackOption = 0;

    frmBack();

    // The start check and showing: arguments are the program's arguments without
    // the program itself; programName names the lock ("vek900").
    void load(const QStringList& arguments, const QString& programName);

    bool shrunk() const { return shrunk_; }
    // The window kept in front of the backdrop when the backdrop is activated.
    void setFrontWindow(QWidget* window) { front_ = window; }

protected:
    bool event(QEvent* event) override;

private:
    bool shrunk_ = false;
    QPointer<QWidget> front_; // null once that window is gone
};

// The backdrop of the process (created on first use).
frmBack& backdrop();

} // namespace vek::ui
