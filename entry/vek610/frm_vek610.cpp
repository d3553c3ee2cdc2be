#include "frm_vek610.h"

#include "frm_vek611.h"
#include "sub_vek610.h"

#include "dao_status_check.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "staff_names.h"
#include "wait_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vek610 {
namespace {

const QString kCaption = QStringLiteral("登録済みデータ一覧表示");
const QString kMsgNoKyuyo = QStringLiteral("給与区分が選択されていません。");
const QString kMsgNoSyozok = QStringLiteral("所属区分が選択されていません。");
const QString kMsgNoLine = QStringLiteral("有効な明細が選択されていません。");

constexpr int kListHeightTwips = 6600;

// A fixed-pitch font in which a full-width character is two columns wide, so
// that the columns of the lines stand under each other.
QFont listFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic"),
                      font.family()});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

// Where each column caption stands, in half-width columns of the line text.
constexpr int kCaptionColumns[6] = {2, 11, 29, 47, 63, 74};

// After a read no line is chosen, yet the list marks its first line as the one
// the keys start from: the first Up or Down chooses the marked line instead of
// moving past it.
class ChooseMarkedLine : public QObject {
public:
    explicit ChooseMarkedLine(QListView* list) : QObject(list), list_(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex marked = list_->currentIndex();
        if ((key != Qt::Key_Down && key != Qt::Key_Up) || !marked.isValid()
            || list_->selectionModel()->isSelected(marked)) {
            return false;
        }
        list_->selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect);
        return true;
    }

private:
    QListView* list_;
};

} // namespace

frmVek610::frmVek610(subVek610& module, QWidget* parent) : PfKeyWindow(parent), module_(module)
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek610"));
    setKeyPressOrder(vek::ui::KeyPressOrder::ActionOnly);
    setBodySize(vek::twipsSize(10065 + 600, kListHeightTwips + 2000));

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(vek::twips(300), 8, vek::twips(300), 8);

    fraSyokcd = new QFrame(this->body());
    fraSyokcd->setObjectName(QStringLiteral("fraSyokcd"));
    auto* conditions = new QHBoxLayout(fraSyokcd);
    conditions->setContentsMargins(0, 0, 0, 0);
    auto* kyuyo = new QGroupBox(QStringLiteral("給与区分"), fraSyokcd);
    auto* kyuyoLayout = new QHBoxLayout(kyuyo);
    auto* syozok = new QGroupBox(QStringLiteral("所属区分"), fraSyokcd);
    auto* syozokLayout = new QHBoxLayout(syozok);
    const char* kyuyoCaptions[2] = {"月額者", "日額者"};
    const char* syozokCaptions[2] = {"小学校", "中学校"};
    for (int i = 0; i < 2; ++i) {
        chkKyuyo[i] = new QCheckBox(QString::fromUtf8(kyuyoCaptions[i]), kyuyo);
        chkKyuyo[i]->setObjectName(QStringLiteral("chkKyuyo%1").arg(i));
        kyuyoLayout->addWidget(chkKyuyo[i]);
        chkSyozok[i] = new QCheckBox(QString::fromUtf8(syozokCaptions[i]), syozok);
        chkSyozok[i]->setObjectName(QStringLiteral("chkSyozok%1").arg(i));
        syozokLayout->addWidget(chkSyozok[i]);
    }
    conditions->addWidget(kyuyo);
    conditions->addWidget(syozok);
    conditions->addStretch(1);
    body->addWidget(fraSyokcd);

    const QFont font = listFont();
    const int column = QFontMetrics(font).horizontalAdvance(u'0');
    auto* captions = new QWidget(this->body());
    captions->setFixedHeight(QFontMetrics(font).height() + 4);
    const char* captionTexts[6] = {"職員コード", "　氏　名", "　職　種", "　データ年月", "データ種別", "　データ詳細"};
    for (int i = 0; i < 6; ++i) {
        lblCaption[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(captionTexts[i]), captions);
        lblCaption[static_cast<std::size_t>(i)]->setFont(font);
        lblCaption[static_cast<std::size_t>(i)]->move(4 + kCaptionColumns[i] * column, 2);
    }
    body->addWidget(captions);

    lstData = new QListView(this->body());
    lstData->setObjectName(QStringLiteral("lstData"));
    lstData->setFont(font);
    lstData->setUniformItemSizes(true);
    lstData->setTextElideMode(Qt::ElideNone);
    lstData->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstData->setSelectionMode(QAbstractItemView::SingleSelection);
    lstData->setFixedHeight(vek::twips(kListHeightTwips));
    model_ = new QStringListModel(this);
    lstData->setModel(model_);
    body->addWidget(lstData);
    body->addStretch(1);
    connect(lstData, &QListView::doubleClicked, this, [this] { onDoubleClicked(); });
    new ChooseMarkedLine(lstData);

    // Mode 0 the conditions (GRP001), mode 1 the list (GRP002).
    setKeys({
        {vek::PfF4,
         vek::kPfCancel,
         [this] {
             if (modeText_ == u"GRP002") {
                 prsDSP001();
             }
         },
         {1}},
        {vek::PfF10, vek::kPfEnd, [this] { module_.prsListDbClose(); }, {0, 1}},
        {vek::PfF11,
         vek::kPfRead,
         [this] {
             if (modeText_ == u"GRP001") {
                 prsPf10Read();
             }
         },
         {0}},
        {vek::PfF12,
         vek::kPfDetail,
         [this] {
             if (modeText_ == u"GRP002") {
                 prsPf12Detail();
             }
         },
         {1}},
    });
}

frmVek610::~frmVek610() = default;

std::unique_ptr<vek::ui::PfKeyWindow> frmVek610::create()
{
    auto module = std::make_unique<subVek610>();
    module->prsListDbOpen();
    auto window = std::make_unique<frmVek610>(*module);
    window->ownModule_ = std::move(module);
    return window;
}

frmVek611* frmVek610::detail() const
{
    return detail_.data();
}

void frmVek610::prsDSP001()
{
    modeText_ = QStringLiteral("GRP001");
    list_ = {};
    model_->setStringList({});
    lstData->setFixedWidth(vek::twips(listWidthTwips(0)));
    lstData->setEnabled(false);
    fraSyokcd->setEnabled(true);
    cnsSetPFMode(0);
    chkKyuyo[0]->setFocus();
}

void frmVek610::prsDSP002()
{
    modeText_ = QStringLiteral("GRP002");
    fraSyokcd->setEnabled(false);
    lstData->setEnabled(true);
    lstData->setFocus();
    cnsSetPFMode(1);
}

int frmVek610::selectedLine() const
{
    const QModelIndex current = lstData->currentIndex();
    if (!current.isValid() || !lstData->selectionModel()->isSelected(current)) {
        return -1;
    }
    return current.row();
}

int frmVek610::selectedItemData() const
{
    const int line = selectedLine();
    if (line < 0 || line >= static_cast<int>(list_.itemData.size())) {
        return -1;
    }
    return list_.itemData[static_cast<std::size_t>(line)];
}

void frmVek610::selectLine(int line)
{
    lstData->setCurrentIndex(model_->index(line));
}

void frmVek610::prsPf10Read()
{
    if (!prfChk001()) {
        return;
    }
    {
        vek::ui::WaitGuard wait(this);
        prsGRP001();
    }
    vek::ui::processEvents();
    if (!list_.lines.isEmpty()) {
        prsDSP002();
    } else {
        message(vek::kMsgNoData, vek::MsgIcon::Exclamation);
    }
}

bool frmVek610::prfChk001()
{
    if (!chkKyuyo[0]->isChecked() && !chkKyuyo[1]->isChecked()) {
        message(kMsgNoKyuyo, vek::MsgIcon::Exclamation);
        chkKyuyo[0]->setFocus();
        return false;
    }
    if (!chkSyozok[0]->isChecked() && !chkSyozok[1]->isChecked()) {
        message(kMsgNoSyozok, vek::MsgIcon::Exclamation);
        chkSyozok[0]->setFocus();
        return false;
    }
    return true;
}

void frmVek610::prsGRP001()
{
    ListBoxes boxes;
    boxes.monthly = chkKyuyo[0]->isChecked();
    boxes.daily = chkKyuyo[1]->isChecked();
    boxes.elementary = chkSyozok[0]->isChecked();
    boxes.juniorHigh = chkSyozok[1]->isChecked();
    const vek::RecordKey criteria = listCriteria(module_.startMonth(), boxes);

    // The era rows and the job type names are loaded once for the whole list
    // (each load blanks the name slots, so the job types come last).
    vek::ui::prsNameLoad(4);
    vek::ui::prsNameLoad(1);
    std::array<QString, 10> jobNames;
    for (std::size_t i = 0; i < jobNames.size(); ++i) {
        jobNames[i] = vek::nameTable().gNameTbl[i];
    }
    QHash<std::int64_t, QString> names;
    vek::ui::checkOrEnd(vek::readStaffNames(module_.db(), names));

    ListBuilder builder(
        jobNames, [&names](std::int64_t code) { return names.value(code); },
        [](int month) { return eraMonthText(month); });
    vek::ui::checkOrEnd(walkPaymentRecords(module_.db(), criteria, builder));
    list_ = builder.take();
    model_->setStringList(list_.lines);
    lstData->setFixedWidth(vek::twips(listWidthTwips(static_cast<int>(list_.lines.size()))));
}

bool frmVek610::prfChk002()
{
    if (selectedItemData() < 0) {
        message(kMsgNoLine, vek::MsgIcon::Exclamation);
        lstData->setFocus();
        return false;
    }
    return true;
}

void frmVek610::prsPf12Detail()
{
    if (prfChk002()) {
        openDetail();
    }
}

void frmVek610::onDoubleClicked()
{
    // A rule line, or no line chosen: nothing happens.
    if (modeText_ == u"GRP002" && selectedItemData() >= 0 && !detail_) {
        openDetail();
    }
}

void frmVek610::openDetail()
{
    auto* detail = new frmVek611(module_, *this);
    detail_ = detail;
    detail->shareBusyFlag(*this);
    detail->prsDspSet(keyOf(selectedItemData()));
    detail->placeCentred();
    detail->show();
    hide();
}

void frmVek610::detailClosed()
{
    show();
    raise();
    activateWindow();
    lstData->setFocus();
}

} // namespace vek610
