// The roster of a large staff printed over its delivered form and read back
// from the PDF: no printed word touches a rule of the form.
#include "frm_vek515.h"

#include "amount.h"
#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "sample_fixture.h"
#include "window_test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vek515 {
namespace {

TEST(RosterPaper, NothingTouchesARule)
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
    auto w = std::make_unique<frmVek515>([] { return QDate(2027, 3, 5); });
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    w->da1Date->SetValue(vek::Amount::fromInt(202703));
    w->OptFlgHoken[2]->setChecked(true);
    w->OptFlgKubun[2]->setChecked(true);
    vek::testing::pressPfKey(w.get(), 6);
    vek::paths::setProgramDir({});
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);

    const auto words = vek::testing::pdfWords(print.pdfs().first());
    ASSERT_FALSE(words.empty());
    const auto rules = vek::testing::rulesOf(vek::testing::deliveredForm(QStringLiteral("Vek510p.Ovl")), true);
    ASSERT_FALSE(rules.empty());
    const QStringList onRules = vek::testing::wordsOnRules(words, rules);
    EXPECT_TRUE(onRules.isEmpty()) << onRules.size() << " words on rules, first: "
                                   << onRules.mid(0, 10).join(u'\n').toStdString();
    vek::ovlAbandon();
}

} // namespace
} // namespace vek515
