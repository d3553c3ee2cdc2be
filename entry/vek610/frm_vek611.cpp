#include "frm_vek611.h"

#include "frm_vek610.h"
#include "payment_detail.h"
#include "sub_vek610.h"

#include "dao_status.h"
#include "form_layout.h"
#include "message_seam.h"
#include "name_load.h"
#include "pf_key_captions.h"
#include "readable_text.h"
#include "screen_geometry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek610 {
namespace {

const QString kCaption = QStringLiteral("登録済みデータ詳細表示");

} // namespace

frmVek611::frmVek611(subVek610& module, frmVek610& list) : PfKeyWindow(nullptr), module_(module), list_(list)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek611"));
    setKeyPressOrder(vek::ui::KeyPressOrder::ActionOnly);

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(12, 8, 12, 8);

    // Heading: staff, payment month, pay type, appointment class.
    auto* fraHead = new QFrame(this->body());
    fraHead->setObjectName(QStringLiteral("fraHead"));
    auto* head = new QGridLayout(fraHead);
    head->setContentsMargins(0, 0, 0, 0);
    txtSIMKNJ = vek::ui::readOnlyBox(QStringLiteral("txtSIMKNJ"), 260, fraHead);
    da2Skyuym = new vek::ui::YearMonthEntry(fraHead);
    da2Skyuym->setObjectName(QStringLiteral("da2Skyuym"));
    txtKyusyu = vek::ui::readOnlyBox(QStringLiteral("txtKyusyu"), 120, fraHead);
    txtKyuseq = vek::ui::readOnlyBox(QStringLiteral("txtKyuseq"), 300, fraHead);
    head->addWidget(new QLabel(QStringLiteral("職　　員"), fraHead), 0, 0);
    head->addWidget(txtSIMKNJ, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("支給年月"), fraHead), 0, 2);
    head->addWidget(da2Skyuym, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("給与種別"), fraHead), 1, 0);
    head->addWidget(txtKyusyu, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("発令区分"), fraHead), 1, 2);
    head->addWidget(txtKyuseq, 1, 3);
    head->setColumnStretch(4, 1);
    body->addWidget(fraHead);

    auto frame = [this, body](const QString& caption, const QString& name) {
        auto* box = new QGroupBox(caption, this->body());
        box->setObjectName(name);
        body->addWidget(box);
        return box;
    };
    auto* fraTeate = frame(QStringLiteral("手　当"), QStringLiteral("fraTeate"));
    griTeate = new vek::ui::NumericGrid(detailTeateFields(), 7, fraTeate);
    (new QHBoxLayout(fraTeate))->addWidget(griTeate);
    lblKMZoge = griTeate->label(vek::fieldIndex(detailTeateFields(), QStringLiteral("numKinben")));
    lblKMZoge->setObjectName(QStringLiteral("lblKMZoge"));

    auto* fraKaisu = frame(QStringLiteral("回数"), QStringLiteral("fraKaisu"));
    griKaisu = new vek::ui::NumericGrid(detailKaisuFields(), 14, fraKaisu);
    (new QHBoxLayout(fraKaisu))->addWidget(griKaisu);

    auto* fraKojyo = frame(QStringLiteral("控除"), QStringLiteral("fraKojyo"));
    auto* kojyo = new QHBoxLayout(fraKojyo);
    const vek::FieldTable kojyoFields = detailKojyoFields();
    // 年調還付額, then the municipality, then 住民税.
    griKojyo = new vek::ui::NumericGrid(kojyoFields.first(5), 5, fraKojyo);
    kojyo->addWidget(griKojyo);
    auto* kenshi = new QVBoxLayout();
    kenshi->addWidget(new QLabel(QStringLiteral("市町村"), fraKojyo));
    lblKenshi = new QLabel(fraKojyo);
    lblKenshi->setObjectName(QStringLiteral("lblKenshi"));
    kenshi->addWidget(lblKenshi);
    kojyo->addLayout(kenshi);
    griMinzei = new vek::ui::NumericGrid(kojyoFields.subspan(5), 1, fraKojyo);
    kojyo->addWidget(griMinzei);
    kojyo->addStretch(1);

    auto* fraEtc = frame(QStringLiteral("他"), QStringLiteral("fraEtc"));
    griEtc = new vek::ui::NumericGrid(detailEtcFields(), 10, fraEtc);
    (new QHBoxLayout(fraEtc))->addWidget(griEtc);

    auto* fraGoke = frame(QStringLiteral("合計"), QStringLiteral("fraGoke"));
    griGoke = new vek::ui::NumericGrid(detailGokeFields(), 3, fraGoke);
    (new QHBoxLayout(fraGoke))->addWidget(griGoke);

    // Nothing here can take the focus or be changed; what it shows is read in full contrast.
    for (QWidget* f :
         {static_cast<QWidget*>(fraHead), static_cast<QWidget*>(fraTeate), static_cast<QWidget*>(fraKaisu),
          static_cast<QWidget*>(fraKojyo), static_cast<QWidget*>(fraEtc), static_cast<QWidget*>(fraGoke)}) {
        f->setEnabled(false);
        vek::ui::keepTextReadableWhenOff(f);
    }
    setBodySize(body->sizeHint());

    vek::ui::giveNewestEra({da2Skyuym});

    setKeys({{vek::PfF10, vek::kPfClose, [this] { prsPf09Close(); }, {0}}});
    cnsSetPFMode(0);
}

vek::ui::NumericEntry* frmVek611::box(const QString& control) const
{
    for (vek::ui::NumericGrid* grid : {griTeate, griKaisu, griKojyo, griMinzei, griEtc, griGoke}) {
        if (vek::ui::NumericEntry* b = grid->box(control)) {
            return b;
        }
    }
    return nullptr;
}

void frmVek611::prsDspSet(const vek::PaymentKey& key)
{
    vek::clsTbAccess& sykei = module_.sykei();
    // Found a moment ago when the list was built; should another program have
    // deleted it since, the boxes show zeros rather than another record.
    const bool found = vek::findRecord(sykei, vek::paymentRecordKey(key)) == vek::dao::Ok;
    const vek::FieldReader record = [&sykei, found](const QString& field) {
        return found ? sykei.TBRec(field) : vek::DbValue();
    };

    vek::clsTbAccess& syoku = module_.syoku();
    std::optional<QString> name;
    if (syoku.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {vek::DbValue::number(key.staffCode)}) >= 0) {
        name = syoku.TBRec(QStringLiteral("SIMKNJ")).toText();
    }
    txtSIMKNJ->setText(staffHeading(key.staffCode.floorInt(), name));
    da2Skyuym->SetValue(key.yearMonth);
    lblKMZoge->setText(diligenceCaption(static_cast<int>(key.yearMonth.floorInt())));
    txtKyusyu->setText(detailPayTypeText(key.payType));
    txtKyuseq->setText(detailClassText(key.payType, key.appointClass));
    lblKenshi->setText(municipalityText(record(QStringLiteral("KENSHICD")).toInt()));
    setValues(detailValues(record));
}

void frmVek611::setValues(const vek::FieldValues& values)
{
    std::size_t at = 0;
    for (vek::ui::NumericGrid* grid : {griTeate, griKaisu, griKojyo, griMinzei, griEtc, griGoke}) {
        const auto count = static_cast<std::size_t>(grid->count());
        grid->setValues(vek::FieldValues(values.begin() + static_cast<std::ptrdiff_t>(at),
                                         values.begin() + static_cast<std::ptrdiff_t>(at + count)));
        at += count;
    }
}

void frmVek611::prsPf09Close()
{
    list_.detailClosed();
    vek::ui::processEvents();
    hide();
    deleteLater();
}

} // namespace vek610
