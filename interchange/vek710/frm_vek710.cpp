#include "frm_vek710.h"

#include "finance_checks.h"

#include "cp932_text.h"
#include "dao_status_check.h"
#include "drive_list.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "removable_media.h"
#include "shared_messages.h"
#include "table_open.h"
#include "wait_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek710 {

using vek::Amount;
using vek::MsgAnswer;
using vek::MsgButtons;
using vek::MsgIcon;
using vek::kDaoStrict;
using vek::ui::openStatus;
using vek::ui::prsDaoStatusCheck;

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMinimumWidth(150);
    return label;
}

vek::ui::NumericEntry* numeric(const char* name, const char* mask, int length, QWidget* parent)
{
    auto* field = new vek::ui::NumericEntry(QString::fromLatin1(mask), length, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedWidth(24 + 10 * length);
    return field;
}

QLineEdit* textBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setFixedWidth(24 + 10 * maxLength);
    return box;
}

} // namespace

QString caption()
{
    return QStringLiteral("財務会計用フロッピー作成");
}

frmVek710::frmVek710(FinanceData& data, FinanceWork& work, QWidget* parent)
    : PfKeyWindow(parent), data_(data), work_(work)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek710"));
    setKeyPressOrder(vek::ui::KeyPressOrder::FocusOnly);

    auto* row = new QHBoxLayout(body());
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    buildSelectFrame();
    buildSetFrame();
    row->addWidget(fraSelect, 0, Qt::AlignTop);
    row->addWidget(fraSet, 0, Qt::AlignTop);
    row->addStretch(1);

    for (int i = 0; i < vek::kPfKeyCount; ++i) {
        setKeyEnabled(i, i == vek::PfF10 || i == vek::PfF12);
    }
    setKeyCaption(vek::PfF10, vek::kPfEnd);
    setKeyCaption(vek::PfF12, vek::kPfRun);
    setAction(vek::PfF10, [this] { prsPf09(); });
    setAction(vek::PfF12, [this] { prsPf11(); });

    // The load: centred, then the defaults.
    placeCentred();
    prsDSP001();
}

void frmVek710::buildSelectFrame()
{
    fraSelect = new QFrame(body());
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    fraSelect->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(fraSelect);
    g->setVerticalSpacing(6);

    cboOutKbn = new QComboBox(fraSelect);
    cboOutKbn->setObjectName(QStringLiteral("cboOutKbn"));
    for (const OutputKind& kind : outputKinds()) {
        cboOutKbn->addItem(QString::fromUtf8(kind.listText));
    }
    dayNENGET = new vek::ui::YearMonthEntry(fraSelect);
    dayNENGET->setObjectName(QStringLiteral("dayNENGET"));
    dayNENDO = new vek::ui::YearEntry(fraSelect);
    dayNENDO->setObjectName(QStringLiteral("dayNENDO"));
    daySyorid = new vek::ui::DateEntry(fraSelect);
    daySyorid->setObjectName(QStringLiteral("daySyorid"));
    dayKijitu = new vek::ui::DateEntry(fraSelect);
    dayKijitu->setObjectName(QStringLiteral("dayKijitu"));
    numSEQNO = numeric("numSEQNO", "000", 3, fraSelect);
    numKOZA = numeric("numKOZA", "00", 2, fraSelect);
    txtTOKU = textBox("txtTOKU", 4, fraSelect);
    cboDriveList = new QComboBox(fraSelect);
    cboDriveList->setObjectName(QStringLiteral("cboDriveList"));
    cboDriveList->setMinimumWidth(200);
    lblDrive = fieldLabel(QStringLiteral("フロッピードライブ"), fraSelect);
    lblDrive->setObjectName(QStringLiteral("lblDrive"));

    const std::pair<const char*, QWidget*> rows[] = {
        {"　作成データ区分", cboOutKbn},      {"　作成対象年月", dayNENGET},  {"　年　　度", dayNENDO},
        {"　兼支出命令年月日", daySyorid},    {"　支　払　期　日", dayKijitu}, {"  他システム連携通番", numSEQNO},
        {"  口座内訳番号", numKOZA},          {"  特別執行コード", txtTOKU},
    };
    int r = 0;
    for (const auto& [label, control] : rows) {
        g->addWidget(fieldLabel(QString::fromUtf8(label), fraSelect), r, 0);
        g->addWidget(control, r, 1, Qt::AlignLeft);
        ++r;
    }
    g->addWidget(lblDrive, r, 0);
    g->addWidget(cboDriveList, r, 1, Qt::AlignLeft);

    QWidget* order[] = {cboOutKbn, dayNENGET, dayNENDO, daySyorid, dayKijitu, numSEQNO, numKOZA, txtTOKU, cboDriveList};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void frmVek710::buildSetFrame()
{
    fraSet = new QFrame(body());
    fraSet->setObjectName(QStringLiteral("fraSet"));
    fraSet->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(fraSet);
    g->setVerticalSpacing(6);
    auto* heading = new QLabel(QStringLiteral("財務会計処理コード"), fraSet);
    heading->setAlignment(Qt::AlignCenter);
    g->addWidget(heading, 0, 0, 1, 3);

    numZFKBN1 = numeric("numZFKBN1", "000", 3, fraSet);
    numZFKBN2 = numeric("numZFKBN2", "000", 3, fraSet);
    numZFKYU = numeric("numZFKYU", "0000", 4, fraSet);
    numZFSYO = numeric("numZFSYO", "0000", 4, fraSet);
    numZFSAG = numeric("numZFSAG", "0000", 4, fraSet);
    numZFSYA = numeric("numZFSYA", "0000", 4, fraSet);
    numZFKOYO = numeric("numZFKOYO", "0000", 4, fraSet);
    txtZFHAITO = textBox("txtZFHAITO", 5, fraSet);
    txtZFSAI = textBox("txtZFSAI", 6, fraSet);

    const std::pair<const char*, QWidget*> rows[] = {
        {"　一　人　ず　つ", numZFKBN1},      {"　多　　人　　数", numZFKBN2},   {"　所得税(給与)", numZFKYU},
        {"　所得税(期末勤勉)", numZFSYO},     {"　所得税(差額)", numZFSAG},      {"　社　会　保　険", numZFSYA},
        {"　雇　用　保　険", numZFKOYO},      {"　配当元コード", txtZFHAITO},    {"　債権者コード", txtZFSAI},
    };
    int r = 1;
    for (const auto& [label, control] : rows) {
        g->addWidget(fieldLabel(QString::fromUtf8(label), fraSet), r, 1);
        g->addWidget(control, r, 2, Qt::AlignLeft);
        ++r;
    }
    // The five deduction codes stand under one tall side label.
    auto* side = new QLabel(QStringLiteral("　略　区　分").split(QString(), Qt::SkipEmptyParts).join(u'\n'), fraSet);
    side->setObjectName(QStringLiteral("lblRyaku"));
    side->setFrameShape(QFrame::Panel);
    side->setFrameShadow(QFrame::Raised);
    side->setAlignment(Qt::AlignCenter);
    g->addWidget(side, 3, 0, 5, 1);

    QWidget* order[] = {numZFKBN1, numZFKBN2, numZFKYU, numZFSYO, numZFSAG, numZFSYA, numZFKOYO, txtZFHAITO, txtZFSAI};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// ---- defaults ----

void frmVek710::prsDSP001()
{
    cboOutKbn->setCurrentIndex(-1);

    // The latest era whose start is set (third, else second, else first), given
    // to the four date controls in every case.
    vek::ui::prsNameLoad(4);
    const vek::NameTableState& names = vek::nameTable();
    const int era = !names.gNenST[3].isZero() ? 3 : !names.gNenST[2].isZero() ? 2 : 1;
    for (vek::ui::DateEntryBase* control :
         std::initializer_list<vek::ui::DateEntryBase*>{dayNENGET, dayNENDO, daySyorid, dayKijitu}) {
        control->setEraName(names.gNenKJ[static_cast<std::size_t>(era)].left(2));
        control->setEraLetter(names.gNenKB[static_cast<std::size_t>(era)]);
        control->setEraStart(names.gNenST[static_cast<std::size_t>(era)]);
    }

    const vek::ManagementRecord m = data_.managementRecord();
    const std::int64_t syorid = m.processingMonth.floorInt();
    const std::int64_t nendo = m.fiscalYear.floorInt();
    const std::int64_t month = syorid % 100;
    dayNENGET->SetValue(Amount::fromInt(syorid));
    dayNENDO->SetValue(Amount::fromInt(syorid * 100 + 1));
    daySyorid->SetValue(Amount::fromInt(nendo * 10000 + month * 100 + 1));
    dayKijitu->SetValue(Amount::fromInt(nendo * 10000 + month * 100 + 1));
    numSEQNO->setValue(Amount::fromInt(1));

    const vek::FinanceCodes& codes = m.financeCodes;
    numZFKBN1->setValue(codes.zfkbn1);
    numZFKBN2->setValue(codes.zfkbn2);
    numZFKYU->setValue(codes.zfkyu);
    numZFSYO->setValue(codes.zfsyo);
    numZFSAG->setValue(codes.zfsag);
    numZFSYA->setValue(codes.zfsya);
    numZFKOYO->setValue(codes.zfkoyo);
    txtZFHAITO->setText(codes.zfhaito);
    txtZFSAI->setText(codes.zfsai);
}

// ---- checks ----

bool frmVek710::prfCHK001()
{
    const CheckedEntries checked{cboOutKbn->currentIndex(), dayNENGET->GetValue().floorInt(),
                                 dayNENDO->GetValue().floorInt(), daySyorid->GetValue().floorInt(),
                                 dayKijitu->GetValue().floorInt()};
    if (const std::optional<CheckFailure> failure = checkEntries(checked)) {
        message(failure->message, MsgIcon::Exclamation);
        QWidget* focus[] = {cboOutKbn, dayNENGET, dayNENDO, daySyorid, dayKijitu};
        focus[static_cast<int>(failure->focus)]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool found = prfOpenSKSYKEI();
    prsCloseSKSYKEI();
    if (!found) {
        message(noDataMessage(), MsgIcon::Exclamation);
        cboOutKbn->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmVek710::prfOpenSKSYKEI()
{
    const std::int64_t count =
        data_.openPayments(*outputKind(cboOutKbn->currentIndex()), dayNENGET->GetValue().floorInt());
    prsDaoStatusCheck(openStatus(count), kDaoStrict);
    return count != 0;
}

void frmVek710::prsCloseSKSYKEI()
{
    prsDaoStatusCheck(data_.closePayments(), kDaoStrict);
}

// ---- management record and end ----

vek::FinanceCodes frmVek710::codes() const
{
    vek::FinanceCodes c;
    c.zfkbn1 = numZFKBN1->value();
    c.zfkbn2 = numZFKBN2->value();
    c.zfkyu = numZFKYU->value();
    c.zfsyo = numZFSYO->value();
    c.zfsag = numZFSAG->value();
    c.zfsya = numZFSYA->value();
    c.zfkoyo = numZFKOYO->value();
    c.zfhaito = txtZFHAITO->text();
    c.zfsai = txtZFSAI->text();
    return c;
}

void frmVek710::prsKanriUp()
{
    prsDaoStatusCheck(data_.storeFinanceCodes(codes()), kDaoStrict);
}

void frmVek710::prsDataClose()
{
    vek::ui::closeTablesOrEnd({&data_.kanri(), &data_.syoku()});
    vek::ui::closeDatabaseOrEnd(data_.db());
    vek::ui::endProcess(0);
}

// ---- function keys ----

void frmVek710::prsPf09()
{
    prsDataClose();
}

void frmVek710::prsPf11()
{
    if (!prfCHK001()) {
        return;
    }
    setKeyEnabled(vek::PfF10, false);
    setKeyEnabled(vek::PfF12, false);
    if (prfFPDOUT()) {
        prsDataClose();
    }
    setKeyEnabled(vek::PfF10, true);
    setKeyEnabled(vek::PfF12, true);
}

// ---- the export run ----

ExportEntries frmVek710::entries() const
{
    ExportEntries e;
    e.month = dayNENGET->GetValue().floorInt();
    e.fiscalYear = dayNENDO->GetValue().floorInt();
    e.orderDate = daySyorid->GetValue().floorInt();
    e.dueDate = dayKijitu->GetValue().floorInt();
    e.firstSequence = numSEQNO->value();
    e.account = numKOZA->value();
    e.specialCode = txtTOKU->text();
    e.codes = codes();
    return e;
}

std::optional<QString> frmVek710::prsWorkEdit(const OutputKind& kind)
{
    work_.start(kind);
    const std::int64_t count = data_.openPayments(kind, dayNENGET->GetValue().floorInt());
    prsDaoStatusCheck(openStatus(count), kDaoStrict);
    const SumOutcome outcome = data_.sumPayments(work_, [] { vek::ui::processEvents(); });
    prsCloseSKSYKEI();
    // A read that failed otherwise than past the end is a database fault, never a short file.
    prsDaoStatusCheck(outcome.status, kDaoStrict);
    if (outcome.error) {
        if (outcome.error->endsProgram()) {
            message(outcome.error->text(), MsgIcon::Exclamation);
            prsDataClose();
        }
        return outcome.error->text();
    }
    return std::nullopt;
}

bool frmVek710::stopRun(const std::optional<QString>& text)
{
    if (text) {
        message(*text, MsgIcon::Exclamation);
    }
    fraSelect->setEnabled(true);
    cboOutKbn->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmVek710::prfFPDOUT()
{
    fraSelect->setEnabled(false);
    prsKanriUp();
    const QString root = vek::ui::chosenDriveRoot(*cboDriveList);
    const QString path = root + QString::fromLatin1(kFinanceFileName);
    const OutputKind& kind = *outputKind(cboOutKbn->currentIndex());

    // The records are summed and the lines built before the medium is looked
    // at, so that a run that cannot make its file never empties a medium.
    std::optional<QString> stop;
    FinanceFile file;
    {
        vek::ui::WaitGuard wait(this);
        stop = prsWorkEdit(kind);
        if (!stop) {
            file = buildFinanceFile(work_, entries(), today_);
            stop = file.error;
        }
    }
    vek::ui::processEvents();
    if (stop) {
        return stopRun(stop);
    }

    if (vek::prfDiskCheck(root) < 0) {
        return stopRun(vek::kMsgNoMedium);
    }
    const bool used = vek::mediaInUse(root);
    if (used) {
        if (message(vek::overwriteMediumQuestion(root), MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
            return stopRun(std::nullopt);
        }
    }

    vek::TextFileError failure;
    {
        vek::ui::WaitGuard wait(this);
        if (used) {
            vek::prsDeleteMediaFiles(root + QStringLiteral("*.*"));
        }
        // Written under a temporary name and put in place when complete.
        failure = vek::writeCp932Lines(path, file.lines);
    }
    vek::ui::processEvents();
    if (!failure.ok()) {
        return stopRun(failure.text());
    }
    return true;
}

} // namespace vek710
