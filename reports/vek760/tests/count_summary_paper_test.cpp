// The count summary of a large staff printed over its delivered form and read
// back from the PDF: no printed word touches a rule of the form.
#include "frm_vek760.h"

#include "paper_fixture.h"
#include "window_test_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace vek760 {
namespace {

TEST(CountSummaryPaper, NothingTouchesARule)
{
    vek::testing::PaperFixture paper;
    ASSERT_TRUE(paper.ready());
    auto w = std::make_unique<frmVek760>();
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    vek::testing::pressPfKey(w.get(), 6);
    ASSERT_TRUE(paper.printedOnePdf());
    EXPECT_TRUE(vek::testing::nothingOnFormRules(paper.print.pdfs().first(), QStringLiteral("Vek760p.ovl")));
}

} // namespace
} // namespace vek760
