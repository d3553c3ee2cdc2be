// The roster of a large staff printed over its delivered form and read back
// from the PDF: no printed word touches a rule of the form.
#include "frm_vek515.h"

#include "amount.h"
#include "paper_fixture.h"
#include "window_test_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace vek515 {
namespace {

TEST(RosterPaper, NothingTouchesARule)
{
    vek::testing::PaperFixture paper;
    ASSERT_TRUE(paper.ready());
    auto w = std::make_unique<frmVek515>([] { return QDate(2027, 3, 5); });
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    w->da1Date->SetValue(vek::Amount::fromInt(202703));
    w->OptFlgHoken[2]->setChecked(true);
    w->OptFlgKubun[2]->setChecked(true);
    vek::testing::pressPfKey(w.get(), 6);
    ASSERT_TRUE(paper.printedOnePdf());
    EXPECT_TRUE(vek::testing::nothingOnFormRules(paper.print.pdfs().first(), QStringLiteral("Vek510p.Ovl")));
}

} // namespace
} // namespace vek515
