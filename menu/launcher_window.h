#pragma once

#include "child_process.h"
#include "menu_file.h"

#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace vek::menu {

class frmBack;

// What the launcher needs of the menu's settings.
struct LauncherOptions {
    QString programDir;                 // children, the menu file and OVL.TMP live here
    bool developerSwitch = false;       // keeps OVL.TMP after a child ends
    QColor background;                  // colour of the title picture
    std::function<void()> upgradeCheck; // run after the master restore program ended
};

// The launcher window: the system title, five group buttons and twenty item
// buttons of the current group. Running an item starts its program from the
// program folder, hides the launcher and watches the child every 500 ms until it
// ends. Only one child runs at a time.
class frmMenu : public QWidget {
    Q_OBJECT
public:
    frmMenu(LauncherOptions options, frmBack* backdrop);
    ~frmMenu() override;

    // Reads the menu file of the program folder and draws the current group; a
    // missing or short file is reported and ends the program.
    void gnsMenuRead();
    // Takes a definition already read, and draws the current group.
    void setMenu(const MenuDefinition& menu);
    // Draws the current group.
    void gnsMenuDisp();
    // Runs the current item.
    void gnsMenuExec();
    // Keeps the running child in front of the menu's backdrop.
    void gnsChildActivate(bool childActive);

    // Opens the launcher at a group and item (both 0-based) with the item ready to
    // run, as the "/G-II" argument asks.
    void openAt(int group, int item);
    // Shows the launcher centred and in front, with the focus on the current item.
    void showLauncher();

    // A key as the window sees it before its controls; true when it was used.
    bool handleKey(int key);

    int currentGroup() const { return m_group; }
    int currentItem() const { return m_item; }
    bool itemReady() const { return m_itemReady; }
    bool childRunning() const { return m_childRunning; }
    const QString& lastCommand() const { return m_lastCommand; }
    QColor itemColor(int n) const { return m_itemColors[n]; }
    QToolButton* itemButton(int n) const { return lblPG[n]; }
    const QString& systemTitle() const { return m_menu.title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void groupClicked(int g);
    void itemFocused(int n);
    void itemPressed(int n);
    void focusItem(int n);
    void colourItem(int n, const QColor& colour);
    void timer1Tick();
    void childEnded();

    LauncherOptions m_options;
    frmBack* m_backdrop = nullptr;
    MenuDefinition m_menu;
    ChildProcess m_child;

    QLabel* lblSys = nullptr;
    std::array<QPushButton*, kFileGroupCount> lblSub{};
    std::array<QToolButton*, kItemCount> lblPG{};
    std::array<QPixmap, kIconCount> PicEna;
    QPixmap picDes;
    QTimer Timer1;

    std::array<QColor, kItemCount> m_itemColors;
    int m_group = 0;
    int m_item = 0;
    bool m_itemReady = false;
    bool m_childRunning = false;
    bool m_firstTick = false;
    int m_savedItem = 0;
    QString m_lastCommand;
};

} // namespace vek::menu
