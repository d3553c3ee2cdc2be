/*
 * Implements the keyed-record window's key table, mode switching and the F4, F5, F10, F11 and F12
 * actions on top of PfKeyWindow, calling the screen's overrides in a fixed order. Every action
 * that leaves a record goes through backToKeyEntry, which clears the screen and then switches to
 * KeyEntryMode. setScreenMode sets the key mode before running the screen's modeChanged hook. The
 * database helpers send store and delete statuses to the status check or to the end of the
 * process.
 */
#include "keyed_record_window.h"

#include "dao_status_check.h"
#include "date_entry.h"
#include "message_seam.h"
#include "pf_key_captions.h"
#include "shared_messages.h"
#include "wait_window.h"

#include <QCloseEvent>

namespace vek::ui {

KeyedRecordWindow::KeyedRecordWindow(QWidget* parent) : PfKeyWindow(parent)
{}

void KeyedRecordWindow::setUpKeyedModes(std::vector<PfKey> extraKeyEntryKeys, bool withDelete)
{
    std::vector<PfKey> keys = std::move(extraKeyEntryKeys);
    // Extra keys are limited to key entry, whatever modes the caller gave them.
    for (PfKey& k : keys) {
        k.modes = {KeyEntryMode};
    }
    keys.push_back({PfF4, kPfCancel, [this] { cancelAction(); }, {RecordShownMode, NewRecordMode}});
    // F5 is only in RecordShownMode, so a record not yet stored has no delete key.
    if (withDelete) {
        keys.push_back({PfF5, kPfDelete, [this] { deleteAction(); }, {RecordShownMode}});
    }
    keys.push_back({PfF10, kPfEnd, [this] { endAction(); }, {KeyEntryMode}});
    keys.push_back({PfF11, kPfRead, [this] { readAction(); }, {KeyEntryMode}});
    keys.push_back({PfF12, kPfUpdate, [this] { storeAction(); }, {RecordShownMode, NewRecordMode}});
    setKeys(std::move(keys));
    setScreenMode(KeyEntryMode);
}

void KeyedRecordWindow::gnsStart()
{
    openTables();
    // Only under ShowThenStart does gnsStart enter key entry itself; under other orders this
    // happens when gnsShown is called.
    if (startOrder() == StartOrder::ShowThenStart) {
        gnsShown();
    }
}

void KeyedRecordWindow::gnsShown()
{
    backToKeyEntry();
    focusField(firstKeyField());
}

void KeyedRecordWindow::setScreenMode(int mode)
{
    cnsSetPFMode(mode);
    modeChanged(mode);
}

void KeyedRecordWindow::backToKeyEntry()
{
    clearScreen();
    setScreenMode(KeyEntryMode);
}

void KeyedRecordWindow::focusField(QWidget* field)
{
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

void KeyedRecordWindow::readAction()
{
    // checkKey has already shown its message and set the focus, so a false result leaves the mode
    // unchanged.
    if (!checkKey()) {
        return;
    }
    beforeRead();
    // Example: a key with a stored record leads to showRecord and RecordShownMode (F4, F5, F12);
    // an unknown key clears the inputs and leads to NewRecordMode (F4, F12).
    if (findRecord()) {
        showRecord();
        setScreenMode(RecordShownMode);
    } else {
        clearInputs();
        setScreenMode(NewRecordMode);
    }
    // The inputs are opened in both cases, after the mode has switched.
    openInputs();
    focusField(firstInputField());
}

void KeyedRecordWindow::storeAction()
{
    if (!confirmStore()) {
        return;
    }
    {
        // The braces end the WaitGuard's lifetime after the store and the return to key entry,
        // before pending events run and the focus moves.
        WaitGuard wait(this);
        storeRecord();
        backToKeyEntry();
    }
    processEvents();
    focusField(keyEntryFocus());
}

void KeyedRecordWindow::deleteAction()
{
    // Only an explicit Yes deletes; the second button is the default.
    if (message(kMsgDeleteQuestion, MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second) != MsgAnswer::Yes) {
        return;
    }
    deleteRecord();
    backToKeyEntry();
    focusField(keyEntryFocus());
}

void KeyedRecordWindow::cancelAction()
{
    backToKeyEntry();
    focusField(keyEntryFocus());
}

void KeyedRecordWindow::endAction()
{
    // Tables are closed first, because endProcess ends the process at once without closing
    // anything.
    closeTables();
    endProcess(0);
}

void KeyedRecordWindow::storeOrEnd(clsDbAccess& db, clsTbAccess& table, const RecordKey& key,
                                   const RecordFields& fields)
{
    checkOrEnd(vek::storeRecord(db, table, key, fields));
}

bool KeyedRecordWindow::deleteOrEnd(clsDbAccess& db, clsTbAccess& table, const RecordKey& key)
{
    const int status = vek::deleteRecord(db, table, key);
    // A record that is already gone is reported with the table's name and leads to endAction.
    if (status == kRecordNotFound) {
        message(deleteNotFoundText(table.TBNameString()), MsgIcon::Critical);
        endAction();
        return false;
    }
    // Other negative statuses go to checkOrEnd; zero or a positive status counts as deleted.
    if (status < 0) {
        checkOrEnd(status);
        return false;
    }
    return true;
}

void KeyedRecordWindow::keepDateDefault(DateEntryBase* field, std::function<Amount()> fallback)
{
    // The handler captures the field pointer and the fallback, and it runs each time the field
    // loses focus, so every edit that leaves the value at zero or below gets the fallback back.
    connect(field, &DateEntryBase::focusLeft, this, [field, fallback = std::move(fallback)] {
        if (field->GetValue() <= Amount()) {
            field->SetValue(fallback());
        }
    });
}

void KeyedRecordWindow::closeEvent(QCloseEvent* event)
{
    // The close itself is always refused; only an enabled F10 ends the program, so where F10 is
    // off, closing does nothing.
    event->ignore();
    if (cmdPFKEY(PfF10)->isEnabled()) {
        pressKey(PfF10);
    }
}

} // namespace vek::ui
