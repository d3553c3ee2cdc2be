#pragma once

// The staff master export window "職員マスタテキスト出力": the ranges (staff code,
// job type, department, birth date, social and employment insurance periods,
// appointment period), the output list, five sort keys and the date style on
// the input view; the written rows on the result view.
//   input view   F10 終了, F12 実行
//   result view  F9 前項目 (back to the input view, every entry as it was)
// F12 checks the entries, opens the database for this run only, asks for the
// file in the save dialog, writes the staff master text file and shows the
// written rows. The file is complete or absent: a failure to write it is
// reported and the window stays on the input view.

#include "result_grid.h"
#include "save_dialog.h"
#include "staff_csv_builder.h"

#include "cp932_text.h"
#include "date_entry.h"
#include "numeric_entry.h"
#include "pf_key_window.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

#include <array>
#include <functional>

namespace vek720 {

QString caption();

class frmVek720 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    // today: the date of the proposed file name and of the date style samples
    // (the system date unless a test gives another).
    explicit frmVek720(std::function<QDate()> today = {}, QWidget* parent = nullptr);

    void gnsStart() override {}

    // The save dialog in use (the platform's unless a test gives another).
    void setSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }
    // The folder the save dialog opens in (the program folder).
    void setSaveFolder(const QString& folder) { saveFolder_ = folder; }

    bool gridShown() const { return gridFlag_; }
    int saveCount() const { return saveCount_; }
    const StaffCsvBuilder& builder() const { return builder_; }

    // Input view.
    QFrame* frmMain = nullptr;
    vek::ui::NumericEntry* nu1SyokcdS = nullptr;
    vek::ui::NumericEntry* nu1SyokcdE = nullptr;
    QComboBox* cboSyosyuS = nullptr;
    QComboBox* cboSyosyuE = nullptr;
    QLineEdit* txtSyozokS = nullptr;
    QLineEdit* txtSyozokE = nullptr;
    vek::ui::DateEntry* da1SeiymdS = nullptr;
    vek::ui::DateEntry* da1SeiymdE = nullptr;
    vek::ui::DateEntry* da1SkymdS = nullptr;
    vek::ui::DateEntry* da1SkymdE = nullptr;
    vek::ui::DateEntry* da1KnymdS = nullptr;
    vek::ui::DateEntry* da1KnymdE = nullptr;
    vek::ui::DateEntry* da1HaymdS = nullptr;
    vek::ui::DateEntry* da1HaymdE = nullptr;
    QListWidget* lstMain = nullptr;
    std::array<QComboBox*, kSortKeyCount> cboSort{};
    QComboBox* cboFormatDate = nullptr;
    // Result view.
    ResultGrid* griMain = nullptr;

    bool departmentFromValid() const { return departmentFromValid_; }
    bool departmentToValid() const { return departmentToValid_; }

    // Key actions: F9, F10, F12.
    void prsPf08();
    void prsPf09();
    void prsPf11();
    // Switches between the input view and the result view.
    void prsDspChange();
    // The sort cascade after a choice in sort list index (its Click).
    void onSortChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInputView();
    void prsLstMainSet();
    void prsCboSortSet();
    void prsCboSyosyuSet();
    void prsCboDateSet();
    void prsEraSet();
    void prsOutKbnSet();
    QString prfSaveFileName();
    bool prsWriteFile(const QString& path, vek::TextFileError& error);

    void onDepartmentEdited(QLineEdit* box, bool& valid);
    StaffRanges screenRanges() const;
    QList<std::optional<int>> sortKeys() const;
    QWidget* fieldOf(RangeField field) const;
    QDate today() const;

    StaffCsvBuilder builder_;
    SaveFileChooser chooser_ = showSaveDialog;
    std::function<QDate()> today_;
    QString saveFolder_;
    bool gridFlag_ = false;
    bool cascadeFlag_ = false;
    bool departmentFromValid_ = false;
    bool departmentToValid_ = false;
    int saveCount_ = 0;
};

} // namespace vek720
