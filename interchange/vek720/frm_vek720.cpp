/*
 * A window for exporting the staff master as a CP932 text file: an input frame collects staff,
 * job, department and date ranges, output entries, up to five cascading sort keys and a date
 * style, and F12 validates them, opens the records through builder_, asks for a file name, then
 * writes a title line and one line per record while filling a result grid. gridFlag_ records which
 * of the two views is shown and chooses the key mode with it. saveCount_ counts the names chosen
 * in the save dialog. Every F12 path that opens the records closes them before returning.
 */
#include "frm_vek720.h"

#include "export_file_name.h"

#include "app_paths.h"
#include "dao_status_check.h"
#include "form_layout.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "wait_window.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace vek720 {

using vek::Amount;
using vek::MsgIcon;
using vek::twipsRect;
using vek::ui::placed;

namespace {

constexpr int kF9 = vek::PfF9;
constexpr int kF10 = vek::PfF10;
constexpr int kF12 = vek::PfF12;
// The key modes of the two views.
constexpr int kInputView = 0;
constexpr int kGridView = 1;

// F9 of the result view, this program's own.
const QString kCaptionBack = QStringLiteral("前項目");
const QString& kCaptionEnd = vek::kPfEnd;
const QString& kCaptionRun = vek::kPfRun;

// The blank first item of each list is added without data, so it reads as nullopt, as does a box
// with no current item; a chosen item gives its code.
std::optional<int> itemCode(const QComboBox* box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? std::optional<int>(data.toInt()) : std::nullopt;
}

} // namespace

QString caption()
{
    return QStringLiteral("職員マスタテキスト出力");
}

// today may be empty; today() then falls back to the current date. prsMstInit runs before the
// lists are filled because the job list takes its names from builder_; its failures are shown, but
// construction goes on.
frmVek720::frmVek720(std::function<QDate()> today, QWidget* parent) : PfKeyWindow(parent), today_(std::move(today))
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek720"));
    setBodySize(vek::twipsSize(11655, 7300));
    saveFolder_ = vek::paths::programDir();

    buildInputView();
    // The grid occupies the same body area as frmMain and stays hidden until a run switches views.
    griMain = placed(new ResultGrid(body()), "griMain", twipsRect(540, 420, 10635, 6675));
    griMain->setMeasureFont(font());
    griMain->hide();

    // Each key belongs to one view mode: F9 works only on the result grid and goes back, while F10
    // and F12 work only on the input view.
    setKeys({{kF9, kCaptionBack, [this] { prsPf08(); }, {kGridView}},
             {kF10, kCaptionEnd, [this] { prsPf09(); }, {kInputView}},
             {kF12, kCaptionRun, [this] { prsPf11(); }, {kInputView}}});
    cnsSetPFMode(kInputView);

    // The load: centred, names and titles, then the lists and the eras.
    placeCentred();
    QList<vek::Message> failures;
    builder_.prsMstInit(&failures);
    for (const vek::Message& failure : failures) {
        vek::ui::showMessage(failure);
    }
    prsLstMainSet();
    prsCboSortSet();
    prsCboSyosyuSet();
    prsCboDateSet();
    prsEraSet();
}

void frmVek720::buildInputView()
{
    frmMain = placed(new QFrame(body()), "frmMain", twipsRect(480, 420, 10695, 6675));
    QWidget* f = frmMain;

    vek::ui::placedLabel(QStringLiteral("職 員 コ ー ド"), twipsRect(540, 540, 2415, 300), f);
    nu1SyokcdS = placed(new vek::ui::NumericEntry(QStringLiteral("0000000;0;#"), 7, f), "nu1SyokcdS",
                        twipsRect(540, 840, 795, 300));
    vek::ui::placedLabel(QStringLiteral("～"), twipsRect(1335, 840, 825, 300), f, Qt::AlignHCenter);
    nu1SyokcdE = placed(new vek::ui::NumericEntry(QStringLiteral("0000000;0;#"), 7, f), "nu1SyokcdE",
                        twipsRect(2160, 840, 795, 300));

    vek::ui::placedLabel(QStringLiteral("職　　　　　種"), twipsRect(540, 1140, 2415, 300), f);
    cboSyosyuS = placed(new QComboBox(f), "cboSyosyuS", twipsRect(540, 1440, 1000, 300));
    vek::ui::placedLabel(QStringLiteral("～"), twipsRect(1540, 1440, 410, 300), f, Qt::AlignHCenter);
    cboSyosyuE = placed(new QComboBox(f), "cboSyosyuE", twipsRect(1950, 1440, 1000, 300));

    vek::ui::placedLabel(QStringLiteral("所 属 コ ー ド"), twipsRect(540, 1740, 2415, 300), f);
    txtSyozokS = placed(new QLineEdit(f), "txtSyozokS", twipsRect(540, 2040, 795, 315));
    vek::ui::placedLabel(QStringLiteral("～"), twipsRect(1335, 2040, 825, 315), f, Qt::AlignHCenter);
    txtSyozokE = placed(new QLineEdit(f), "txtSyozokE", twipsRect(2160, 2040, 795, 315));
    // Both department fields hold at most five characters and are watched by eventFilter so that
    // entering one selects its text.
    for (QLineEdit* box : {txtSyozokS, txtSyozokE}) {
        box->setMaxLength(5);
        box->installEventFilter(this);
    }
    // Each field updates its own validity flag by reference; screenRanges hands both flags to the
    // input check.
    connect(txtSyozokS, &QLineEdit::textChanged, this,
            [this] { onDepartmentEdited(txtSyozokS, departmentFromValid_); });
    connect(txtSyozokE, &QLineEdit::textChanged, this, [this] { onDepartmentEdited(txtSyozokE, departmentToValid_); });

    struct DateRangeRow {
        const char* title;
        int top;
        vek::ui::DateEntry** from;
        const char* fromName;
        vek::ui::DateEntry** to;
        const char* toName;
    };
    // Each row puts its title 300 twips above `top`, the start date at `top` and the end date 300
    // twips below it.
    const DateRangeRow rows[] = {
        {"生　年　月　日", 2655, &da1SeiymdS, "da1SeiymdS", &da1SeiymdE, "da1SeiymdE"},
        {"社会保険加入期間", 3555, &da1SkymdS, "da1SkymdS", &da1SkymdE, "da1SkymdE"},
        {"雇用保険加入期間", 4455, &da1KnymdS, "da1KnymdS", &da1KnymdE, "da1KnymdE"},
        {"発　令　期　間", 5355, &da1HaymdS, "da1HaymdS", &da1HaymdE, "da1HaymdE"},
    };
    for (const DateRangeRow& row : rows) {
        vek::ui::placedLabel(QString::fromUtf8(row.title), twipsRect(540, row.top - 300, 2415, 300), f);
        *row.from = placed(new vek::ui::DateEntry(f), row.fromName, twipsRect(540, row.top, 2415, 300));
        vek::ui::placedLabel(QStringLiteral("から"), twipsRect(3015, row.top, 600, 300), f);
        *row.to = placed(new vek::ui::DateEntry(f), row.toName, twipsRect(540, row.top + 300, 2415, 300));
        vek::ui::placedLabel(QStringLiteral("まで"), twipsRect(3015, row.top + 300, 600, 300), f);
    }
    // The end of a range starts as its start: birth date and employment
    // insurance when the start is left, social insurance when it is entered.
    connect(da1SeiymdS, &vek::ui::DateEntry::focusLeft, this, [this] { da1SeiymdE->SetValue(da1SeiymdS->GetValue()); });
    connect(da1KnymdS, &vek::ui::DateEntry::focusLeft, this, [this] { da1KnymdE->SetValue(da1KnymdS->GetValue()); });
    connect(da1SkymdS, &vek::ui::DateEntry::focusEntered, this, [this] { da1SkymdE->SetValue(da1SkymdS->GetValue()); });

    vek::ui::placedLabel(QStringLiteral("出 力 対 象"), twipsRect(3840, 1260, 3135, 300), f);
    lstMain = placed(new QListWidget(f), "lstMain", twipsRect(3840, 1560, 3135, 3840));
    lstMain->setSelectionMode(QAbstractItemView::MultiSelection);

    vek::ui::placedLabel(QStringLiteral("並 び 替 え"), twipsRect(7860, 1260, 2415, 300), f);
    // The boxes are stacked 300 twips apart. QComboBox::activated fires only on a user's choice,
    // so code that sets an index must call onSortChosen itself.
    for (int i = 0; i < kSortKeyCount; ++i) {
        auto* box = new QComboBox(f);
        box->setObjectName(QStringLiteral("cboSort_%1").arg(i));
        box->setGeometry(twipsRect(7860, 1560 + 300 * i, 2415, 300));
        connect(box, &QComboBox::activated, this, [this, i] { onSortChosen(i); });
        cboSort[static_cast<std::size_t>(i)] = box;
    }
    vek::ui::placedLabel(QStringLiteral("日付出力形式"), twipsRect(7860, 3480, 2415, 300), f);
    cboFormatDate = placed(new QComboBox(f), "cboFormatDate", twipsRect(7860, 3780, 2415, 300));

    QWidget* order[] = {nu1SyokcdS, nu1SyokcdE, cboSyosyuS, cboSyosyuE, txtSyozokS, txtSyozokE, da1SeiymdS,
                        da1SeiymdE, da1SkymdS,  da1SkymdE,  da1KnymdS,  da1KnymdE,  da1HaymdS,  da1HaymdE,
                        lstMain,    cboSort[0], cboSort[1], cboSort[2], cboSort[3], cboSort[4], cboFormatDate};
    // Chains the tab order pairwise, from the first staff code through to the date format.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void frmVek720::prsLstMainSet()
{
    lstMain->clear();
    // Every output entry starts out selected.
    for (int entry = 0; entry < kOutputEntryCount; ++entry) {
        auto* item = new QListWidgetItem(outputEntryText(entry), lstMain);
        item->setSelected(true);
    }
    // NoUpdate makes row 0 current without toggling its selection in multi-selection mode.
    lstMain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void frmVek720::prsCboSortSet()
{
    QComboBox* first = cboSort[0];
    first->clear();
    first->addItem(QString());
    // Keys are numbered from 1 and carried as item data; the blank item has none.
    for (int key = 1; key <= kSortKeyCount; ++key) {
        first->addItem(sortKeyText(key), key);
    }
    first->setCurrentIndex(0);
    // With the blank item current, this empties and disables boxes 1 to 4, because the blank item
    // opens no next box.
    onSortChosen(0);
}

void frmVek720::prsCboSyosyuSet()
{
    for (QComboBox* box : {cboSyosyuS, cboSyosyuE}) {
        box->clear();
        box->addItem(QString());
        // Job types 7 to 10 are not offered.
        for (int n = 1; n <= 6; ++n) {
            // Each item reads "n:name" and carries n as its data.
            box->addItem(QString::number(n) + u':' + builder_.prfSyokuName(n), n);
        }
        box->setCurrentIndex(0);
        // The list opens wide enough for the names; the box keeps its place.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0));
    }
}

void frmVek720::prsCboDateSet()
{
    // Styles 3 and 4 show today in the era of the name table.
    vek::ui::prsNameLoad(4);
    const QDate d = today();
    // Packs today as yyyymmdd, e.g. 2027-01-25 becomes 20270125, for the sample shown in each
    // style.
    const Amount todayNumber = Amount::fromInt(d.year() * 10000 + d.month() * 100 + d.day());
    cboFormatDate->clear();
    // Each item carries its style number; prsOutKbnSet passes the current one to builder_.
    for (int style = kDateStyleFirst; style <= kDateStyleLast; ++style) {
        cboFormatDate->addItem(dateStyleItem(style, todayNumber), style);
    }
    cboFormatDate->setCurrentIndex(0);
}

void frmVek720::prsEraSet()
{
    vek::ui::giveNewestEra({da1SeiymdS, da1SeiymdE, da1SkymdS, da1SkymdE, da1KnymdS, da1KnymdE, da1HaymdS, da1HaymdE});
}

QDate frmVek720::today() const
{
    return today_ ? today_() : QDate::currentDate();
}

bool frmVek720::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtSyozokS || watched == txtSyozokE)) {
        // Entering a department field selects its whole text (also by a click).
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection is deferred through the event loop, so it is made only after the focus
        // change that triggered it has been handled.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is always passed on and never consumed here.
    return PfKeyWindow::eventFilter(watched, event);
}

void frmVek720::onDepartmentEdited(QLineEdit* box, bool& valid)
{
    // The field counts as invalid until its text no longer needs replacing.
    valid = false;
    const QString text = box->text();
    const QString replaced = departmentFieldText(text);
    if (replaced != text) {
        // setText emits textChanged, so the nested call sets the flag for the replaced text;
        // returning here keeps this call from overwriting it.
        box->setText(replaced); // a change of its own: runs these steps again
        return;
    }
    valid = isDepartmentCodeValid(text);
}

void frmVek720::onSortChosen(int index)
{
    // The last box has no next box to fill. cascadeFlag_ stops any nested call while this one
    // rebuilds the later boxes.
    if (index >= kSortKeyCount - 1 || cascadeFlag_) {
        return;
    }
    cascadeFlag_ = true;
    QComboBox* chosenBox = cboSort[static_cast<std::size_t>(index)];
    // Choosing in any box discards every choice after it: each later box is emptied and disabled.
    for (int j = index + 1; j < kSortKeyCount; ++j) {
        cboSort[static_cast<std::size_t>(j)]->clear();
        cboSort[static_cast<std::size_t>(j)]->setEnabled(false);
    }
    const int chosen = chosenBox->currentIndex();
    // Only an item with a key opens the next box. With five keys, choosing key 2 in box 0 gives
    // box 1 the blank item plus 1, 3, 4 and 5; choosing 3 there then gives box 2 the blank item
    // plus 1, 4 and 5.
    if (chosen >= 0 && chosenBox->itemData(chosen).isValid()) {
        // The next list offers every item but the chosen one, the empty item included.
        QComboBox* next = cboSort[static_cast<std::size_t>(index + 1)];
        for (int i = 0; i < chosenBox->count(); ++i) {
            if (i != chosen) {
                next->addItem(chosenBox->itemText(i), chosenBox->itemData(i));
            }
        }
        // No item is current yet, so the new box reads as unset until the user picks one.
        next->setCurrentIndex(-1);
        next->setEnabled(true);
    }
    cascadeFlag_ = false;
}

// One entry per box in on-screen order, with nullopt where a box is blank, empty or disabled.
QList<std::optional<int>> frmVek720::sortKeys() const
{
    QList<std::optional<int>> keys;
    for (const QComboBox* box : cboSort) {
        keys << itemCode(box);
    }
    return keys;
}

// Department codes are passed as typed, together with their validity flags, so prfInpChek can
// judge them.
StaffRanges frmVek720::screenRanges() const
{
    StaffRanges r;
    r.staffFrom = nu1SyokcdS->value();
    r.staffTo = nu1SyokcdE->value();
    r.jobFrom = itemCode(cboSyosyuS);
    r.jobTo = itemCode(cboSyosyuE);
    r.departmentFrom = txtSyozokS->text();
    r.departmentTo = txtSyozokE->text();
    r.departmentFromValid = departmentFromValid_;
    r.departmentToValid = departmentToValid_;
    r.birth = {da1SeiymdS->GetValue(), da1SeiymdE->GetValue()};
    r.social = {da1SkymdS->GetValue(), da1SkymdE->GetValue()};
    r.employment = {da1KnymdS->GetValue(), da1KnymdE->GetValue()};
    r.appointment = {da1HaymdS->GetValue(), da1HaymdE->GetValue()};
    return r;
}

// Maps the field named in a failed check to its widget so it can take focus; a value outside the
// listed cases falls back to the first staff code.
QWidget* frmVek720::fieldOf(RangeField field) const
{
    switch (field) {
    case RangeField::StaffFrom:
        return nu1SyokcdS;
    case RangeField::StaffTo:
        return nu1SyokcdE;
    case RangeField::JobFrom:
        return cboSyosyuS;
    case RangeField::JobTo:
        return cboSyosyuE;
    case RangeField::DepartmentFrom:
        return txtSyozokS;
    case RangeField::DepartmentTo:
        return txtSyozokE;
    case RangeField::BirthFrom:
        return da1SeiymdS;
    case RangeField::BirthTo:
        return da1SeiymdE;
    case RangeField::SocialFrom:
        return da1SkymdS;
    case RangeField::SocialTo:
        return da1SkymdE;
    case RangeField::EmploymentFrom:
        return da1KnymdS;
    case RangeField::EmploymentTo:
        return da1KnymdE;
    case RangeField::AppointmentFrom:
        return da1HaymdS;
    case RangeField::AppointmentTo:
        return da1HaymdE;
    case RangeField::OutputList:
        return lstMain;
    }
    return nu1SyokcdS;
}

// Toggles between the input frame and the grid, with the key mode following the view.
void frmVek720::prsDspChange()
{
    if (!gridFlag_) {
        gridFlag_ = true;
        griMain->show();
        frmMain->hide();
        cnsSetPFMode(kGridView);
    } else {
        gridFlag_ = false;
        frmMain->show();
        griMain->hide();
        cnsSetPFMode(kInputView);
    }
    // Pending events are processed so the switch is handled before the caller goes on.
    vek::ui::processEvents();
}

void frmVek720::prsPf08()
{
    prsDspChange();
}

void frmVek720::prsPf09()
{
    // Nothing is open between runs.
    vek::ui::endProcess(0);
}

void frmVek720::prsOutKbnSet()
{
    for (int entry = 0; entry < kOutputEntryCount; ++entry) {
        // Relies on lstMain holding kOutputEntryCount items in the order prsLstMainSet created
        // them.
        builder_.prsOutFlgSet(entry, lstMain->item(entry)->isSelected());
    }
    builder_.prsDateKbnSet(cboFormatDate->currentData().toInt());
}

QString frmVek720::prfSaveFileName()
{
    SaveDialogRequest request;
    request.folder = saveFolder_;
    request.proposedName = proposedFileName(today(), saveCount_);
    // The dialog is placed 2400 and 2000 twips right of and below the window's position.
    request.position = pos() + QPoint(vek::twips(2400), vek::twips(2000));
    // With no chooser_ set, or when the dialog is cancelled, the result is empty. saveCount_ grows
    // only for a chosen name, so after two saves the next proposal ends in "(2).csv".
    const QString chosen = chooser_ ? chooser_(this, request) : QString();
    if (chosen.isEmpty()) {
        return {};
    }
    ++saveCount_;
    return withCsvExtension(chosen);
}

bool frmVek720::prsWriteFile(const QString& path, vek::TextFileError& error)
{
    vek::Cp932LineWriter out(path);
    // A failure to open the file or write the title returns before the grid or the view is
    // touched.
    if (!out.open() || !out.writeLine(builder_.prfTitleLine())) {
        error = out.error();
        return false;
    }
    // The grid is prepared with the record count, and the view switches to it before the lines are
    // written.
    griMain->prsGridInit(builder_.choice(), builder_.prfRecCount());
    prsDspChange();
    bool written = true;
    vek::ui::checkOrEnd(builder_.prsDataLines([&] {
        // Each line is written first and added to the grid only when the write succeeds; a failed
        // write stops the walk.
        if (!out.writeLine(builder_.line())) {
            written = false; // the writer drops its temporary file
            return vek::WalkStep::Stop;
        }
        griMain->prsGridAdd(builder_.values());
        return vek::WalkStep::Next;
    }));
    if (!written) {
        error = out.error();
        return false;
    }
    // The file is committed only after every line has been written; each failure path copies the
    // writer's error.
    if (!out.commit()) {
        error = out.error();
        return false;
    }
    return true;
}

void frmVek720::prsPf11()
{
    // Counts whether any output entry is selected; the check rejects a run with none.
    bool anyOutput = false;
    for (int entry = 0; entry < lstMain->count(); ++entry) {
        anyOutput = anyOutput || lstMain->item(entry)->isSelected();
    }
    // A failed check focuses the offending field and shows its text before any records are opened.
    if (const std::optional<RangeFailure> failure = prfInpChek(screenRanges(), anyOutput)) {
        fieldOf(failure->field)->setFocus();
        message(failure->text, MsgIcon::Exclamation);
        return;
    }

    const StaffSelection selection = prfWhereMake(screenRanges());
    vek::ui::checkOrEnd(builder_.prsDbOpen(selection, prfOrderMake(sortKeys())));
    // The record count is read only after prsDbOpen, and a count of zero closes the records again.
    if (builder_.prfRecCount() == 0) {
        vek::ui::checkOrEnd(builder_.prsDbClose());
        nu1SyokcdS->setFocus();
        message(vek::kMsgNoData, MsgIcon::Exclamation);
        return;
    }
    const QString path = prfSaveFileName();
    if (path.isEmpty()) {
        vek::ui::checkOrEnd(builder_.prsDbClose());
        return;
    }
    // Output flags and date style are read from the screen only after a file name is chosen.
    prsOutKbnSet();
    // The dates of styles 3 and 4 take their eras from the rows loaded here, once per run.
    vek::ui::prsNameLoad(4);

    nu1SyokcdS->setFocus();
    vek::TextFileError error;
    bool written = false;
    {
        // The wait guard's scope ends with the write, so the waiting state is over before events
        // are processed and the records closed.
        vek::ui::WaitGuard wait(this);
        written = prsWriteFile(path, error);
    }
    vek::ui::processEvents();
    vek::ui::checkOrEnd(builder_.prsDbClose());
    // prsWriteFile may already have switched to the grid, so that switch is undone here; after a
    // successful write the grid stays up until F9.
    if (!written) {
        // Nothing was put under the chosen name; back to the entries as they were.
        if (gridFlag_) {
            prsDspChange();
        }
        nu1SyokcdS->setFocus();
        message(error.text(), MsgIcon::Critical);
    }
}

} // namespace vek720
