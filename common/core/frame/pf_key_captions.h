#pragma once

// The function keys by name and the captions their buttons carry in every
// program: two full-width characters with a full-width blank between them.
//
//   setKeys({{vek::PfF10, vek::kPfEnd, [this] { prsPf09(); }}, {vek::PfF11, vek::kPfRead, [this] { prsPf10(); }}});

#include <QString>

namespace vek {

// Button index of each key (cmdPFKEY(index), index 0 = F1).
enum PfKeyIndex : int {
    PfF1 = 0,
    PfF2,
    PfF3,
    PfF4,
    PfF5,
    PfF6,
    PfF7,
    PfF8,
    PfF9,
    PfF10,
    PfF11,
    PfF12,
};

inline const QString kPfEnd = QStringLiteral("終　了");    // F10 of every main window
inline const QString kPfUpdate = QStringLiteral("更　新"); // store
inline const QString kPfCancel = QStringLiteral("取　消"); // back to key entry / undo
inline const QString kPfDelete = QStringLiteral("削　除");
inline const QString kPfRead = QStringLiteral("読　込");
inline const QString kPfSearch = QStringLiteral("検　索");
inline const QString kPfPrint = QStringLiteral("印　刷");
inline const QString kPfSwitch = QStringLiteral("切　替");
inline const QString kPfDetail = QStringLiteral("詳　細");
inline const QString kPfRun = QStringLiteral("実　行");
inline const QString kPfClose = QStringLiteral("閉じる"); // F10 of the registered data detail

} // namespace vek
