#pragma once

// The main window of a single-task program: its fields above, the twelve
// function-key buttons cmdPFKEY(0..11) (F1 to F12) in a row along the bottom.
//
// F1 to F12 are caught before any control of the window sees them (also while a
// combo box, a line edit or an open list has the focus) and press the matching
// button; the key itself is swallowed. A press (by key or mouse):
//   - does nothing when the button is disabled or the busy flag is on (a key
//     pressed while an action runs, e.g. during the wait window's message run);
//   - otherwise sets the busy flag, moves the focus and lets pending messages run
//     as the window's KeyPressOrder says, runs the key's action (in a window with
//     a mode table only when the key's flag in gPFKeyMode is on) and clears the
//     busy flag again, also when the action ends by an exception.
//
// Usage in a program's window:
//
//   class frmVek930 : public vek::ui::PfKeyWindow {
//   public:
//       frmVek930() {
//           setWindowTitle(QStringLiteral("…"));
//           setBodySize(vek::twipsSize(9000, 6000));      // the field area
//           auto* year = new vek::ui::YearEntry(body());  // fields placed in body()
//           setKeys({{vek::PfF10, vek::kPfEnd, [this] { prsPfEnd(); }},       // pf_key_captions.h
//                    {vek::PfF12, vek::kPfUpdate, [this] { prsPfUpdate(); }}});
//       }
//       void gnsStart() override { … open the database, fill the screen … }
//   };
//
// A window with screen modes names the modes in which each key is on
// ({vek::PfF4, vek::kPfCancel, [this] { … }, {1, 2}}) and enters a mode with
// cnsSetPFMode(mode). The mode table gPFKeyMode is one for the whole program:
// a window shown again from code (after a second key window it opened closes)
// enters its current mode again, so that its keys act as before.
//
// Messages titled with the window's caption: message(text, icon, buttons).

#include "message.h"
#include "pf_key_mode.h"
#include "window_placement.h"

#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vek::ui {

// One function key of a window: the key (vek::PfF1 … vek::PfF12), its caption,
// what it does, and the screen modes in which it is on (none: a window without
// screen modes, where the key is on from the start).
struct PfKey {
    int key = 0;
    QString caption;
    std::function<void()> action;
    std::vector<int> modes{};
};

// What a press does before the key's action runs.
enum class KeyPressOrder {
    FocusThenMessages, // move the focus to the button, let pending messages run (entry and report programs)
    FocusOnly,         // move the focus to the button, run the action at once
    ActionOnly,        // neither: the registered data list's windows
};

// How the entry routine (start_up.h) starts a program's window.
enum class StartOrder {
    ShowThenStart,  // shown first, then gnsStart opens the database and fills the screen
    OpenBeforeShow, // gnsStart opens the database and fills the lists before it shows, then gnsShown
};

class PfKeyWindow : public QWidget {
    Q_OBJECT
public:
    explicit PfKeyWindow(QWidget* parent = nullptr);
    // Cuts every connection from the window's children to the window before they
    // go: destroying the window takes the focus from the field that holds it, and
    // no leave handler may then run on the program's tables, already gone.
    ~PfKeyWindow() override;

    // The program's start: opens the database and fills the screen; the entry
    // routine calls it after or before showing the window, as startOrder says.
    virtual void gnsStart() {}
    virtual StartOrder startOrder() const { return StartOrder::ShowThenStart; }
    // OpenBeforeShow only: runs once the window is shown (focus, start messages).
    virtual void gnsShown() {}

    // The area above the key row that holds the program's fields.
    QWidget* body() const { return body_; }
    // Fixed size of the field area; the window takes it plus the key row.
    void setBodySize(const QSize& size);

    // The window's keys, one row each. Without modes the rows' keys get their
    // captions and are on, every other key is blank and off. With modes the rows
    // make the mode table (a key acts only in its modes); cnsSetPFMode enters one.
    void setKeys(std::vector<PfKey> keys);

    // The button of key F(index + 1); index 0 to 11.
    QPushButton* cmdPFKEY(int index) const;
    void setKeyEnabled(int index, bool enabled);

    // Empties all captions, sets the mode's captions and flags, hands the flags
    // to gnsSetPFKeyMode and enables each button from its flag.
    void cnsSetPFMode(int mode);
    int pfMode() const { return mode_.value_or(0); }

    void setKeyPressOrder(KeyPressOrder order) { order_ = order; }

    // The busy flag; on while a key's action runs. Two windows of one program
    // share one flag with shareBusyFlag(other).
    bool busy() const { return *busy_; }
    void shareBusyFlag(PfKeyWindow& owner) { busy_ = owner.busy_; }

    // Presses the button of F(index + 1) from code, exactly as the key does.
    void pressKey(int index);

    // A message box titled with the window's caption, through the message seam.
    MsgAnswer message(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                      MsgDefault defaultButton = MsgDefault::First) const;

    // placeCentred(*this) (window_placement.h).
    void placeCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window manager's close button does nothing: a program ends by its end
    // key only (closing from code, as a second window does, works).
    void closeEvent(QCloseEvent* event) override;
    // No minimise button, and a minimised window is shown again at once: the
    // backdrop below it takes no clicks, so nothing else could bring it back.
    void changeEvent(QEvent* event) override;
    // The clerk works with the keyboard: the field with the focus shows its mark
    // from the first moment, not only after the first Tab. Shown again, a window
    // that has entered a screen mode enters it again (see above).
    void showEvent(QShowEvent* event) override;

private:
    void setKeyCaption(int index, const QString& caption);
    // The action of key F(index + 1); an enabled key without an action does nothing.
    void setAction(int index, std::function<void()> action);
    // The screen modes' keys. Once set, a key acts only when its flag is on.
    void setModes(std::vector<PfModeKeys> modes);
    void onClicked(int index);
    bool ownsReceiver(QObject* receiver) const;

    QWidget* body_ = nullptr;
    std::array<QPushButton*, kPfKeyCount> buttons_{};
    std::array<std::function<void()>, kPfKeyCount> actions_;
    std::vector<PfModeKeys> modes_;
    bool modesSet_ = false;
    bool shownBefore_ = false; // shown from code at least once
    std::optional<int> mode_;  // the mode cnsSetPFMode entered last
    KeyPressOrder order_ = KeyPressOrder::FocusThenMessages;
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

} // namespace vek::ui
