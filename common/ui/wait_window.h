#pragma once

// The wait window frmOMACHI ("ただいま処理中です。" / "しばらくお待ち下さい。") and the
// guard that shows it around a long action:
//
//   {
//       vek::ui::WaitGuard wait(this);   // wait window titled with the caption,
//                                        // main window disabled, messages run
//       … the work …
//   }                                    // main window enabled (and active) again,
//                                        // wait window gone
//   vek::ui::processEvents();            // as most callers do, then focus the first field
//
// The destructor undoes everything on every path (return, exception). A process
// that ends inside the work ends with the wait window on screen.

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace vek::ui {

class frmOMACHI : public QWidget {
    Q_OBJECT
public:
    explicit frmOMACHI(const QString& caption);
    QLabel* label(int index) const { return labels_[index == 0 ? 0 : 1]; }
    // Removes the window; until then the user cannot close it.
    void unload();
    // Shows the window and draws it, text included, before returning: the work that
    // follows lets no paint run, so a window only shown would stay an empty frame.
    void showDrawn();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* labels_[2] = {nullptr, nullptr};
    bool unloading_ = false;
};

class WaitGuard {
public:
    explicit WaitGuard(QWidget* mainWindow);
    ~WaitGuard();
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;

    frmOMACHI* window() const { return wait_; }

private:
    QPointer<QWidget> main_;
    QPointer<frmOMACHI> wait_;
    bool wasEnabled_ = true;
    bool wasActive_ = false;
};

} // namespace vek::ui
