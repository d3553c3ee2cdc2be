// The resident tax summary of a large staff printed over its delivered form and
// read back from the PDF: no printed word touches a rule of the form, and the
// date of the header stays inside the table's right edge.
#include "frm_vek950.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "sample_fixture.h"
#include "window_test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vek950 {
namespace {

TEST(ResidentTaxPaper, NothingTouchesARule)
{
    vek::sample::SampleOptions options;
    options.staffCount = 5000;
    vek::testing::SampleFixture data(options);
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    QTemporaryDir out;
    vek::ScopedModuleState state;
    state.state().prtPath = out.path();
    vek::ui::FakeMessageSeam seam;

    vek::testing::PrintToPdf print;
    vek::paths::setProgramDir(qEnvironmentVariable("VEK_TEST_PROGRAM_DIR")); // the delivered forms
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
    vek::paths::setProgramDir({});
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);

    const auto words = vek::testing::pdfWords(print.pdfs().first());
    ASSERT_FALSE(words.empty());
    const auto rules = vek::testing::rulesOf(vek::testing::deliveredForm(QStringLiteral("VEK950p.OVL")), true);
    ASSERT_FALSE(rules.empty());
    const QStringList onRules = vek::testing::wordsOnRules(words, rules);
    EXPECT_TRUE(onRules.isEmpty()) << onRules.size() << " words on rules, first: "
                                   << onRules.mid(0, 10).join(u'\n').toStdString();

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
