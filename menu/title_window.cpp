#include "title_window.h"

#include "data_change_window.h"
#include "menu_settings.h"
#include "password_change_window.h"
#include "title_logo.h"
#include "title_pictures.h"

#include "message_seam.h"
#include "readable_text.h"
#include "screen_geometry.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace vek::menu {
namespace {

// Client area in twips; the menu bar, while shown, adds its height below the caption.
constexpr int kClientWidth = 9000;
constexpr int kClientHeight = 7275;
constexpr int kMenuBarHeight = 300;
constexpr int kLogoLeft = 7980;
constexpr int kLogoSide = 900;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    return button;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

} // namespace

frmTitle::frmTitle(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(kTitleCaption);
    buildControls();

    // The colour of the title picture near its corner becomes the background of
    // this window, the backdrop and the launcher.
    const QPixmap picture = Image2->pixmap();
    menuSettings().titleColor = picture.toImage().pixel(twips(30), twips(30));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgba(menuSettings().titleColor));
    setPalette(p);
    setAutoFillBackground(true);

    lblVer->setText(QStringLiteral("Ver ") + menuSettings().version);
    lblErr->hide();

    hideToolMenu();
    vek::ui::placePlainlyCentred(*this);
}

void frmTitle::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Image2 = makeLabel(client, QString(), twipsRect(0, 0, kClientWidth, 3600));
    Image2->setPixmap(titlePicture(Image2->size()));

    lblVer = makeLabel(client, QString(), twipsRect(6000, 3720, 2880, 300));
    lblVer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(lblVer, Qt::white);

    Label1 = makeLabel(client, QStringLiteral("パスワード"), twipsRect(1500, 4320, 1440, 360));
    setTextColor(Label1, Qt::white);

    txtPass = new QLineEdit(client);
    txtPass->setGeometry(twipsRect(3000, 4260, 3000, 420));
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setMaxLength(16);
    txtPass->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: black; lineedit-password-character: 42; }"));

    lblErr = makeLabel(client, QStringLiteral("パスワードエラー！！"), twipsRect(6120, 4320, 2760, 360));
    setTextColor(lblErr, Qt::red);

    cmdKAKUNIN = makeButton(client, QStringLiteral("確認 (F12)"), twipsRect(1500, 5160, 1800, 500));
    cmdKAKUNIN->setDefault(true);
    cmdPassChg = makeButton(client, QStringLiteral("変更 (F５)"), twipsRect(3600, 5160, 1800, 500));
    cmdEND = makeButton(client, QStringLiteral("終了 (F10)"), twipsRect(5700, 5160, 1800, 500));

    lblDispPath = makeLabel(client, QString(), twipsRect(120, 6840, 7800, 300));
    setTextColor(lblDispPath, Qt::green);

    Image1 = makeLabel(client, QString(), twipsRect(kLogoLeft, kLogoRestTop, kLogoSide, kLogoSide));
    Image1->setPixmap(logoPicture(twips(kLogoSide)));
    logoTop_ = kLogoRestTop;

    Timer1 = new QTimer(this);
    Timer1->setInterval(kLogoTickMs);

    // The menu bar in its standard face: the title's dark background would hide its text.
    ui::useStandardColours(menuBar());
    mnu_TOOL = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    mnu_CHANGE = mnu_TOOL->addAction(QStringLiteral("データ切替え...(&D)"));

    connect(cmdKAKUNIN, &QPushButton::clicked, this, &frmTitle::gnsPassChk);
    connect(cmdPassChg, &QPushButton::clicked, this, &frmTitle::openPasswordChange);
    connect(cmdEND, &QPushButton::clicked, this, [] { ui::endProcess(0); });
    connect(mnu_CHANGE, &QAction::triggered, this, &frmTitle::openDataChange);
    connect(Timer1, &QTimer::timeout, this, &frmTitle::logoTick);

    // Keyboard preview: the window sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : client->findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
    client->installEventFilter(this);
}

void frmTitle::setStartDataPathLine()
{
    const MenuSettings& s = menuSettings();
    if (!s.developer && !s.showDataPath) {
        lblDispPath->clear();
        return;
    }
    lblDispPath->setText(dataPathText(s));
    setTextColor(lblDispPath, s.developer ? QColor(0x00, 0xFF, 0xFF) : palette().color(QPalette::Button));
}

void frmTitle::setDataPathLine(const QString& text)
{
    lblDispPath->setText(text);
}

void frmTitle::gnsPassChk()
{
    switch (login_.check(txtPass->text())) {
    case LoginCheck::Outcome::Accepted:
        loginState_ = kTitleClosed;
        close(); // the unload raises the state to "accepted"
        return;
    case LoginCheck::Outcome::LockedOut:
        ui::showMessage(LoginCheck::lockOutMessage());
        ui::endProcess(0);
    case LoginCheck::Outcome::Rejected:
        lblErr->show();
        // The text stays, selected, so that the next try replaces it.
        txtPass->setFocus();
        txtPass->selectAll();
        return;
    }
}

bool frmTitle::toolMenuShown() const
{
    return menuBar()->isVisible();
}

void frmTitle::showToolMenu()
{
    menuBar()->setVisible(true);
    setFixedSize(twipsSize(kClientWidth, kClientHeight + kMenuBarHeight));
}

void frmTitle::hideToolMenu()
{
    menuBar()->setVisible(false);
    setFixedSize(twipsSize(kClientWidth, kClientHeight));
}

bool frmTitle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        hideToolMenu();
        break;
    case QEvent::MouseButtonPress:
        hideToolMenu();
        if (watched == Image1) {
            const auto mods = static_cast<QMouseEvent*>(event)->modifiers();
            if ((mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier)) {
                startLogoAnimation();
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmTitle::handleKey(QObject* watched, QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_F10:
        cmdEND->click();
        return true;
    case Qt::Key_F12:
        cmdKAKUNIN->click();
        return true;
    case Qt::Key_F5:
        cmdPassChg->click();
        return true;
    case Qt::Key_Escape:
        hideToolMenu();
        return true;
    case Qt::Key_Alt:
        showToolMenu();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The default button, unless another button has the focus.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
        } else {
            cmdKAKUNIN->click();
        }
        return true;
    default:
        if (watched == txtPass) {
            hideToolMenu();
        }
        return false;
    }
}

void frmTitle::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    if (!unloaded_) {
        unloaded_ = true;
        ++loginState_;
        emit loginStateChanged(loginState_);
    }
    QMainWindow::closeEvent(event);
}

void frmTitle::openPasswordChange()
{
    frmPassChg dialog(this);
    dialog.exec();
    login_.resetFailures();
    txtPass->clear();
    lblErr->hide();
    txtPass->setFocus();
}

void frmTitle::openDataChange()
{
    frmDataChange dialog(this);
    connect(&dialog, &frmDataChange::dataPathLineChanged, this, &frmTitle::setDataPathLine);
    dialog.exec();
}

void frmTitle::startLogoAnimation()
{
    logoTop_ = kLogoStartTop;
    placeLogo();
    Timer1->start();
}

void frmTitle::logoTick()
{
    if (!stepLogo(logoTop_)) {
        Timer1->stop();
    }
    placeLogo();
}

void frmTitle::placeLogo()
{
    Image1->move(twips(kLogoLeft), twips(logoTop_));
}

bool runLogin()
{
    frmTitle title;
    title.setStartDataPathLine();
    title.show();
    title.txtPass->setFocus();
    if (title.loginState() == kLoginWaiting) {
        QEventLoop wait;
        QObject::connect(&title, &frmTitle::loginStateChanged, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return title.loginState() == kLoginAccepted;
}

} // namespace vek::menu
