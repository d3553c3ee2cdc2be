#pragma once

// The keyed-record entry window: the clerk enters a key, reads its record (or
// starts a new one), changes the fields and stores, deletes or cancels. The
// base holds the screen modes, the key actions, the focus rules and the end;
// a screen fills in its tables, its key check, how a record is found, shown,
// stored and deleted, and which fields are open.
//
// Modes and keys (setUpKeyedModes):
//   KeyEntryMode     F10 終了, F11 読込 (and the screen's extra keys, e.g. F6 検索)
//   RecordShownMode  F4 取消, F5 削除, F12 更新
//   NewRecordMode    F4 取消, F12 更新
// Actions (each also callable from code, as the key runs it):
//   F11 readAction    checkKey(); stop on false (it showed its message and put
//                     the focus on the field). beforeRead(); findRecord() true:
//                     showRecord(), RecordShownMode; false: clearInputs(),
//                     NewRecordMode. openInputs(); focus to firstInputField().
//   F12 storeAction   confirmStore(); stop on false. Wait window: storeRecord(),
//                     back to key entry; messages run; focus to keyEntryFocus().
//   F5  deleteAction  "データを削除しますか？" (Yes/No); Yes: deleteRecord(), back
//                     to key entry, focus to keyEntryFocus().
//   F4  cancelAction  back to key entry, focus to keyEntryFocus().
//   F10 endAction     closeTables(), end of the process.
// Back to key entry = clearScreen() (key and inputs cleared, key fields open,
// inputs closed), then KeyEntryMode. gnsStart() = openTables(), then (or, for a
// screen that opens before it shows, in gnsShown()) back to key entry, focus to
// firstKeyField(). Closing the window presses F10 where it is
// on and is ignored otherwise, so a record on screen is never dropped unasked.
//
// A screen whose F12 or F5 has other steps overrides the action; storeOrEnd()
// and deleteOrEnd() do the database part with the status check.
//
// When the window is destroyed, the base (PfKeyWindow) cuts every handler that its
// fields connected to it before the fields go.

#include "pf_key_window.h"
#include "record_store.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vek::ui {

class DateEntryBase;

enum KeyedMode : int {
    KeyEntryMode = 0,
    RecordShownMode = 1,
    NewRecordMode = 2,
};

class KeyedRecordWindow : public PfKeyWindow {
    Q_OBJECT
public:
    explicit KeyedRecordWindow(QWidget* parent = nullptr);

    void gnsStart() override;
    void gnsShown() override;

    virtual void readAction();
    virtual void storeAction();
    virtual void deleteAction();
    virtual void cancelAction();
    virtual void endAction();

    // clearScreen() and KeyEntryMode.
    void backToKeyEntry();
    // cnsSetPFMode, then modeChanged.
    void setScreenMode(int mode);

protected:
    // The keys and actions of the three modes; extraKeyEntryKeys (rows of key,
    // caption and action, e.g. {vek::PfF6, vek::kPfSearch, [this] { … }}) join
    // F10 and F11 in key entry. A screen without a delete gives withDelete false
    // (F5 is then in no mode). Call it once the controls exist: it enters key
    // entry mode (modeChanged runs).
    void setUpKeyedModes(std::vector<PfKey> extraKeyEntryKeys = {}, bool withDelete = true);

    // What the screen fills in.
    virtual void openTables() = 0;  // database, tables, lists (failures end the program)
    virtual void closeTables() = 0; // tables, then the database
    virtual void clearScreen() = 0;
    virtual bool checkKey() = 0;
    virtual void beforeRead() {}
    virtual bool findRecord() = 0; // true: the record of the key is current
    virtual void showRecord() = 0;
    virtual void clearInputs() {}
    virtual void openInputs() {}
    virtual bool confirmStore() { return true; }
    virtual void storeRecord() = 0;
    virtual void deleteRecord() = 0;
    virtual void modeChanged(int mode) {}
    virtual QWidget* firstKeyField() const = 0;
    virtual QWidget* firstInputField() const = 0;
    // Where the focus goes back to after F4, F5 and F12; nullptr: nowhere.
    virtual QWidget* keyEntryFocus() const { return firstKeyField(); }

    // The store of the record of the key, with the status check.
    void storeOrEnd(clsDbAccess& db, clsTbAccess& table, const RecordKey& key, const RecordFields& fields);
    // The delete of the record of the key, with the status check; when the record
    // is gone: "削除時データベース<table> レコード読込できません。" (critical), then
    // endAction(). False when it did not delete.
    bool deleteOrEnd(clsDbAccess& db, clsTbAccess& table, const RecordKey& key);

    // A date field left empty or holding no calendar date (value 0 or less) takes
    // the fallback again (the month fields' processing month).
    void keepDateDefault(DateEntryBase* field, std::function<Amount()> fallback);

    void closeEvent(QCloseEvent* event) override;

private:
    void focusField(QWidget* field);
};

} // namespace vek::ui
