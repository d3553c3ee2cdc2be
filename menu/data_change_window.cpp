#include "data_change_window.h"

#include "data_change_logic.h"
#include "menu_settings.h"

#include "file_dialog.h"
#include "message_seam.h"
#include "screen_geometry.h"
#include "system_checks.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace vek::menu {
namespace {

const QString kDialogTitle = QStringLiteral("ケルシオPLUSデータを開く");
// The dialog matches the pattern without regard to case, so vek.dat is offered too.
const QString kDatFilter = QStringLiteral("ｹﾙｼｵPlus ﾃﾞｰﾀ ﾌｧｲﾙ (*.DAT)");

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setWordWrap(true);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString gnfOpenFileName(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder)
{
    ui::FileDialogRequest request;
    request.title = title.trimmed().isEmpty() ? QStringLiteral("ファイルを開く") : title;
    request.folder = initialFolder;
    request.filter = filter;
    return ui::chooseFile(owner, request);
}

frmDataChange::frmDataChange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), openFile_(gnfOpenFileName)
{
    setWindowTitle(kDataChangeCaption);
    setFixedSize(twipsSize(8400, 5640));

    auto* frame = new QGroupBox(QStringLiteral("データ設定"), this);
    frame->setGeometry(twipsRect(120, 60, 8160, 3000));
    makeLabel(frame, QStringLiteral("現在設定されているデータ ："), twipsRect(120, 300, 2760, 300));
    txtNowDatPath = new QLineEdit(frame);
    txtNowDatPath->setGeometry(twipsRect(120, 600, 7920, 360));
    txtNowDatPath->setReadOnly(true);

    lblNewDatPath = makeLabel(frame, QStringLiteral("今回切替えるデータ ："), twipsRect(120, 1020, 2760, 300));
    lblNewDatPath->installEventFilter(this);
    txtNewDatPath = new QLineEdit(frame);
    txtNewDatPath->setGeometry(twipsRect(120, 1320, 5040, 360));
    cmdOpenFileName = makeButton(frame, QStringLiteral("参照"), twipsRect(5220, 1300, 720, 400));
    cmdOpenVirtualStore = makeButton(frame, QStringLiteral("参照 (Virtual Store)"), twipsRect(6000, 1300, 1500, 400));
    cmdOFNClear = makeButton(frame, QStringLiteral("消去"), twipsRect(7560, 1300, 480, 400));
    makeLabel(frame, QStringLiteral("※ ｢VEK.DAT｣ 又は ｢VEKENV.DAT｣ を選択       してください。直接入力はできません。"),
              twipsRect(120, 1780, 7920, 480));
    chkDispPath =
        new QCheckBox(QStringLiteral("現在設定されているデータのパス（アドレス）をタイトル画面に表示する。"), frame);
    chkDispPath->setGeometry(twipsRect(120, 2400, 7920, 420));

    auto* caution = new QGroupBox(QStringLiteral("注意 !!"), this);
    caution->setGeometry(twipsRect(120, 3120, 8160, 1500));
    makeLabel(caution,
              QStringLiteral("ケルシオPLUS のデータは、｢VEK.DAT」と「VEKENV.DAT」の 2種類があり、これらは、同じ場所に"
                             "あることを前提としています。したがって、片方しかない場合や ファイル名が異なる場合などは、"
                             "データの切替えができません。"),
              twipsRect(120, 300, 7920, 1080));

    cmdOK = makeButton(this, QStringLiteral("OK"), twipsRect(5160, 4800, 1440, 500));
    cmdCansel = makeButton(this, QStringLiteral("ｷｬﾝｾﾙ"), twipsRect(6720, 4800, 1440, 500));

    // Load.
    const MenuSettings& s = menuSettings();
    txtNowDatPath->setText(dataPathText(s));
    cmdOpenVirtualStore->setVisible(s.osVersion != 0);
    chkDispPath->setChecked(s.showDataPath);
    setNewPathTypeable(false);

    connect(cmdOpenFileName, &QPushButton::clicked, this, [this] { pickFile(QDir::homePath()); });
    connect(cmdOpenVirtualStore, &QPushButton::clicked, this,
            [this] { pickFile(folderWithSlash(gnfLocalAppData()) + QStringLiteral("VirtualStore")); });
    connect(cmdOFNClear, &QPushButton::clicked, txtNewDatPath, &QLineEdit::clear);
    connect(cmdOK, &QPushButton::clicked, this, &frmDataChange::okClicked);
    connect(cmdCansel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDataChange::pickFile(const QString& initialFolder)
{
    const QString chosen = openFile_(this, kDialogTitle, kDatFilter, initialFolder);
    if (!chosen.isEmpty()) {
        txtNewDatPath->setText(chosen);
    }
}

void frmDataChange::okClicked()
{
    QString folder;
    if (txtNewDatPath->text().trimmed().isEmpty()) {
        if (ui::showMessage(displayOnlyQuestion()) != MsgAnswer::Yes) {
            return;
        }
    } else {
        folder = folderFromChosenPath(txtNewDatPath->text());
        if (const auto missing = missingDatabaseMessage(folder)) {
            ui::showMessage(*missing);
            return;
        }
    }
    if (const auto failed = applyDataChange(folder, chkDispPath->isChecked())) {
        ui::showMessage(*failed);
        return;
    }
    emit dataPathLineChanged(dataPathLineAfterChange());
    accept();
}

void frmDataChange::setNewPathTypeable(bool typeable)
{
    txtNewDatPath->setReadOnly(!typeable);
    QPalette p = txtNewDatPath->palette();
    p.setColor(QPalette::Base, typeable ? QColor(0xFF, 0xFF, 0xC0) : palette().color(QPalette::Window));
    txtNewDatPath->setPalette(p);
}

bool frmDataChange::eventFilter(QObject* watched, QEvent* event)
{
    // Alt and a click on the label lets a path be typed; a plain click locks the box again.
    if (watched == lblNewDatPath && event->type() == QEvent::MouseButtonRelease) {
        setNewPathTypeable(static_cast<QMouseEvent*>(event)->modifiers() == Qt::AltModifier);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vek::menu
