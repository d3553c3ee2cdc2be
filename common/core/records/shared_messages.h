#pragma once

// Message texts that several programs show, each written once. The icon and
// title are the caller's (most windows title their messages with their caption).

#include <QString>

namespace vek {

// A program that needs the management record and finds none ends after it (critical).
inline const QString kMsgManagementMissing = QStringLiteral("管理マスタが読込できません。");
inline const QString kMsgStaffMissing = QStringLiteral("職員マスタが読込できません。");
inline const QString kMsgDepartmentMissing = QStringLiteral("所属マスタが読込できません。");
// A selection or list that finds no record.
inline const QString kMsgNoData = QStringLiteral("該当するデータが登録されていません。");
// A run that finds nothing to write or restore (an export without records, a
// restore file without a record line).
inline const QString kMsgNothingFound = QStringLiteral("該当データがありません。");
// The question before F5 deletes a record (question icon, Yes and No).
inline const QString kMsgDeleteQuestion = QStringLiteral("データを削除しますか？");
// Key checks of the screens that ask for a fiscal year or a month.
inline const QString kMsgFiscalYearMissing = QStringLiteral("処理年度が入力されていません。");
inline const QString kMsgProcessingMonthMissing = QStringLiteral("処理年月が入力されていません。");
inline const QString kMsgPaymentMonthMissing = QStringLiteral("支給年月が入力されていません。");
// A removable medium that is missing or unformatted.
inline const QString kMsgNoMedium = QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。");
// Before a write that first empties a floppy disk that holds entries (question
// icon, Yes and No); drive is the root as the drive list gives it.
inline QString overwriteMediumQuestion(const QString& drive)
{
    return QStringLiteral("一部使用されたフロッピーがセットされています。[ ") + drive
        + QStringLiteral(" ]\r\n上書きしてもよろしいですか？");
}

// The record to delete is gone: "削除時データベース" + table + " レコード読込できません。" (critical; the program
// ends).
inline QString deleteNotFoundText(const QString& tableName)
{
    return QStringLiteral("削除時データベース") + tableName + QStringLiteral(" レコード読込できません。");
}

} // namespace vek
