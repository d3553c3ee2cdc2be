#include "pf_key_window.h"

#include "message_seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <map>

namespace vek::ui {
namespace {

int functionKeyIndex(const QKeyEvent* event)
{
    const int key = event->key();
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? key - Qt::Key_F1 : -1;
}

// Clears the busy flag when the action is over, however it ends.
class BusyScope {
public:
    explicit BusyScope(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
    ~BusyScope() { *flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::shared_ptr<bool> flag_;
};

} // namespace

PfKeyWindow::PfKeyWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(6);
    body_ = new QWidget(this);
    outer->addWidget(body_, 1);

    auto* keys = new QGridLayout();
    keys->setHorizontalSpacing(2);
    keys->setVerticalSpacing(0);
    int column = 0;
    for (int i = 0; i < kPfKeyCount; ++i) {
        if (i > 0 && i % 4 == 0) {
            keys->setColumnMinimumWidth(column++, 10); // gap between the groups of four
        }
        auto* number = new QLabel(QStringLiteral("F%1").arg(i + 1), this);
        number->setAlignment(Qt::AlignCenter);
        QFont small = number->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        number->setFont(small);
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdPFKEY_%1").arg(i));
        button->setMinimumSize(56, 30);
        button->setAutoDefault(false);
        keys->addWidget(number, 0, column);
        keys->addWidget(button, 1, column);
        ++column;
        buttons_[static_cast<std::size_t>(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { onClicked(i); });
    }
    outer->addLayout(keys);

    qApp->installEventFilter(this);
}

PfKeyWindow::~PfKeyWindow()
{
    qApp->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void PfKeyWindow::setBodySize(const QSize& size)
{
    body_->setFixedSize(size);
}

void PfKeyWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (event->spontaneous()) {
        return; // restored by the window manager: nothing else changed the table
    }
    // While the window was hidden another key window may have set the shared
    // mode table to its own keys.
    if (shownBefore_ && mode_) {
        cnsSetPFMode(*mode_);
    }
    shownBefore_ = true;
}

QPushButton* PfKeyWindow::cmdPFKEY(int index) const
{
    if (index < 0 || index >= kPfKeyCount) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(index)];
}

void PfKeyWindow::setKeyCaption(int index, const QString& caption)
{
    if (auto* b = cmdPFKEY(index)) {
        b->setText(caption);
    }
}

void PfKeyWindow::setKeyEnabled(int index, bool enabled)
{
    if (auto* b = cmdPFKEY(index)) {
        b->setEnabled(enabled);
    }
}

void PfKeyWindow::setAction(int index, std::function<void()> action)
{
    if (index >= 0 && index < kPfKeyCount) {
        actions_[static_cast<std::size_t>(index)] = std::move(action);
    }
}

void PfKeyWindow::setKeys(std::vector<PfKey> keys)
{
    std::map<int, std::vector<PfKeyCaption>> byMode;
    for (PfKey& k : keys) {
        setAction(k.key, std::move(k.action));
        for (int mode : k.modes) {
            byMode[mode].push_back({k.key, k.caption});
        }
    }
    if (!byMode.empty()) {
        std::vector<PfModeKeys> table;
        for (auto& [mode, captions] : byMode) {
            table.push_back({mode, std::move(captions)});
        }
        setModes(std::move(table));
        return;
    }
    for (int i = 0; i < kPfKeyCount; ++i) {
        setKeyCaption(i, QString());
        setKeyEnabled(i, false);
    }
    for (const PfKey& k : keys) {
        setKeyCaption(k.key, k.caption);
        setKeyEnabled(k.key, true);
    }
}

void PfKeyWindow::setModes(std::vector<PfModeKeys> modes)
{
    modes_ = std::move(modes);
    modesSet_ = true;
}

void PfKeyWindow::cnsSetPFMode(int mode)
{
    mode_ = mode;
    const PfModeLayout layout = pfModeLayout(modes_, mode);
    for (int i = 0; i < kPfKeyCount; ++i) {
        setKeyCaption(i, layout.captions[static_cast<std::size_t>(i)]);
    }
    gnsSetPFKeyMode(layout.flags, gPFKeyMode);
    for (int i = 0; i < kPfKeyCount; ++i) {
        setKeyEnabled(i, gPFKeyMode[static_cast<std::size_t>(i)]);
    }
}

void PfKeyWindow::pressKey(int index)
{
    if (auto* b = cmdPFKEY(index)) {
        b->click(); // does nothing on a disabled button
    }
}

void PfKeyWindow::onClicked(int index)
{
    QPushButton* button = cmdPFKEY(index);
    if (!button || !button->isEnabled() || *busy_) {
        return;
    }
    BusyScope scope(busy_);
    if (order_ != KeyPressOrder::ActionOnly) {
        // The field being left runs its leave handler (such as the totals) first.
        button->setFocus(Qt::OtherFocusReason);
    }
    if (order_ == KeyPressOrder::FocusThenMessages) {
        processEvents();
    }
    if (modesSet_ && !gPFKeyMode[static_cast<std::size_t>(index)]) {
        return;
    }
    if (const auto& action = actions_[static_cast<std::size_t>(index)]) {
        action();
    }
}

MsgAnswer PfKeyWindow::message(const QString& text, MsgIcon icon, MsgButtons buttons, MsgDefault defaultButton) const
{
    return showMessage(text, windowTitle(), icon, buttons, defaultButton);
}

void PfKeyWindow::placeCentred()
{
    ui::placeCentred(*this);
}

void PfKeyWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void PfKeyWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimised (by a window manager that ignores the missing button), the window
    // would leave the clerk before the backdrop with no way back.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                showNormal();
                activateWindow();
            },
            Qt::QueuedConnection);
    }
}

bool PfKeyWindow::ownsReceiver(QObject* receiver) const
{
    // Across window borders too: an open list of a combo box is a window of its own.
    // A second key window opened over this one (a detail window) owns its own keys,
    // and so does a dialog or message box shown over it: only the window's own
    // popups belong to it.
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
        if (w == this) {
            return true;
        }
        if (qobject_cast<PfKeyWindow*>(w) || (w->isWindow() && w->windowType() != Qt::Popup)) {
            return false;
        }
    }
    return false;
}

bool PfKeyWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int index = functionKeyIndex(key);
    if (index < 0 || !ownsReceiver(watched)) {
        return false;
    }
    key->accept();
    if (type == QEvent::ShortcutOverride) {
        return true; // no shortcut takes the key: it comes back as a key press
    }
    if (!isEnabled()) {
        return true; // behind the wait window: the key does nothing
    }
    if (QWidget* popup = QApplication::activePopupWidget(); popup && ownsReceiver(popup)) {
        popup->close();
    }
    pressKey(index);
    return true;
}

} // namespace vek::ui
