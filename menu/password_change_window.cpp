#include "password_change_window.h"

#include "menu_settings.h"
#include "password_change.h"
#include "password_check.h"

#include "message_seam.h"
#include "screen_geometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace vek::menu {
namespace {

// Keys a password box takes: letters, digits, and the few editing keys. Tab
// still moves between the boxes.
bool keyAllowedInBox(const QKeyEvent* key)
{
    const int k = key->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        return true;
    }
    switch (k) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

frmPassChg::frmPassChg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("ケルシオ Plus　パスワード変更画面"));
    setFixedSize(twipsSize(6000, 3600));

    const QString captions[3] = {QStringLiteral("現在のパスワード"), QStringLiteral("新しいパスワード"),
                                 QStringLiteral("パスワード（再度入力）")};
    // Only letters and digits, also when pasted.
    auto* lettersAndDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], this);
        label->setGeometry(twipsRect(300, 300 + i * 540, 2400, 360));
        txtPass[i] = new QLineEdit(this);
        txtPass[i]->setGeometry(twipsRect(2760, 260 + i * 540, 2700, 420));
        txtPass[i]->setEchoMode(QLineEdit::Password);
        txtPass[i]->setMaxLength(16);
        txtPass[i]->setValidator(lettersAndDigits);
        txtPass[i]->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        txtPass[i]->installEventFilter(this);
    }

    auto* notice = new QLabel(QStringLiteral("パスワードに使用出来る文字は、数字とアルファベットのみ"), this);
    notice->setGeometry(twipsRect(300, 1920, 5400, 360));
    notice->setAlignment(Qt::AlignCenter);
    notice->setAutoFillBackground(true);
    QPalette band = notice->palette();
    band.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    notice->setPalette(band);

    cmdPF[0] = new QPushButton(QStringLiteral("中 止\n(F10)"), this);
    cmdPF[0]->setGeometry(twipsRect(1500, 2520, 1320, 720));
    cmdPF[1] = new QPushButton(QStringLiteral("更 新\n(F12)"), this);
    cmdPF[1]->setGeometry(twipsRect(3180, 2520, 1320, 720));
    for (QPushButton* b : cmdPF) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    installEventFilter(this);

    connect(cmdPF[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPF[1], &QPushButton::clicked, this, [this] {
        if (gnfPassChg()) {
            accept();
        }
    });
}

bool frmPassChg::gnfPassChg()
{
    const auto refusal = checkPasswordChange(txtPass[0]->text(), txtPass[1]->text(), txtPass[2]->text(),
                                             menuSettings().storedPass, masterPasswordHash());
    if (refusal) {
        ui::showMessage(refusal->message);
        txtPass[refusal->focusBox]->setFocus();
        return false;
    }
    if (const auto failure = storeNewPassword(txtPass[1]->text())) {
        ui::showMessage(*failure);
        return false;
    }
    return true;
}

bool frmPassChg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_F10:
        cmdPF[0]->click();
        return true;
    case Qt::Key_F12:
        cmdPF[1]->click();
        return true;
    default:
        break;
    }
    const bool inBox = std::find(txtPass.begin(), txtPass.end(), watched) != txtPass.end();
    if (inBox && !keyAllowedInBox(key)) {
        return true; // discarded, Enter included
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vek::menu
