// The statements printed to PDF through the real print component, over the
// delivered overlay forms, and read back with poppler.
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
using vek::testing::findWord;

// What the data says the statement must show: every staff member's name and
// the net payment totals of each department and block.
struct Expected {
    QStringList names;
    std::map<QString, Amount> departmentNet;
    std::map<int, Amount> blockNet;
};

Expected expectedFor(std::int16_t payKind, StaffGroup group, const QList<int>& blocks)
{
    Expected e;
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    if (db.DAO_DBOpen() != 0) {
        return e;
    }
    vek::clsTbAccess kanri, sykei, syoku;
    for (auto [t, name] : {std::pair{&kanri, "SKKANRI"}, {&sykei, "SKSYKEI"}, {&syoku, "SKSYOKU"}}) {
        t->setTBDatabase(db.DBDatabase());
        t->setTBNameString(QString::fromLatin1(name));
    }
    kanri.DAO_TableOpen(QString(), QString());
    syoku.DAO_TableOpen(QString(), QString());
    const Selection s = statementSelection(payKind, group, kanri.TBRec(QStringLiteral("SYORID")).toAmount(), blocks);
    sykei.DAO_TableOpen(s.criteria, QString(), s.params);
    for (int status = sykei.DAO_RecRead(1); status == 0; status = sykei.DAO_RecRead(2)) {
        syoku.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"),
                          {DbValue::number(sykei.TBRec(QStringLiteral("SYOKCD")).toAmount())});
        e.names << syoku.TBRec(QStringLiteral("SIMKNJ")).toText().left(8).remove(QChar(0x3000));
        const Amount net = sykei.TBRec(QStringLiteral("SASIHK")).toAmount();
        e.departmentNet[sykei.TBRec(QStringLiteral("SYOZOK")).toText()] += net;
        e.blockNet[static_cast<int>(sykei.TBRec(QStringLiteral("SYRFLG")).toInt())] += net;
    }
    return e;
}

QString grouped(Amount a)
{
    return vek::prfNumEdit(a, 20, 0, -1, -1, -1, -1).trimmed();
}

// The words of the PDF run together, blanks dropped (names are split by their
// full-width blank).
QString joinedText(const std::vector<vek::testing::PdfWord>& words)
{
    QString text;
    for (const auto& w : words) {
        text += w.text;
    }
    return text.remove(u' ').remove(QChar(0x3000));
}

using StatementPdf = StatementPrintTest;

TEST_F(StatementPdf, MonthlyStatementHoldsEveryNameAndTotal)
{
    printBlocks(14, false, {0, 2, 3}); // blocks 1, 3 and 4
    ASSERT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    const QString pdf = print.pdfs().front();
    const vek::testing::PdfInfo info = vek::testing::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(info.title, frmVek100::caption());

    const auto words = vek::testing::pdfWords(pdf);
    const QString text = joinedText(words);
    EXPECT_TRUE(text.contains(u"給料及び諸給与支給内訳明細書（月額者）"_qs)); // the form
    EXPECT_TRUE(text.contains(u"令和9年1月分"_qs));
    const Expected e = expectedFor(14, StaffGroup::Monthly, {1, 3, 4});
    ASSERT_EQ(e.names.size(), 16);
    for (const QString& name : e.names) {
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    }
    for (const auto& [department, net] : e.departmentNet) {
        EXPECT_TRUE(findWord(words, grouped(net))) << department.toStdString() << ' ' << grouped(net).toStdString();
    }
    for (const auto& [block, net] : e.blockNet) {
        EXPECT_TRUE(findWord(words, grouped(net))) << block;
    }
    // Block 1 has one department: its net total stands on page 1 at x 191
    // (nominal 196) twice, as the department total on line 8 and as the block
    // total on line 10 (row 2 each).
    const auto totals = vek::testing::findWords(words, grouped(e.blockNet.at(1)), 1);
    ASSERT_EQ(totals.size(), 2u);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_NEAR(totals[i].xMinMm, vek::testing::columnMm(191 + 2), 0.8);
        EXPECT_NEAR(vek::testing::baselineMm(totals[i]), vek::testing::lineMm(i == 0 ? 23.5 : 27.5), 0.8);
    }
}

TEST_F(StatementPdf, DailyRateStatementPrintsOverItsOwnForm)
{
    printBlocks(1, true, {0, 2, 4}); // blocks 1, 3 and 5
    ASSERT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    const auto words = vek::testing::pdfWords(print.pdfs().front());
    const QString text = joinedText(words);
    EXPECT_TRUE(text.contains(u"給料及び諸給与支給内訳明細書（日額者）"_qs));
    const Expected e = expectedFor(1, StaffGroup::DailyRate, {1, 3, 5});
    ASSERT_EQ(e.names.size(), 5);
    for (const QString& name : e.names) {
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    }
    for (const auto& [block, net] : e.blockNet) {
        EXPECT_TRUE(findWord(words, grouped(net))) << block;
    }
}

} // namespace
} // namespace vek100
