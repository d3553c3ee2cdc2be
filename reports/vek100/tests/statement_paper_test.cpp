// The statements of a large staff printed over the delivered forms and read back
// from the PDF: block totals wider than their columns print whole inside them,
// and no printed word touches a rule of the form.
#include "statement_print_fixture.h"
#include "statement_selection.h"

#include "num_edit.h"
#include "pdf_readback.h"
#include "sample_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace vek100 {
namespace {

using vek::Amount;
using vek::DbValue;

// With five thousand staff, some block totals become wider than their eight-character columns.
vek::sample::SampleOptions largeSample()
{
    vek::sample::SampleOptions options;
    options.staffCount = 5000;
    return options;
}

// Block totals of a field over the records the statement prints.
std::map<int, Amount> blockTotals(std::int16_t payKind, StaffGroup group, const char* field)
{
    // Totals are keyed by the block number in SYRFLG. They start at zero the first time a block is
    // seen.
    std::map<int, Amount> totals;
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    // If the database cannot be opened, the map stays empty. The test then finds no wide total and
    // fails on its final check.
    if (db.DAO_DBOpen() != 0) {
        return totals;
    }
    vek::clsTbAccess kanri, sykei;
    kanri.setTBDatabase(db.DBDatabase());
    kanri.setTBNameString(QStringLiteral("SKKANRI"));
    sykei.setTBDatabase(db.DBDatabase());
    sykei.setTBNameString(QStringLiteral("SKSYKEI"));
    // SKKANRI is opened without criteria so that its current record gives the processing month,
    // SYORID.
    kanri.DAO_TableOpen(QString(), QString());
    QList<int> blocks;
    // Blocks 1 to 45 are requested, so that every block printed by printAll, which selects every
    // row, is counted.
    for (int b = 1; b <= 45; ++b) {
        blocks << b;
    }
    // The selection is the same one the statement uses, so the totals match the records actually
    // printed.
    const Selection s = statementSelection(payKind, group, kanri.TBRec(QStringLiteral("SYORID")).toAmount(), blocks);
    sykei.DAO_TableOpen(s.criteria, QString(), s.params);
    // Read 1 fetches the first record and read 2 the next one. Any nonzero status ends the loop.
    for (int status = sykei.DAO_RecRead(1); status == 0; status = sykei.DAO_RecRead(2)) {
        totals[static_cast<int>(sykei.TBRec(QStringLiteral("SYRFLG")).toInt())] +=
            sykei.TBRec(QString::fromLatin1(field)).toAmount();
    }
    return totals;
}

QString grouped(Amount a)
{
    // The amount is edited to width 20 with no decimals and the padding is trimmed. This gives the
    // text to look for among the PDF words.
    return vek::prfNumEdit(a, 20, 0, -1, -1, -1, -1).trimmed();
}

class StatementPaper : public StatementPrintTest {
protected:
    // The large sample is handed to the base fixture, which builds the data before SetUp runs.
    StatementPaper() : StatementPrintTest(largeSample()) {}

    // Prints every listed block of the pay kind for the group; the PDF's path.
    QString printAll(std::int16_t payKind, bool daily)
    {
        // No rows are passed, so printBlocks selects every row of the block list.
        printBlocks(payKind, daily);
        // Any message the window shows fails the test, and the text of the last message is
        // reported.
        EXPECT_TRUE(seam.shown.empty()) << (seam.shown.empty() ? std::string() : seam.last().text.toStdString());
        return print.pdfs().isEmpty() ? QString() : print.pdfs().back();
    }
};

TEST_F(StatementPaper, WideTotalsPrintWholeInTheirColumnsAndNothingTouchesARule)
{
    // Left and right are in form columns, and columnMm turns them into millimetres on the page.
    struct Column {
        const char* field;
        double left; // the column's cell in columns (the text's x)
        double right;
    };
    struct Case {
        bool daily;
        const char* form;
        std::vector<Column> wide; // columns whose block totals are wider in this sample
    };
    // The monthly form has two columns with wide totals. The daily-rate form is checked only for
    // words touching its rules.
    const Case cases[] = {
        {false, "VEK100p.ovl", {{"CHIIKI", 40, 48}, {"SYOTOK", 163, 171}}},
        {true, "VEK101p.ovl", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Both forms are printed with pay kind 14. Only the staff group changes, through the daily
        // flag.
        const QString pdf = printAll(14, c.daily);
        ASSERT_FALSE(pdf.isEmpty());
        const auto words = vek::testing::pdfWords(pdf);
        ASSERT_FALSE(words.empty());
        const QStringList onRules = vek::testing::wordsOnRules(
            words,
            vek::testing::rulesOf(programDir.filePath(QStringLiteral("forms/") + QString::fromLatin1(c.form)), true));
        // Only the count and the first ten offending words are reported, to keep the message
        // short.
        EXPECT_TRUE(onRules.isEmpty()) << onRules.size()
                                       << " words on rules, first: " << onRules.mid(0, 10).join(u'\n').toStdString();

        for (const Column& col : c.wide) {
            int wide = 0;
            for (const auto& [block, total] :
                 blockTotals(14, c.daily ? StaffGroup::DailyRate : StaffGroup::Monthly, col.field)) {
                const QString text = grouped(total);
                // Totals of up to eight characters fit their column and are skipped. Only the
                // wider ones are checked and counted.
                if (text.size() <= 8) {
                    continue;
                }
                ++wide;
                const auto found = vek::testing::findWords(words, text);
                ASSERT_FALSE(found.empty()) << col.field << " block " << block << ' ' << text.toStdString();
                for (const auto& word : found) {
                    // The word must start at least 0.4 of a column inside the left edge and end no
                    // more than 0.05 mm past the right edge.
                    EXPECT_GE(word.xMinMm, vek::testing::columnMm(col.left + 0.4)) << text.toStdString();
                    EXPECT_LE(word.xMaxMm, vek::testing::columnMm(col.right) + 0.05) << text.toStdString();
                    // The word must also end within 0.2 of a column of the right edge, which shows
                    // it is right-aligned.
                    EXPECT_GE(word.xMaxMm, vek::testing::columnMm(col.right - 0.2))
                        << "right-aligned " << text.toStdString();
                }
            }
            // Without at least one wide total in the sample, the loop above would prove nothing.
            EXPECT_GT(wide, 0) << col.field << ": the sample gives no wide total";
        }
    }
}

} // namespace
} // namespace vek100
