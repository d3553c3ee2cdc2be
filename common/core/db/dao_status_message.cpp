/*
 * Turns a negative status of the database component into a fatal critical message box. A
 * process-wide DaoNames, replaced by prsDaoNameSet, supplies the database name, table name and box
 * title. daoStatusMessage looks the code up in a fixed table to choose which of the two names
 * starts the reason. When the failure reports a full disk, it adds the engine's text for that on a
 * line of its own.
 */
#include "dao_status_message.h"

#include "db_failure.h"
#include "record_walk.h"

#include <array>

namespace vek {
namespace {

// Chooses which kept name starts the reason: the database name or the table name.
enum class Kind { Database, Table };

struct StatusText {
    int code;
    Kind kind;
    const char16_t* text;
};

// The code table of the database component's failures: which name the message
// starts with and the text that follows it directly.
constexpr std::array kStatusTexts = std::to_array<StatusText>({
    {-1, Kind::Database, u"はオープン／クローズ出来ません。"},
    {-2, Kind::Table, u"はオープン／クローズ出来ません。"},
    {-3, Kind::Table, u"の内容が取得できません。"},
    {-4, Kind::Database, u"は開かれています。"},
    {-5, Kind::Database, u"は閉じられています。"},
    {-6, Kind::Table, u"は開かれています。"},
    {-7, Kind::Table, u"は閉じられています。"},
    {-8, Kind::Table, u"は指定したレコードを検索できません。"},
    {-9, Kind::Table, u"のＥＯＦレコードを検出しました。"},
    {-10, Kind::Table, u"のレコード追加が出来ません。"},
    {-11, Kind::Table, u"のレコード編集が出来ません。"},
    {-12, Kind::Table, u"のレコード更新が出来ません。"},
    {-13, Kind::Table, u"のレコード削除が出来ません。"},
    {-14, Kind::Table, u"のレコード取消が出来ません。"},
    {-15, Kind::Table, u"のトランザクションの開始が出来ません。"},
    {-16, Kind::Table, u"のトランザクションの終了が出来ません。"},
    {-17, Kind::Table, u"のトランザクションのロールバックが出来ません｡"},
    {-18, Kind::Database, u"のパスまたはファイル名が不正です。"},
    {-19, Kind::Database, u"のパスが存在しません。"},
    {-20, Kind::Database, u"のパスまたはファイル名が存在しません。"},
    {-21, Kind::Table, u"は新規レコードの作成中です。"},
    {-22, Kind::Table, u"カレントレコードは編集中です。"},
    {-23, Kind::Table, u"カレントレコードは編集中ではありません。"},
    {-24, Kind::Table, u"引数が設定されていません。（Field/GroupBy）"},
    {-66, Kind::Table, u"ＳＱＬステートメントの実行に失敗しました。"},
    {-77, Kind::Database, u"は最適化に失敗しました。"},
    {-84, Kind::Database, u"で最適化するパス又はファイル名が存在しません。"},
    {-85, Kind::Database, u"で最適化後のパスが存在しません。"},
    {-86, Kind::Database, u"で最適化後のファイルが既にに存在しています。"},
    {-87, Kind::Database, u"で最適化するパス又はファイル名が不正です。"},
    {-88, Kind::Database, u"で最適化後のパス又はファイル名が不正です。"},
    {-89, Kind::Database, u"で最適化前と後のパスとファイル名が同一です。"},
    {-99, Kind::Table, u"カレントレコードの初期化に失敗しました。"},
});

// Starts with all three texts empty and is replaced whole by each prsDaoNameSet. daoNames hands
// out a reference to it, so a later set also changes what earlier holders of that reference read.
DaoNames g_names;

} // namespace

void prsDaoNameSet(const QString& database, const QString& table, const QString& title)
{
    g_names = DaoNames{database, table, title};
}

const DaoNames& daoNames()
{
    return g_names;
}

std::optional<Message> daoStatusMessage(int status, DaoTolerance tolerance, const DaoNames& names)
{
    // Uses the failure kept by the database layer, so callers pass only the status.
    return daoStatusMessage(status, tolerance, names, db::lastDbFailure());
}

std::optional<Message> daoStatusMessage(int status, DaoTolerance tolerance, const DaoNames& names,
                                        const db::DbFailure& failure)
{
    // With PastEnd the end statuses of a record walk, as isWalkEnd judges them, give no message;
    // every other negative status still does.
    if (tolerance == DaoTolerance::PastEnd && isWalkEnd(status)) {
        return std::nullopt;
    }
    if (status >= 0) {
        return std::nullopt;
    }
    // A full disk is said in words, naming the table that was written when the
    // program set no table name of its own.
    const bool diskFull = failure.diskFull();
    // For example, with a full disk and no table name set, failure.table is named; a set name such
    // as "T" is kept even when the disk is full.
    const QString table = diskFull && names.table.isEmpty() ? failure.table : names.table;
    // A code missing from the table, such as -50, keeps this generic reason with no name in front
    // of it.
    QString reason = QStringLiteral("例外なステータスコードが検出されました。");
    for (const StatusText& entry : kStatusTexts) {
        if (entry.code == status) {
            // For -1 the reason is the database label, the database name and the entry's text; for
            // -8 it is the table label, the table name and its text.
            reason = entry.kind == Kind::Database ? QStringLiteral("データベース") + names.database
                                                  : QStringLiteral("テーブル") + table;
            reason += QString::fromUtf16(entry.text);
            break;
        }
    }
    if (diskFull) {
        reason += QString::fromUtf16(kCrLf) + db::engineErrorText(failure.engineCode);
    }
    return Message{twoPartText(reason, QStringLiteral("Err Status = ") + QString::number(status)), names.title,
                   MsgIcon::Critical, MsgButtons::Ok};
}

} // namespace vek
