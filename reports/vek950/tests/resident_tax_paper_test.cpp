// The resident tax summary of a large staff printed over its delivered form and
// read back from the PDF: no printed word touches a rule of the form, and the
// date of the header stays inside the table's right edge.
#include "frm_vek950.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "paper_fixture.h"
#include "pdf_readback.h"
#include "window_test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vek950 {
namespace {

TEST(ResidentTaxPaper, NothingTouchesARule)
{
    vek::testing::PaperFixture paper;
    ASSERT_TRUE(paper.ready());
    auto w = std::make_unique<frmVek950>([] { return QDate(2027, 2, 10); });
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    for (int i = 1; i <= 8; ++i) {
        w->chkZaimu[i]->setChecked(i <= 7);
    }
    for (int g = 0; g < 3; ++g) {
        w->chkGakkou[g]->setChecked(true);
    }
    vek::testing::pressPfKey(w.get(), 6);
    ASSERT_TRUE(paper.printedOnePdf());
    const QString pdf = paper.print.pdfs().first();
    EXPECT_TRUE(vek::testing::nothingOnFormRules(pdf, QStringLiteral("VEK950p.OVL")));

    const auto words = vek::testing::pdfWords(pdf);
    const auto rules = vek::testing::rulesOf(vek::testing::deliveredForm(QStringLiteral("VEK950p.OVL")), true);
    // The creation date ends left of the table's right edge.
    double tableRight = 0;
    for (const auto& r : rules) {
        tableRight = std::max({tableRight, r.x1Mm, r.x2Mm});
    }
    const auto date = vek::testing::findWords(words, QStringLiteral("作成日"));
    ASSERT_FALSE(date.empty());
    for (const auto& word : words) {
        if (word.page == 1 && std::abs(word.yMaxMm - date.front().yMaxMm) < 0.5 && word.xMinMm >= date.front().xMinMm) {
            EXPECT_LT(word.xMaxMm, tableRight - 0.2) << word.text.toStdString();
        }
    }
    vek::ovlAbandon();
}

} // namespace
} // namespace vek950
