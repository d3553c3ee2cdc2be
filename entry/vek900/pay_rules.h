#pragma once

// The input rules of the payment entry screen: which frames and fields are open
// for a pay type and month, the checks a key must pass before a record is read,
// the payment month default, the class-list rule and the March rule.

#include "pay_fields.h"

#include "amount.h"
#include "message.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>

namespace vek900 {

// The window caption; every message box of the program carries it as title.
QString caption();

// The fixed lists of the key frame: item text and item data.
struct ListItem {
    int code;
    const char* text; // UTF-8
};
const std::array<ListItem, 5>& payTypeItems();
const std::array<ListItem, 7>& appointClassItems();

// The month of a payment year-month yyyymm (its characters 5 and 6; 0 when none).
int monthOf(vek::Amount yearMonth);

// What the screen set-up for a mode does. Mode 0 is key entry, 1 to 5 the pay
// types; any other mode opens the key frame and leaves the rest as it is. Every
// field is enabled first, then fieldsOff are switched off.
struct InputLayout {
    std::optional<bool> keyFrame;
    std::optional<bool> teate, kaisu, kojyo, etc; // nullopt: left as it was
    std::bitset<vek::kPayFieldCount> fieldsOff;
};
InputLayout inputLayout(int mode, int month);

// Whether a field takes input once a key of the pay type and month is read from
// key entry: its frame open and the field itself on. The totals and the hidden
// taxable amount never do.
bool fieldOpen(vek::PayField field, int payType, int month);

// The class list follows the pay type: enabled for monthly pay (1), emptied and
// disabled for every other. nullopt when no pay type is chosen (nothing changes).
std::optional<bool> classListEnabled(std::optional<int> payType);

// A payment month left empty (0) or holding no calendar month (-1) falls back to
// the processing month.
vek::Amount monthOrDefault(vek::Amount entered, vek::Amount processingMonth);

// March rule: in a bonus record (pay type 2 or 5) of a March payment month the
// diligence box holds the term-end increase or decrease (KMZOGE, "増減額").
bool isMarchBonus(std::optional<int> payType, int month);

// The key controls, in tab order.
enum class KeyControl { Staff, Month, PayType, Department, Class };

// The key as the lists and the month control give it.
struct KeyEntry {
    bool staffChosen = false;
    vek::Amount yearMonth;      // as the year-month control gives it
    std::optional<int> payType; // item data of the chosen pay type
    bool departmentChosen = false;
    bool classChosen = false;
};

struct KeyProblem {
    KeyControl focus;
    QString text;
};

// The key checks in their fixed order; the first that fails, or nothing.
std::optional<KeyProblem> checkKey(const KeyEntry& key);

// A failed key check as the message box the window shows (exclamation, OK).
vek::Message keyProblemMessage(const KeyProblem& problem);

} // namespace vek900
