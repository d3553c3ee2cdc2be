// vek100: payment breakdown statements ("1" monthly pay, "4" additional
// payments, "14" both).
#include "frm_vek100.h"
#include "pay_kind.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<std::int16_t> payKind = vek100::payKindOf(vek::ui::programArguments(app));
    if (!payKind) {
        return 0; // any other command line ends the program without a word
    }
    const std::int16_t kind = *payKind;
    return vek::ui::StartUp(
        app, [kind] { return std::unique_ptr<QWidget>(new vek100::frmVek100(kind)); },
        [](QWidget& w) { static_cast<vek100::frmVek100&>(w).gnsStart(); });
}
