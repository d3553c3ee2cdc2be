#include "launcher_window.h"

#include "child_cleanup.h"
#include "launcher_backdrop.h"
#include "launcher_pictures.h"
#include "message_seam.h"
#include "screen_geometry.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace vek::menu {
namespace {

constexpr int kWidth = twips(11100);
constexpr int kHeight = twips(8700);
constexpr int kMargin = 8;
constexpr int kTitleHeight = 40;
constexpr int kGroupHeight = 56;
constexpr int kItemColumns = 4;
constexpr int kItemRows = kItemCount / kItemColumns;

constexpr int kWatchIntervalMs = 500;

const QColor kGroupCurrent(0x80, 0xFF, 0xFF);
const QColor kGroupOther(0x00, 0xC0, 0xC0);
const QColor kItemNormal(0xC0, 0xC0, 0xFF);
const QColor kItemCurrent(0x80, 0x80, 0xFF);
const QColor kPanel(0x00, 0x00, 0x80);
const QColor kTitleText(0xFF, 0xFF, 0x00);
const QColor kTitleBack(0x00, 0x00, 0x40);

QString windowCaption()
{
    return QStringLiteral("ケルシオ Plus メニュー");
}

QString groupStyle(bool current)
{
    const QColor c = current ? kGroupCurrent : kGroupOther;
    return current
        ? QStringLiteral("QPushButton { background-color: %1; color: black; border: 3px outset %1; }").arg(c.name())
        : QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid %1; }").arg(c.name());
}

} // namespace

frmMenu::frmMenu(LauncherOptions options, frmBack* backdrop)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_options(std::move(options)), m_backdrop(backdrop)
{
    setWindowTitle(windowCaption());
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_options.background.isValid() ? m_options.background : QColor(0, 64, 64));
    setPalette(pal);

    for (int i = 0; i < kIconCount; ++i) {
        PicEna[i] = itemPicture(i);
    }
    picDes = emptySlotPicture();
    m_itemColors.fill(kItemNormal);
    buildControls();
    installEventFilter(this);

    connect(&Timer1, &QTimer::timeout, this, &frmMenu::timer1Tick);
}

frmMenu::~frmMenu() = default;

void frmMenu::buildControls()
{
    const int innerWidth = kWidth - 2 * kMargin;
    lblSys = new QLabel(this);
    lblSys->setGeometry(kMargin, kMargin, innerWidth, kTitleHeight);
    lblSys->setAlignment(Qt::AlignCenter);
    lblSys->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; font-size: 18px; }")
                              .arg(kTitleText.name(), kTitleBack.name()));

    const int groupTop = kMargin * 2 + kTitleHeight;
    const int groupWidth = (innerWidth - (kFileGroupCount - 1) * 4) / kFileGroupCount;
    for (int g = 0; g < kFileGroupCount; ++g) {
        auto* button = new QPushButton(this);
        button->setGeometry(kMargin + g * (groupWidth + 4), groupTop, groupWidth, kGroupHeight);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, g] { groupClicked(g); });
        lblSub[g] = button;
    }

    const int panelTop = groupTop + kGroupHeight + kMargin;
    auto* panel = new QWidget(this);
    panel->setGeometry(kMargin, panelTop, innerWidth, kHeight - panelTop - kMargin);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kPanel);
    panel->setPalette(pal);

    const int cellWidth = (panel->width() - 4) / kItemColumns;
    const int cellHeight = (panel->height() - 4) / kItemRows;
    for (int n = 0; n < kItemCount; ++n) {
        auto* button = new QToolButton(panel);
        button->setGeometry(4 + (n % kItemColumns) * cellWidth, 4 + (n / kItemColumns) * cellHeight, cellWidth - 4,
                            cellHeight - 4);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        lblPG[n] = button;
    }

    // Tab runs through the items, then the group buttons.
    for (int n = 1; n < kItemCount; ++n) {
        setTabOrder(lblPG[n - 1], lblPG[n]);
    }
    setTabOrder(lblPG[kItemCount - 1], lblSub[0]);
    for (int g = 1; g < kFileGroupCount; ++g) {
        setTabOrder(lblSub[g - 1], lblSub[g]);
    }
    for (int n = 0; n < kItemCount; ++n) {
        colourItem(n, kItemNormal);
    }
}

void frmMenu::gnsMenuRead()
{
    const MenuFileResult result = readMenuFile(menuFilePath(m_options.programDir));
    if (result.error != MenuFileError::None) {
        ui::showMessage(menuFileErrorText(result), windowCaption(), MsgIcon::Critical);
        ui::endProcess(1);
    }
    setMenu(result.menu);
}

void frmMenu::setMenu(const MenuDefinition& menu)
{
    m_menu = menu;
    lblSys->setText(m_menu.title);
    for (int g = 0; g < kFileGroupCount; ++g) {
        lblSub[g]->setText(m_menu.groupCaptions[g]);
    }
    gnsMenuDisp();
}

void frmMenu::gnsMenuDisp()
{
    for (int g = 0; g < kFileGroupCount; ++g) {
        lblSub[g]->setStyleSheet(groupStyle(g == m_group));
    }
    for (int n = 0; n < kItemCount; ++n) {
        const MenuItem& item = m_menu.items[m_group][n];
        QToolButton* button = lblPG[n];
        colourItem(n, kItemNormal);
        if (item.isEmpty()) {
            if (focusWidget() == button) {
                setFocus(); // the window holds the focus until an item takes it
            }
            button->setText(QString());
            QIcon icon(picDes);
            icon.addPixmap(picDes, QIcon::Disabled);
            button->setIcon(icon);
            button->setEnabled(false);
        } else {
            button->setText(item.caption);
            QIcon icon(PicEna[item.icon]);
            icon.addPixmap(PicEna[item.icon], QIcon::Disabled);
            button->setIcon(icon);
            button->setEnabled(true);
        }
    }
    m_item = 0;
    m_itemReady = false;
}

void frmMenu::gnsMenuExec()
{
    if (m_childRunning) {
        return;
    }
    const MenuItem& item = m_menu.items[m_group][m_item];
    const CommandKind kind = commandKind(item.command);
    if (kind == CommandKind::Empty) {
        // An empty slot is never run, however it was reached.
        setEnabled(true);
        return;
    }
    m_childRunning = true;
    setEnabled(false);
    m_savedItem = m_item;
    const bool endsMenu = item.endsMenu();
    ui::processEvents();

    if (kind == CommandKind::End) {
        ui::endProcess(0);
    }
    if (kind == CommandKind::Return) {
        m_group = 0;
        gnsMenuDisp();
        setEnabled(true);
        m_childRunning = false;
        focusItem(0);
        return;
    }

    m_lastCommand = childCommandLine(item.command);
    const std::optional<ChildLaunch> launch = resolveChild(m_lastCommand, m_options.programDir);
    const bool started = launch && (endsMenu ? ChildProcess::startDetached(*launch) : m_child.start(*launch));
    if (!started) {
        // Nothing to start (or refused): the launcher is usable again, no message.
        setEnabled(true);
        m_childRunning = false;
        focusItem(m_item);
        return;
    }
    hide();
    if (m_backdrop) {
        m_backdrop->hide();
    }
    if (endsMenu) {
        ui::endProcess(0);
    }
    m_firstTick = true;
    Timer1.start(kWatchIntervalMs);
}

void frmMenu::gnsChildActivate(bool childActive)
{
    // A window of another process cannot be raised from here; keeping the backdrop
    // below every window leaves the child in front of it.
    if (m_childRunning && childActive && m_backdrop) {
        m_backdrop->stayBehind();
    }
}

void frmMenu::timer1Tick()
{
    if (!m_childRunning) {
        return;
    }
    const bool active = m_child.isActive();
    if (m_firstTick) {
        m_firstTick = false;
        if (m_backdrop) {
            m_backdrop->showBehind();
        }
        gnsChildActivate(active);
    }
    ui::processEvents();
    if (active) {
        return;
    }
    childEnded();
}

void frmMenu::childEnded()
{
    m_child.close();
    m_childRunning = false;
    Timer1.stop();
    ui::processEvents();
    if (m_backdrop) {
        m_backdrop->showBehind();
        m_backdrop->repaint();
    }
    show();

    if (isMasterRestore(m_lastCommand) && m_options.upgradeCheck) {
        m_options.upgradeCheck();
    }
    removePrintCommandFile(m_options.programDir, m_options.developerSwitch);

    setEnabled(true);
    m_item = m_savedItem;
    showLauncher();
}

void frmMenu::openAt(int group, int item)
{
    m_group = group;
    gnsMenuDisp();
    m_item = item;
    m_itemReady = true;
}

void frmMenu::showLauncher()
{
    vek::ui::placePlainlyCentred(*this);
    show();
    raise();
    activateWindow();
    for (int n = 0; n < kItemCount; ++n) {
        colourItem(n, n == m_item ? kItemCurrent : kItemNormal);
    }
    if (lblPG[m_item]->isEnabled()) {
        lblPG[m_item]->setFocus();
    } else {
        setFocus(); // an empty slot takes no focus; the window keeps the keys
    }
}

bool frmMenu::handleKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
        groupClicked(key - Qt::Key_F1);
        return true;
    }
    switch (key) {
    case Qt::Key_F10:
        ui::endProcess(0);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        colourItem(m_item, kItemCurrent);
        if (m_itemReady) {
            gnsMenuExec();
        } else {
            m_itemReady = true;
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusNextPrevChild(false);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNextPrevChild(true);
        return true;
    default:
        return false;
    }
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::FocusIn:
        for (int g = 0; g < kFileGroupCount; ++g) {
            if (watched == lblSub[g]) {
                groupClicked(g);
            }
        }
        for (int n = 0; n < kItemCount; ++n) {
            if (watched == lblPG[n]) {
                itemFocused(n);
            }
        }
        break;
    case QEvent::FocusOut:
        for (int n = 0; n < kItemCount; ++n) {
            if (watched == lblPG[n]) {
                colourItem(n, kItemNormal);
            }
        }
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int n = 0; n < kItemCount; ++n) {
            if (watched == lblPG[n]) {
                if (mouse->button() == Qt::LeftButton
                    && (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
                    itemPressed(n);
                }
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMenu::closeEvent(QCloseEvent* event)
{
    // The window manager's close would leave the menu running without a window:
    // the menu ends through F10 (or an item) only.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A click on a group button and the button getting the focus (Tab) do the same:
// the group is drawn and its first item focused (and made ready).
void frmMenu::groupClicked(int g)
{
    m_group = g;
    gnsMenuDisp();
    focusItem(0);
}

void frmMenu::itemFocused(int n)
{
    m_itemReady = true;
    m_item = n;
    colourItem(n, kItemCurrent);
}

void frmMenu::itemPressed(int n)
{
    if (m_childRunning || !lblPG[n]->isEnabled()) {
        return;
    }
    setEnabled(false);
    m_item = n;
    gnsMenuExec();
}

void frmMenu::focusItem(int n)
{
    // The first item of a group is expected to hold a command; when it is empty the
    // focus goes to the group's first item that can run, else stays with the window.
    int target = n;
    while (target < kItemCount && !lblPG[target]->isEnabled()) {
        ++target;
    }
    if (target == kItemCount) {
        setFocus();
        return;
    }
    lblPG[target]->setFocus();
    // An item that already held the focus gets no focus event: it is made ready here,
    // so that one Enter runs it whether or not the focus moved.
    m_itemReady = true;
    m_item = target;
    colourItem(target, kItemCurrent);
}

void frmMenu::colourItem(int n, const QColor& colour)
{
    m_itemColors[n] = colour;
    lblPG[n]->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; color: black; border: none; }").arg(colour.name()));
}

} // namespace vek::menu
