// The count summary of a large staff printed over its delivered form and read
// back from the PDF: no printed word touches a rule of the form.
#include "frm_vek760.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "sample_fixture.h"
#include "window_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vek760 {
namespace {

TEST(CountSummaryPaper, NothingTouchesARule)
{
    vek::sample::SampleOptions options;
    options.staffCount = 5000;
    vek::testing::SampleFixture data(options);
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    QTemporaryDir out;
    vek::ScopedModuleState state;
    vek::ui::FakeMessageSeam seam;
    vek::paths::setProgramDir(out.path());
    ASSERT_TRUE(QDir().mkpath(out.filePath(QStringLiteral("forms"))));
    const QString form = vek::testing::deliveredForm(QStringLiteral("Vek760p.ovl"));
    ASSERT_FALSE(form.isEmpty());
    ASSERT_TRUE(QFile::copy(form, out.filePath(QStringLiteral("forms/Vek760p.ovl"))));

    vek::testing::PrintToPdf print;
    auto w = std::make_unique<frmVek760>();
    ASSERT_TRUE(vek::testing::showActive(w.get()));
    w->gnsStart();
    vek::testing::pressPfKey(w.get(), 6);
    vek::paths::setProgramDir(QString());
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'\n').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);

    const auto words = vek::testing::pdfWords(print.pdfs().first());
    ASSERT_FALSE(words.empty());
    const QStringList onRules = vek::testing::wordsOnRules(words, vek::testing::rulesOf(form, true));
    EXPECT_TRUE(onRules.isEmpty()) << onRules.size() << " words on rules, first: "
                                   << onRules.mid(0, 10).join(u'\n').toStdString();
}

} // namespace
} // namespace vek760
