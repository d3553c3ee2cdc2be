#include "upgrade_fixture.h"

#include "db_create.h"
#include "table_schema.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vek::menu::testing {

namespace {

// A plain connection for looking at a file (no lock, as no program runs).
class Peek {
public:
    explicit Peek(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Peek() { sqlite3_close_v2(db_); }

    QStringList column(const QString& sql, bool* ok = nullptr) const
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (ok) {
            *ok = rc == SQLITE_DONE;
        }
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

UpgradeFixture::UpgradeFixture(int step, const QList<TableRecord>& records)
{
    paths_.main = dir_.filePath(TableSchema::kMainFile);
    paths_.environment = dir_.filePath(TableSchema::kEnvironmentFile);
    const QString mainError =
        db::createDatabaseFile(paths_.main, TableSchema::builtIn(TableSchema::kMainFile).layout(step), records);
    const QString envError = db::createDatabaseFile(
        paths_.environment, TableSchema::builtIn(TableSchema::kEnvironmentFile).layout(step), records);
    EXPECT_EQ(mainError, QString());
    EXPECT_EQ(envError, QString());
}

QList<TableRecord> UpgradeFixture::sampleRecords()
{
    auto record = [](const char* table, QList<QPair<QString, QString>> fields) {
        return TableRecord{QString::fromUtf8(table), fields};
    };
    return {
        record("SKKANRI",
               {{"KEY", "KANRI"},
                {"KENKO", "8.2"},
                {"KETOKO", "10"},
                {"KETOJI", "10"},
                {"KOSEI", "91.5"},
                {"KOTOKO", "1"},
                {"KOTOJI", "1"},
                {"KAIGO", "1"}}),
        record("SKSYKEI",
               {{"SYOKCD", "1234567"},
                {"KYUSYU", "2"},
                {"SKYUYM", "202406"},
                {"KYUSEQ", "0"},
                {"SYOZOK", "E4001"},
                {"KMRITU", "0.0125"},
                {"KBRITU", "0.0095"},
                {"ZEIRIT", "0.1021"}}),
        record("SKSYKEI",
               {{"SYOKCD", "7654321"},
                {"KYUSYU", "1"},
                {"SKYUYM", "202405"},
                {"KYUSEQ", "1"},
                {"SYOZOK", "E5001"},
                {"KMRITU", "0"},
                {"KBRITU", "2"},
                {"ZEIRIT", "5"}}),
        record("SKSUMI", {{"NENDO", "2024"}, {"SHARYM", "202406"}, {"KYUYO", "180000"}}),
        record("SKSYOKU", {{"SYOKCD", "1234567"}, {"SYOZOK", "E4001"}}),
        record("名設定", {{"SYOKU1", "教諭"}, {"NENKJ3", "令和"}, {"NENST3", "20190501"}}),
    };
}

QStringList UpgradeFixture::fields(const QString& path, const QString& table) const
{
    QString quoted = table;
    quoted.replace(u'\'', QStringLiteral("''"));
    return Peek(path).column(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(quoted));
}

QStringList UpgradeFixture::tables(const QString& path) const
{
    return Peek(path).column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
}

QString UpgradeFixture::value(const QString& path, const QString& sql) const
{
    bool ok = false;
    const QStringList rows = Peek(path).column(sql, &ok);
    EXPECT_TRUE(ok) << sql.toStdString();
    return rows.isEmpty() ? QStringLiteral("?") : rows.first();
}

void UpgradeFixture::exec(const QString& path, const QString& sql) const
{
    bool ok = false;
    Peek(path).column(sql, &ok);
    EXPECT_TRUE(ok) << sql.toStdString();
}

QByteArray UpgradeFixture::bytes(const QString& path) const
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

UpgradeAsk ScriptedAsk::ask()
{
    return [this](const Message& message) {
        shown.push_back(message);
        if (message.buttons != MsgButtons::YesNo) {
            return MsgAnswer::Ok;
        }
        if (answers.empty()) {
            return otherwise;
        }
        const MsgAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
}

QStringList ScriptedAsk::questions() const
{
    QStringList out;
    for (const Message& m : shown) {
        if (m.icon == MsgIcon::Question) {
            out << m.text;
        }
    }
    return out;
}

QStringList ScriptedAsk::others() const
{
    QStringList out;
    for (const Message& m : shown) {
        if (m.icon != MsgIcon::Question) {
            out << m.text;
        }
    }
    return out;
}

} // namespace vek::menu::testing
