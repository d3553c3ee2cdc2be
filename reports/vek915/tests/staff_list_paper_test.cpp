// The staff master list of a large staff printed and read back from the PDF:
// a name or kana longer than its cell stays whole and left of the next column,
// and no printed word touches a rule of the list.
#include "frm_vek915.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "sample_fixture.h"
#include "window_test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vek915 {
namespace {

using vek::testing::columnMm;
using vek::testing::lineMm;

vek::sample::SampleOptions largeSample()
{
    vek::sample::SampleOptions options;
    options.staffCount = 5000;
    return options;
}

class StaffListPaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        vek::paths::setProgramDir(out.path());
    }
    void TearDown() override { vek::paths::setProgramDir(QString()); }

    vek::testing::SampleFixture data{largeSample()};
    QTemporaryDir out;
    vek::ScopedModuleState state;
    vek::ui::FakeMessageSeam seam;
    std::unique_ptr<frmVek915> w;
};

TEST_F(StaffListPaper, LongNamesStayInTheirCellsAndNothingTouchesARule)
{
    const QString name = QStringLiteral("長谷川之宮　左右衛門太郎"); // 24 columns in a cell of 16
    const QString kana = QStringLiteral("ﾊｾｶﾞﾜﾉﾐﾔ ｻｴﾓﾝﾀﾛｳﾉｽｹ");      // 20 columns in a cell of 16
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKSYOKU SET SIMKNJ = '%1', SIMKNA = '%2' WHERE SYOKCD = 1000001").arg(name, kana)));

    vek::testing::PrintToPdf print;
    w = std::make_unique<frmVek915>();
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    vek::testing::pressPfKey(w.get(), 6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'\n').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    const auto words = vek::testing::pdfWords(print.pdfs().first());
    ASSERT_FALSE(words.empty());

    // The first member's line (page 1, line 8): the name's words between x 24
    // and the kana column at x 41, the kana's before the job type at x 58.
    struct Cell {
        QString text;
        double left;
        double next; // the next column's x
    };
    for (const Cell& cell : {Cell{name, 24, 41}, Cell{kana, 41, 58}}) {
        QString seen;
        for (const auto& word : words) {
            const bool onLine = word.page == 1 && std::abs(vek::testing::baselineMm(word) - lineMm(8)) < 0.5;
            if (onLine && word.xMinMm >= columnMm(cell.left) - 0.1 && word.xMinMm < columnMm(cell.next) - 0.1) {
                seen += word.text;
                EXPECT_LT(word.xMaxMm, columnMm(cell.next - 1) + 0.05)
                    << word.text.toStdString() << " from " << word.xMinMm;
            }
        }
        EXPECT_EQ(seen.remove(u' ').remove(QChar(0x3000)), QString(cell.text).remove(u' ').remove(QChar(0x3000)));
    }

    const QString ovl = vek::paths::withSlash(out.path()) + QStringLiteral("OVL.TMP");
    const auto rules = vek::testing::rulesOf(ovl, false);
    ASSERT_FALSE(rules.empty());
    const QStringList onRules = vek::testing::wordsOnRules(words, rules);
    EXPECT_TRUE(onRules.isEmpty()) << onRules.size()
                                   << " words on rules, first: " << onRules.mid(0, 10).join(u'\n').toStdString();
}

} // namespace
} // namespace vek915
