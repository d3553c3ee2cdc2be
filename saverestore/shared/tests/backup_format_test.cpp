/*
 * Checks the backup layouts, the text form of values, the restore's reading of those texts, the
 * characters a line can carry, the texts of line faults, and the medium helpers. Most tests are
 * table-driven: a case array of inputs and expected results is looped over, and each failure is
 * tagged with its field or text. The central property ties backupValueRefusal to a round trip
 * through backupValueText and readBackupValue. MediumFixture points the media lookup at a
 * temporary folder for the medium checks.
 */
#include "backup_format.h"
#include "backup_value.h"
#include "line_fault.h"
#include "medium_check.h"

#include "medium_fixture.h"
#include "removable_media.h"

#include <gtest/gtest.h>

#include <limits>

namespace vek::saverestore {
namespace {

TEST(BackupFormat, ColumnsFollowTheFileLayout)
{
    const BackupLayout& payments = paymentLayout();
    EXPECT_EQ(payments.file, u"SKSYKEI.CSV");
    EXPECT_EQ(payments.table, u"SKSYKEI");
    EXPECT_TRUE(payments.criteria.isEmpty());
    const QStringList& p = payments.fields;
    // ASSERT rather than EXPECT: the indexed checks below would read out of range if the count
    // were off.
    ASSERT_EQ(p.size(), kPaymentColumns);
    ASSERT_EQ(payments.columns.size(), std::size_t{kPaymentColumns});
    EXPECT_EQ(p.front(), u"SYOKCD");
    EXPECT_EQ(p[4], u"SYOZOK");
    EXPECT_EQ(p[6], u"KGOKYU");
    EXPECT_EQ(p[61], u"ZEIRT2");
    EXPECT_EQ(p[68], u"FLGOUT");
    EXPECT_EQ(p[71], u"V340");
    EXPECT_EQ(p.back(), u"KENSHICD");
    // ZEIRT2 sits at index 61, and ZEIRIT must not appear among the payment fields at all.
    EXPECT_FALSE(p.contains(u"ZEIRIT"));
    QStringList copy = p;
    // removeDuplicates returns how many entries it dropped, so 0 proves that each field name
    // appears once.
    EXPECT_EQ(copy.removeDuplicates(), 0) << "no field twice";

    const BackupLayout& blocks = blockLayout();
    EXPECT_EQ(blocks.file, u"SKBLOCK.CSV");
    EXPECT_EQ(blocks.table, u"SKBLOCK");
    EXPECT_EQ(blocks.params, (DbParams{DbValue::text(QStringLiteral("BLOCK"))}));
    const QStringList& b = blocks.fields;
    ASSERT_EQ(b.size(), kBlockColumns);
    // The fields come in groups of four per number, 01 to 45, so 45 × 4 = 180 columns, and
    // mid(178) holds the last group's final two.
    EXPECT_EQ(b.mid(0, 5), (QStringList{"SSYOZK_01", "ESYOZK_01", "CNT_01", "KYUSYU_01", "SSYOZK_02"}));
    EXPECT_EQ(b.mid(178), (QStringList{"CNT_45", "KYUSYU_45"}));
    EXPECT_EQ(blocks.maxLineBytes(), csvLineBound(kBlockColumns));

    // Every column is a field of the current table layout, of the kind the layout
    // gives; the empty values as the restore reads them.
    for (const BackupColumn& c : payments.columns) {
        // Expected empty rule: SYOZOK and KGOKYU read an empty value as a blank, V340, MINZEI and
        // KENSHICD read it as 0, and every other column reads it as null.
        const bool text = c.field == u"SYOZOK" || c.field == u"KGOKYU";
        EXPECT_EQ(c.kind == db::FieldKind::Text, text) << c.field.toStdString();
        const EmptyValue empty = text                                                ? EmptyValue::Blank
            : (c.field == u"V340" || c.field == u"MINZEI" || c.field == u"KENSHICD") ? EmptyValue::Zero
                                                                                     : EmptyValue::Null;
        EXPECT_EQ(c.empty, empty) << c.field.toStdString();
        // Only V340 also turns a non-numeric text into 0, as the later "x" cases show.
        EXPECT_EQ(c.zeroWhenNoNumber, c.field == u"V340") << c.field.toStdString();
    }
    // Column 71 is V340 in the field list above, and its kind is the 16-bit integer.
    EXPECT_EQ(payments.columns[71].kind, db::FieldKind::Int16);
    for (const BackupColumn& c : blocks.columns) {
        EXPECT_EQ(c.kind, db::FieldKind::Number) << c.field.toStdString();
        EXPECT_EQ(c.empty, EmptyValue::Null) << c.field.toStdString();
    }
}

TEST(BackupFormat, ValueTexts)
{
    // Numbers drop their trailing fraction zeros: raw 525 gives 0.0525 and raw 125000 gives 12.5,
    // so one raw unit is a ten-thousandth. Null gives an empty string, and texts pass unchanged,
    // blanks included.
    const struct {
        DbValue value;
        const char* text;
    } cases[] = {
        {DbValue(), ""},
        {DbValue::integer(250000), "250000"},
        {DbValue::integer(-1200), "-1200"},
        {DbValue::integer(0), "0"},
        {DbValue::number(Amount::fromRaw(525)), "0.0525"},
        {DbValue::number(Amount::fromRaw(125000)), "12.5"},
        {DbValue::number(Amount::fromRaw(12345000)), "1234.5"},
        {DbValue::number(Amount::fromRaw(-5000)), "-0.5"},
        {DbValue::text(QStringLiteral(" E4001 ")), " E4001 "},
        {DbValue::text(QStringLiteral("２級")), "２級"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backupValueText(c.value), QString::fromUtf8(c.text)) << c.text;
    }
}

// What a line carries as it is: the restore splits at commas and line ends,
// reads a NUL as damage and reads code page 932.
TEST(BackupValue, CharactersALineCarries)
{
    // refused is the character expected to be refused, or nullopt when the whole text can be
    // carried.
    const struct {
        QString text;
        std::optional<char32_t> refused;
    } cases[] = {
        {QStringLiteral("E4001"), std::nullopt},
        {QStringLiteral("'\"\t\x1a;"), std::nullopt},
        {QStringLiteral("２級ｱｲｳｴｵﾞﾟ～－￥"), std::nullopt},
        {QStringLiteral("2,3"), U','},
        {QStringLiteral("a\rb"), U'\r'},
        {QStringLiteral("a\nb"), U'\n'},
        {QString(QStringLiteral("a%1b")).arg(QChar(0)), U'\0'},
        {QStringLiteral("〜"), U'\u301C'},                  // comes back as ～ (U+FF5E)
        {QStringLiteral("¥"), U'\u00A5'},                   // comes back as a backslash
        {QStringLiteral("−"), U'\u2212'},                   // comes back as － (U+FF0D)
        {QString::fromUcs4(U"x\U000E0001"), U'\U000E0001'}, // dropped
        {QStringLiteral("𠮷"), U'\U00020BB7'},              // not in the code page
        {QString(QChar(0xD800)), char32_t{0xD800}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uncarriedCharacter(c.text), c.refused) << c.text.toStdString();
    }
}

// The restore's reading of a value, column by column.
TEST(BackupValue, TheRestoreReadsEachColumnByItsRule)
{
    const auto& columns = paymentLayout().columns;
    const BackupColumn& staff = columns[0];
    const BackupColumn& grade = columns[6];
    const BackupColumn& v340 = columns[71];
    // Column 75 reads an empty value as 0 like V340, but unlike V340 it still refuses a
    // non-numeric text.
    const BackupColumn& minzei = columns[75];
    // The grade column keeps its text as written, commas and blanks included, and turns an empty
    // text into one blank. The staff column refuses full-width digits, and it refuses five
    // decimals (1.00001) as DoesNotFit.
    const struct {
        const BackupColumn& column;
        const char* text;
        std::optional<DbValue> value; // nothing: refused
        std::optional<ValueFault> fault;
    } cases[] = {
        {grade, "", DbValue::text(QStringLiteral(" ")), {}},
        {grade, " 2,x ", DbValue::text(QStringLiteral(" 2,x ")), {}},
        {staff, "", DbValue(), {}},
        {staff, " ", DbValue(), {}},
        {staff, "-3000", DbValue::integer(-3000), {}},
        {staff, "0.1021", DbValue::number(Amount::fromRaw(1021)), {}},
        {staff, "12a", {}, ValueFault::NotANumber},
        {staff, "１２", {}, ValueFault::NotANumber},
        {staff, "1.00001", {}, ValueFault::DoesNotFit},
        {staff, "99999999999999999999", {}, ValueFault::DoesNotFit},
        {staff, "123456789012.1234", {}, ValueFault::DoesNotFit},
        {v340, "", DbValue::integer(0), {}},
        {v340, "x", DbValue::integer(0), {}},
        {v340, "32767", DbValue::integer(32767), {}},
        {v340, "32768", {}, ValueFault::DoesNotFit},
        {v340, "1.5", {}, ValueFault::DoesNotFit},
        {minzei, "", DbValue::integer(0), {}},
        {minzei, "x", {}, ValueFault::NotANumber},
    };
    for (const auto& c : cases) {
        DbValue value;
        const auto fault = readBackupValue(c.column, QString::fromUtf8(c.text), &value);
        EXPECT_EQ(fault, c.fault) << c.column.field.toStdString() << " " << c.text;
        // The value is compared only when the case expects one; refused cases check the fault
        // alone.
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.column.field.toStdString() << " " << c.text;
        }
    }
}

// The save passes a value exactly when the restore reads its written text back
// as the same value: the two sides of one rule.
TEST(BackupValue, TheSavePassesExactlyWhatTheRestoreReadsBack)
{
    const auto& columns = paymentLayout().columns;
    // max is the largest raw amount; both it and its integer part through fromInt test the top of
    // the range.
    const Amount max = Amount::fromRaw(std::numeric_limits<std::int64_t>::max());
    const DbValue values[] = {
        DbValue::integer(0),
        DbValue::integer(-1),
        DbValue::integer(999999999999999),
        DbValue::integer(-999999999999999),
        DbValue::number(Amount::fromInt(max.floorInt())),
        DbValue::number(max),
        DbValue::number(Amount::fromRaw(1)),
        DbValue::number(Amount::fromRaw(-1)),
        DbValue::number(Amount::parse(u"99999999999.9999").value()),
        DbValue::number(Amount::parse(u"-99999999999.9999").value()),
        DbValue::number(Amount::parse(u"123456789012.1234").value()),
        DbValue::integer(32767),
        DbValue::integer(-32768),
        DbValue::integer(32768),
        DbValue::number(Amount::fromRaw(15000)),
    };
    // Three columns with different rules: SYOKCD, ZEIRT2 and V340.
    for (const BackupColumn* column : {&columns[0], &columns[61], &columns[71]}) {
        for (const DbValue& v : values) {
            DbValue back;
            // A value counts as restored only when reading its written text gives no fault and the
            // same value. The refusal check must agree with that: for example, 32768 reads back in
            // V340 as DoesNotFit, so its refusal must be set there.
            const bool restored = !readBackupValue(*column, backupValueText(v), &back) && back == v;
            EXPECT_EQ(!backupValueRefusal(*column, v), restored)
                << column->field.toStdString() << " " << backupValueText(v).toStdString();
        }
    }
    // Texts in a number column come back only as the number they read as.
    EXPECT_FALSE(backupValueRefusal(columns[9], DbValue::text(QStringLiteral("12"))));
    EXPECT_EQ(backupValueRefusal(columns[9], DbValue::text(QStringLiteral("12a")))->kind,
              ValueRefusal::Kind::NotANumber);
    EXPECT_EQ(backupValueRefusal(columns[71], DbValue::text(QStringLiteral("x")))->kind, ValueRefusal::Kind::NotANumber)
        << "the restore would store 0";
    EXPECT_EQ(backupValueRefusal(columns[9], DbValue::text(QStringLiteral(" ")))->kind, ValueRefusal::Kind::NotANumber)
        << "the restore would store null";
    // Column 4 is SYOZOK, a text column, so both a null and a number pass.
    EXPECT_FALSE(backupValueRefusal(columns[4], DbValue()));
    EXPECT_FALSE(backupValueRefusal(columns[4], DbValue::integer(12))) << "a number in a text column";
}

TEST(LineChecks, FitsAndFaultTexts)
{
    // Int16 bound: 32767 fits and 32768 does not; a null fits any kind.
    EXPECT_FALSE(checkFits(db::FieldKind::Int16, DbValue::integer(32767)));
    EXPECT_EQ(checkFits(db::FieldKind::Int16, DbValue::integer(32768)), LineFault::Kind::DoesNotFit);
    EXPECT_EQ(checkFits(db::FieldKind::Number, DbValue::number(Amount::parse(u"12345678901234.5678").value())),
              LineFault::Kind::DoesNotFit);
    EXPECT_FALSE(checkFits(db::FieldKind::Number, DbValue()));

    // The fields in order are kind, file, line, position, field, value and earlier line; the
    // NotANumber text does not show the earlier line.
    LineFault f{LineFault::Kind::NotANumber,
                QStringLiteral("/m/SKSYKEI.CSV"),
                12,
                9,
                QStringLiteral("HYOJUN"),
                QStringLiteral("12a"),
                0};
    EXPECT_EQ(f.text(),
              QStringLiteral("ファイル /m/SKSYKEI.CSV の 12 行目、9 番目の値「12a」（HYOJUN）は数値ではありません。"));
    // For Duplicate, the field name goes before the value instead of in brackets after it, and the
    // earlier line is named.
    f.kind = LineFault::Kind::Duplicate;
    f.field = QStringLiteral("職員コード");
    f.value = QStringLiteral("1234567");
    f.earlierLine = 3;
    EXPECT_EQ(
        f.text(),
        QStringLiteral("ファイル /m/SKSYKEI.CSV の 12 行目、9 番目の職員コード「1234567」は 3 行目と重複しています。"));
}

TEST(MediumCheck, EntriesAndFilesWithoutRegardToCase)
{
    testing::MediumFixture medium;
    EXPECT_FALSE(vek::mediaInUse(medium.root()));
    ASSERT_TRUE(medium.put(QStringLiteral(".hidden"), "x"));
    EXPECT_FALSE(vek::mediaInUse(medium.root())) << "hidden entries do not count";
    EXPECT_EQ(mediumFile(medium.root(), paymentLayout().file), QString());
    // With no matching entry, the target falls back to the asked name under the root.
    EXPECT_EQ(mediumTarget(medium.root(), paymentLayout().file), medium.path(paymentLayout().file));
    // A lower-case file is matched by the upper-case layout name in both the lookup and the
    // target.
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), ""));
    EXPECT_TRUE(vek::mediaInUse(medium.root()));
    EXPECT_EQ(mediumFile(medium.root(), paymentLayout().file), medium.path(QStringLiteral("sksykei.csv")));
    EXPECT_EQ(mediumTarget(medium.root(), paymentLayout().file), medium.path(QStringLiteral("sksykei.csv")));

    // The drive goes between the bracket markers exactly as given, trailing slash included.
    EXPECT_EQ(wrongMediumMessage(QStringLiteral("/media/usb/"), QStringLiteral("T")).text,
              QStringLiteral("違うフロッピーがセットされています。[ /media/usb/ ]"));
    EXPECT_EQ(notReadyMessage(QStringLiteral("T")).icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace vek::saverestore
