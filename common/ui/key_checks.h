#pragma once

// The key checks of an entry screen, in their fixed order: the first that fails
// shows its message (exclamation icon, OK, the window's caption as title), puts
// the focus on its field and stops.
//
//   bool frmVek940::prfKeyInpChek()
//   {
//       return vek::ui::passKeyChecks(*this, {
//           {da3Skyuy->GetValue() <= vek::Amount(), vek::kMsgFiscalYearMissing, da3Skyuy},
//           {da2Skyuym->GetValue() <= vek::Amount(), vek::kMsgPaymentMonthMissing, da2Skyuym},
//           {cboSyochu->currentIndex() < 0, QStringLiteral("小中区分が選択されていません。"), cboSyochu},
//       });
//   }

#include <QString>

#include <initializer_list>

class QWidget;

namespace vek::ui {

struct KeyCheck {
    bool failing;
    QString message;
    QWidget* focus;
};

// True when no check fails; otherwise the first failing one's message and focus, and false.
bool passKeyChecks(const QWidget& window, std::initializer_list<KeyCheck> checks);

} // namespace vek::ui
