#pragma once

// The list window "登録済みデータ一覧表示": the condition view (staff kind and
// school kind boxes, F11 読込, F10 終了) and the list of the registered payment
// records (F4 取消, F10 終了, F12 詳細 or a double click opens the detail).

#include "registered_list.h"

#include "pf_key_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStringListModel>

#include <array>
#include <memory>

namespace vek610 {

class subVek610;
class frmVek611;

class frmVek610 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    explicit frmVek610(subVek610& module, QWidget* parent = nullptr);
    ~frmVek610() override;

    // The program's window: the module's database and tables are opened first
    // (prsListDbOpen), the window keeps the module; once shown, prsDSP001.
    static std::unique_ptr<vek::ui::PfKeyWindow> create();
    vek::ui::StartOrder startOrder() const override { return vek::ui::StartOrder::OpenBeforeShow; }
    void gnsShown() override { prsDSP001(); }

    // Condition mode "GRP001" and list mode "GRP002".
    void prsDSP001();
    void prsDSP002();
    QString modeText() const { return modeText_; }

    // The selected line (-1 when none) and its item data: the index of its
    // record's key, -1 for a rule line or no line.
    int selectedLine() const;
    int selectedItemData() const;
    void selectLine(int line);
    // The key of a record line's record.
    const vek::PaymentKey& keyOf(int itemData) const { return list_.keys[static_cast<std::size_t>(itemData)]; }
    const RegisteredList& list() const { return list_; }

    // The detail window while it is open.
    frmVek611* detail() const;
    // Called by the detail when it closes: the list shows again as it was.
    void detailClosed();

    QFrame* fraSyokcd = nullptr;
    std::array<QCheckBox*, 2> chkKyuyo{};
    std::array<QCheckBox*, 2> chkSyozok{};
    std::array<QLabel*, 6> lblCaption{};
    QListView* lstData = nullptr;

private:
    void prsPf10Read();
    void prsPf12Detail();
    bool prfChk001();
    void prsGRP001();
    bool prfChk002();
    void openDetail();
    void onDoubleClicked();

    std::unique_ptr<subVek610> ownModule_; // the program's module, when made by create
    subVek610& module_;
    QString modeText_;
    QStringListModel* model_ = nullptr;
    RegisteredList list_;
    QPointer<frmVek611> detail_;
};

} // namespace vek610
