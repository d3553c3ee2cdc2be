#pragma once

// The staff help of the payment entry: a search window over the staff master
// and, for the chosen staff member, the stored payment records. The window calls
// its five members in this order: Syokcd_Help_Kyuyo() shows it and gives the
// chosen staff code (0 or less when nothing was chosen), then the payment month,
// department, pay type and class of the chosen record (0 or empty when the
// clerk chose a staff member only).

#include "amount.h"
#include "db_access.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace vek900 {

class StaffHelp {
public:
    virtual ~StaffHelp() = default;
    virtual vek::Amount Syokcd_Help_Kyuyo() = 0;
    virtual vek::Amount Get_Kyuyo_Skyuym() = 0;
    virtual QString Get_Kyuyo_Syozok() = 0;
    virtual std::int16_t Get_Kyuyo_Kyusyu() = 0;
    virtual std::int16_t Get_Kyuyo_Kyuseq() = 0;
};

// What the clerk chose in the help window.
struct StaffHelpChoice {
    vek::Amount staffCode;
    vek::Amount yearMonth;
    QString department;
    std::int16_t payType = 0;
    std::int16_t appointClass = 0;
};

// The help over the main database of the program.
class clsVek911 : public StaffHelp {
public:
    clsVek911(vek::DbHandle database, QWidget* parent);

    vek::Amount Syokcd_Help_Kyuyo() override;
    vek::Amount Get_Kyuyo_Skyuym() override { return choice_.yearMonth; }
    QString Get_Kyuyo_Syozok() override { return choice_.department; }
    std::int16_t Get_Kyuyo_Kyusyu() override { return choice_.payType; }
    std::int16_t Get_Kyuyo_Kyuseq() override { return choice_.appointClass; }

private:
    vek::DbHandle database_;
    QWidget* parent_;
    StaffHelpChoice choice_;
};

} // namespace vek900
