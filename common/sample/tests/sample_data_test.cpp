// The sample data set keeps the rules of the tables, agrees with the payment
// entry's totals, matches its medium files and is the same for the same seed.

#include "sample_fixture.h"

#include "cp932_text.h"
#include "db_create.h"
#include "deploy_settings.h"
#include "finance_office.h"
#include "password_check.h"
#include "sample_model.h"
#include "table_schema.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using vek::testing::SampleFixture;

namespace {

using Row = std::map<QString, QVariant>;

QList<Row> rows(const QString& file, const QString& sql)
{
    QList<Row> result;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sql.toStdString();
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i)).toUpper();
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                row[name] = qlonglong(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                row[name] = sqlite3_column_double(stmt, i);
                break;
            case SQLITE_TEXT:
                row[name] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                break;
            default:
                row[name] = QVariant();
            }
        }
        result.append(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return result;
}

qlonglong n(const Row& r, const char* field)
{
    const auto it = r.find(QString::fromLatin1(field));
    return it == r.end() ? -999999 : it->second.toLongLong();
}

QString t(const Row& r, const char* field)
{
    const auto it = r.find(QString::fromLatin1(field));
    return it == r.end() ? QStringLiteral("<missing>") : it->second.toString();
}

bool realDate(qlonglong ymd)
{
    return QDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100)).isValid();
}

const QRegularExpression kDepartment(QStringLiteral("^E[45]\\d{3}$"));

} // namespace

TEST(SampleData, PaymentRecordsKeepTheTableRulesAndTheEntryTotals)
{
    SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    const auto payments = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKSYKEI"));
    ASSERT_GT(payments.size(), 300);
    ASSERT_LT(payments.size(), 1000);
    const auto kanri = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKKANRI"));
    ASSERT_EQ(kanri.size(), 1);
    EXPECT_EQ(n(kanri[0], "SYORID"), data.facts().processingMonth);
    EXPECT_EQ(n(kanri[0], "NENDO"), data.facts().fiscalYear);

    QSet<QString> keys;
    QSet<int> payTypes, classes, months;
    for (const Row& r : payments) {
        const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                                .arg(n(r, "SYOKCD"))
                                .arg(n(r, "KYUSYU"))
                                .arg(n(r, "SKYUYM"))
                                .arg(n(r, "KYUSEQ"))
                                .arg(t(r, "SYOZOK"));
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys.insert(key);
        const int payType = int(n(r, "KYUSYU"));
        payTypes.insert(payType);
        classes.insert(int(n(r, "KYUSEQ")));
        months.insert(int(n(r, "SKYUYM")));
        EXPECT_TRUE(kDepartment.match(t(r, "SYOZOK")).hasMatch()) << key.toStdString();
        EXPECT_EQ(payType == 1, n(r, "KYUSEQ") != 0) << key.toStdString();
        EXPECT_EQ(payType == 1 || payType == 4, n(r, "SYRFLG") != 0) << key.toStdString();

        // The totals as the payment entry computes them.
        const bool bonus = payType == 2 || payType == 5;
        const bool march = n(r, "SKYUYM") % 100 == 3;
        qlonglong pay = 0;
        if (bonus) {
            pay = n(r, "KIMATU") + (march ? n(r, "KMZOGE") : n(r, "KINBEN"));
        } else {
            for (const char* f : {"KYURYO", "KTYOGK", "STYOGK", "KTOKUB", "TUKINK", "TUKINH", "JYUKYO", "FUYOTE",
                                  "HEKICI", "HEKJUN", "TOKGYO", "TANSIN", "SYUKUK", "SYUKUH", "KISYUK", "KISYUH",
                                  "ZANGYO", "TAGAKU", "JIDOU",  "KIMATU", "KINBEN", "KYUJIT", "CHIIKI"}) {
                pay += n(r, f);
            }
        }
        EXPECT_EQ(n(r, "SSIKYU"), pay) << key.toStdString();
        EXPECT_EQ(n(r, "KAZEIG"), pay - n(r, "TUKINH") - n(r, "SYUKUH") - n(r, "KISYUH") - n(r, "JIDOU"));
        const qlonglong collected = n(r, "NENFUS") < 0 ? -n(r, "NENFUS") : 0;
        const qlonglong deductions =
            n(r, "KENKO") + n(r, "KOSEI") + n(r, "KOYOU") + n(r, "SYOTOK") + n(r, "MINZEI") + collected;
        EXPECT_EQ(n(r, "KOUGOK"), deductions) << key.toStdString();
        EXPECT_EQ(n(r, "SASIHK"), pay - deductions) << key.toStdString();
        const qlonglong duty = n(r, "N4KAIS") * n(kanri[0], "TOKTAN_01") + n(r, "N5KAIS") * n(kanri[0], "TOKTAN_02")
            + n(r, "N6KAIS") * n(kanri[0], "TOKTAN_03") + n(r, "N7KAIS") * n(kanri[0], "TOKTAN_04")
            + n(r, "N8KAIS") * n(kanri[0], "TOKTAN_05") + n(r, "N9KAIS") * n(kanri[0], "TOKTAN_06");
        EXPECT_EQ(n(r, "TOKGYO"), duty) << key.toStdString();
        // Whole numbers are stored as integers, as the database component stores them.
        EXPECT_EQ(r.at(QStringLiteral("SSIKYU")).typeId(), QMetaType::LongLong);
    }
    EXPECT_EQ(payTypes, (QSet<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(classes, (QSet<int>{0, 1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(*std::min_element(months.begin(), months.end()), data.facts().fiscalYear * 100 + 4);
    EXPECT_EQ(*std::max_element(months.begin(), months.end()), data.facts().processingMonth);
    EXPECT_EQ(months.size(), 10);

    // Every payment department and staff member exists; blocks cover their records.
    const auto blocks = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKBLOCK"));
    ASSERT_EQ(blocks.size(), 1);
    const auto unknown =
        rows(data.mainDbPath(),
             QStringLiteral("SELECT COUNT(*) AS C FROM SKSYKEI WHERE SYOZOK NOT IN (SELECT SYOZOK FROM SKSYOZK) "
                            "OR SYOKCD NOT IN (SELECT SYOKCD FROM SKSYOKU)"));
    EXPECT_EQ(n(unknown[0], "C"), 0);
    for (const Row& r : payments) {
        const qlonglong block = n(r, "SYRFLG");
        if (block == 0) {
            continue;
        }
        const QString nn = QStringLiteral("%1").arg(block, 2, 10, QLatin1Char('0'));
        const qlonglong number = t(r, "SYOZOK").mid(1).toLongLong();
        EXPECT_LE(n(blocks[0], ("SSYOZK_" + nn).toLatin1().constData()), number);
        EXPECT_GE(n(blocks[0], ("ESYOZK_" + nn).toLatin1().constData()), number);
        EXPECT_EQ(n(blocks[0], ("KYUSYU_" + nn).toLatin1().constData()), n(r, "KYUSYU"));
    }
}

TEST(SampleData, MastersHoldEveryKindOfStaffWithRealDates)
{
    SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    EXPECT_EQ(vek::homePrefectureCode(), data.facts().homePrefecture);
    const auto staff = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKSYOKU"));
    ASSERT_EQ(staff.size(), 40);
    QSet<int> jobs, socialStates, employStates;
    QSet<qlonglong> codes;
    QSet<QString> dayRateSteps;
    const auto towns = rows(data.envDbPath(), QStringLiteral("SELECT * FROM \"市町村\""));
    QMap<qlonglong, qlonglong> displayOf;
    for (const Row& m : towns) {
        EXPECT_EQ(n(m, "DSPKBN"), n(m, "KENCD") == data.facts().homePrefecture ? 0 : 1);
        if (n(m, "SHICD") == 0) {
            EXPECT_EQ(t(m, "SHINAM"), QStringLiteral(" "));
        } else {
            displayOf[n(m, "KENCD") * 1000 + n(m, "SHICD")] = n(m, "DSPKBN");
        }
    }
    EXPECT_EQ(towns.size(), 1 + 30 + 4 * 5);
    const QRegularExpression halfKana(QStringLiteral("^[\\x{FF66}-\\x{FF9F} ]+$"));
    for (const Row& s : staff) {
        const qlonglong code = n(s, "SYOKCD");
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        EXPECT_TRUE(code >= 1000000 && code <= 9999999);
        jobs.insert(int(n(s, "SYOSYU")));
        socialStates.insert(int(n(s, "SSYUCD") * 10 + n(s, "SSOSCD")));
        employStates.insert(int(n(s, "KSYUCD") * 10 + n(s, "KSOSCD")));
        EXPECT_TRUE(kDepartment.match(t(s, "SYOZOK")).hasMatch());
        EXPECT_TRUE(halfKana.match(t(s, "SIMKNA")).hasMatch()) << t(s, "SIMKNA").toStdString();
        if (n(s, "SYOSYU") == 5 || n(s, "SYOSYU") == 6) {
            EXPECT_EQ(t(s, "KGOKYU"), QStringLiteral("N"));
            dayRateSteps.insert(QString::number(n(s, "KGOGHO")));
        }
        for (const char* f : {"SEIYMD", "SKFYMD", "SKEYMD", "SSOYMD", "KNFYMD", "KNEYMD", "KSOYMD"}) {
            EXPECT_TRUE(n(s, f) == 0 || realDate(n(s, f))) << f;
        }
        EXPECT_NE(n(s, "SEIYMD"), 0);
        for (int slot = 1; slot <= 8; ++slot) {
            const QByteArray nn = QByteArray::number(slot).rightJustified(2, '0');
            if (n(s, "HATJIU_" + nn) == 0) {
                continue;
            }
            EXPECT_TRUE(realDate(n(s, "HAFYMD_" + nn)) && realDate(n(s, "HAEYMD_" + nn)));
            EXPECT_LE(n(s, "HAFYMD_" + nn), n(s, "HAEYMD_" + nn));
            EXPECT_TRUE(kDepartment.match(t(s, "HATSYO_" + nn)).hasMatch());
        }
        if (n(s, "KENSHICD") != 0) {
            ASSERT_TRUE(displayOf.contains(n(s, "KENSHICD"))) << n(s, "KENSHICD");
            EXPECT_EQ(n(s, "DSPKBN"), displayOf[n(s, "KENSHICD")]);
            EXPECT_GT(n(s, "MINZEI_06"), 0);
        }
    }
    EXPECT_EQ(jobs.size(), 10);
    EXPECT_EQ(dayRateSteps, (QSet<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(socialStates, (QSet<int>{0, 10, 20, 21, 22}));
    EXPECT_EQ(employStates, socialStates);
    const auto counts = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKKAISU"));
    EXPECT_EQ(counts.size(), 10);
    const auto names = rows(data.envDbPath(), QStringLiteral("SELECT * FROM \"名設定\""));
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(t(names[0], "NENKJ3"), QStringLiteral("令和"));
    EXPECT_NE(t(names[0], "SYOKU5"), QStringLiteral("職種5"));
}

TEST(SampleData, MediumFilesMatchTheDatabase)
{
    SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    struct Case {
        QString file;
        int fields;
        qsizetype lines;
    };
    const auto staff = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKSYOKU ORDER BY SYOKCD"));
    const auto departments = rows(data.mainDbPath(), QStringLiteral("SELECT * FROM SKSYOZK"));
    const Case cases[] = {
        {QStringLiteral("SKKANRI.CSV"), 32, 1},
        {QStringLiteral("SKSYOKU.CSV"), 73, staff.size()},
        {QStringLiteral("SKSYOZK.CSV"), 2, departments.size()},
        {data.facts().prefectureFile, 6, 1 + 30 + 4 * 4},
        {data.facts().calculationFile, 74, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QFile raw(data.mediaDir() + u'/' + c.file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        const vek::Cp932Lines read = vek::readCp932Lines(raw.fileName());
        ASSERT_TRUE(read.error.ok());
        ASSERT_EQ(read.lines.size(), c.lines);
        for (const QString& line : read.lines) {
            EXPECT_EQ(line.split(u',').size(), c.fields) << line.toStdString();
        }
    }
    const QStringList staffLines = vek::readCp932Lines(data.mediaDir() + QStringLiteral("/SKSYOKU.CSV")).lines;
    for (int i = 0; i < staff.size(); ++i) {
        const QStringList f = staffLines[i].split(u',');
        EXPECT_EQ(f[0].toLongLong(), n(staff[i], "SYOKCD"));
        EXPECT_EQ(f[5], t(staff[i], "SIMKNA"));
        EXPECT_EQ(f[59].toLongLong(), n(staff[i], "KENSHICD"));
        EXPECT_EQ(f[72].toLongLong(), n(staff[i], "DSPKBN"));
    }
    EXPECT_EQ(vek::readCp932Lines(data.mediaDir() + u'/' + data.facts().prefectureFile).lines.first(),
              QStringLiteral("コード,都道府県,市町村,名称,都道府県名,市町村名"));
    // The calculation result lines are new records of the processing month for known staff.
    for (const QString& line : vek::readCp932Lines(data.mediaDir() + u'/' + data.facts().calculationFile).lines) {
        const QStringList f = line.split(u',');
        EXPECT_EQ(f[2].toInt(), data.facts().processingMonth);
        const auto same =
            rows(data.mainDbPath(),
                 QStringLiteral("SELECT COUNT(*) AS C FROM SKSYKEI WHERE SYOKCD=%1 AND KYUSYU=%2 AND SKYUYM=%3 "
                                "AND KYUSEQ=%4 AND SYOZOK='%5'")
                     .arg(f[0], f[1], f[2], f[3], f[4]));
        EXPECT_EQ(n(same[0], "C"), 0) << line.toStdString();
        const auto known =
            rows(data.mainDbPath(), QStringLiteral("SELECT COUNT(*) AS C FROM SKSYOKU WHERE SYOKCD=") + f[0]);
        EXPECT_EQ(n(known[0], "C"), 1);
        EXPECT_EQ(f[31].toLongLong() - f[38].toLongLong(), f[40].toLongLong()) << "SSIKYU - KOUGOK = SASIHK";
    }
}

TEST(SampleData, SameSeedSameDataAndAFilledPairIsRefused)
{
    const vek::sample::SampleOptions options{25, 2, 7};
    auto dump = [](const QString& dir) {
        QString text;
        for (const char* table : {"SKKANRI", "SKSYOKU", "SKSYOZK", "SKBLOCK", "SKKAISU", "SKSYKEI"}) {
            for (const Row& r : rows(dir + QStringLiteral("/VEK.DAT"),
                                     QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
                for (const auto& [name, value] : r) {
                    text += name + u'=' + value.toString() + u';';
                }
                text += u'\n';
            }
        }
        for (const Row& r : rows(dir + QStringLiteral("/VEKENV.DAT"), QStringLiteral("SELECT * FROM \"市町村\""))) {
            text += t(r, "SHINAM") + u'\n';
        }
        return text;
    };
    QTemporaryDir dir;
    QStringList made;
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        const QString folder = dir.path() + u'/' + name;
        QDir().mkpath(folder);
        ASSERT_EQ(vek::db::createDeliveredFiles(folder, vek::TableSchema::kFinalStep), QString());
        vek::sample::SampleOptions o = options;
        o.seed = name == QLatin1String("c") ? 8 : 7;
        ASSERT_EQ(vek::sample::fillSampleData(folder, o), QString());
        made << dump(folder);
    }
    EXPECT_EQ(made[0], made[1]);
    EXPECT_NE(made[0], made[2]);
    EXPECT_TRUE(made[0].contains(QStringLiteral("SKYUYM=202504;"))) << "two fiscal years";

    // A second fill would mix two data sets: refused, nothing changed.
    const QString again = vek::sample::fillSampleData(dir.path() + QStringLiteral("/a"), options);
    EXPECT_FALSE(again.isEmpty());
    EXPECT_EQ(dump(dir.path() + QStringLiteral("/a")), made[0]);
}

// The system takes a department's finance office from its code: every sample
// department's code must give the office the generator keeps for it (and the
// staff's ZAIMU), round all nine offices, with the list in code order.
TEST(SampleData, DepartmentCodesGiveTheirFinanceOffice)
{
    for (int staffCount : {40, 400, 7000}) {
        SCOPED_TRACE(staffCount);
        vek::sample::SampleOptions options;
        options.staffCount = staffCount;
        const vek::sample::SampleModel model(options);
        const auto& departments = model.departments();
        ASSERT_EQ(departments.size(), vek::sample::departmentCount(options));
        QSet<int> offices;
        for (int i = 0; i < departments.size(); ++i) {
            const auto& d = departments[i];
            EXPECT_TRUE(kDepartment.match(d.code).hasMatch()) << d.code.toStdString();
            EXPECT_EQ(vek::prfZaimuOfSyozk(d.code), d.office) << d.code.toStdString();
            EXPECT_TRUE(i == 0 || departments[i - 1].code < d.code) << d.code.toStdString();
            offices.insert(d.office);
        }
        EXPECT_EQ(offices, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    QSet<qlonglong> offices;
    for (const Row& s : rows(data.mainDbPath(), QStringLiteral("SELECT SYOZOK, ZAIMU FROM SKSYOKU"))) {
        EXPECT_EQ(n(s, "ZAIMU"), vek::prfZaimuOfSyozk(t(s, "SYOZOK"))) << t(s, "SYOZOK").toStdString();
        offices.insert(n(s, "ZAIMU"));
    }
    EXPECT_GE(offices.size(), 5);
    for (const Row& d : rows(data.mainDbPath(), QStringLiteral("SELECT SYOZOK FROM SKSYOZK"))) {
        EXPECT_NE(vek::prfZaimuOfSyozk(t(d, "SYOZOK")), 0) << t(d, "SYOZOK").toStdString();
    }
}

// The sample's deployment settings: the home prefecture, and a master password
// the menu accepts in any mix of case (it hashes the lower-cased text).
TEST(SampleData, DeploySettingsHoldTheHomePrefectureAndTheMasterPassword)
{
    SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    EXPECT_EQ(vek::homePrefectureCode(), data.facts().homePrefecture);
    const QString master = vek::menu::masterPasswordHash();
    EXPECT_EQ(master, data.facts().masterPasswordHash);
    using vek::menu::AcceptedBy;
    EXPECT_EQ(vek::menu::acceptPassword(data.facts().masterPassword, QString(), master), AcceptedBy::Master);
    EXPECT_EQ(vek::menu::acceptPassword(data.facts().masterPassword.toUpper(), QStringLiteral("$y$j9T$x$y"), master),
              AcceptedBy::Master);
    EXPECT_EQ(vek::menu::acceptPassword(QStringLiteral("mihon2026"), QStringLiteral("$y$j9T$x$y"), master),
              AcceptedBy::None);
}
