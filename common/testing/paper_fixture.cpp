/*
 * Builds the set-up for a report printed on the large sample and read back from its PDF. The
 * members come up in declaration order: the sample data, a temporary program folder, the module
 * state, the fake message seam and the PDF print component. The constructor then copies the
 * delivered forms into that folder and points the module state's print path at it. ready() and
 * printedOnePdf() turn set-up and print outcomes into assertion results that carry their reason.
 * nothingOnFormRules checks a PDF's words against the rules of a delivered form.
 */
#include "paper_fixture.h"

#include "app_paths.h"

namespace vek::testing {

namespace {

vek::sample::SampleOptions largeSample()
{
    vek::sample::SampleOptions options;
    options.staffCount = 5000;
    return options;
}

} // namespace

PaperFixture::PaperFixture() : data(largeSample())
{
    // && short-circuits, so when the temporary folder could not be made, no forms are copied, the
    // program folder is left as it was, and ready() fails.
    formsCopied_ = programDir.isValid() && useProgramFolderWithForms(programDir.path());
    state.state().prtPath = programDir.path();
}

PaperFixture::~PaperFixture()
{
    // The destructor body runs before the members are destroyed, so the program folder is reset
    // while the temporary folder still exists.
    vek::paths::setProgramDir({});
}

::testing::AssertionResult PaperFixture::ready() const
{
    // The data error is checked first, so it is the one reported when both steps failed.
    if (!data.ok()) {
        return ::testing::AssertionFailure() << data.error().toStdString();
    }
    if (!formsCopied_) {
        return ::testing::AssertionFailure() << "the delivered forms could not be copied";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PaperFixture::printedOnePdf() const
{
    // Any message shown fails the check, with every text joined by '|'.
    if (!seam.shown.empty()) {
        return ::testing::AssertionFailure() << "messages: " << seam.texts().join(u'|').toStdString();
    }
    if (print.pdfs().size() != 1) {
        return ::testing::AssertionFailure() << print.pdfs().size() << " PDF files printed";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult nothingOnFormRules(const QString& pdf, const QString& formName)
{
    const auto words = pdfWords(pdf);
    // Empty words or rules fail explicitly: wordsOnRules would return an empty list for them, and
    // the check would pass.
    if (words.empty()) {
        return ::testing::AssertionFailure() << "no words read from " << pdf.toStdString();
    }
    const auto rules = rulesOf(deliveredForm(formName), true);
    if (rules.empty()) {
        return ::testing::AssertionFailure() << "no rules read from the form " << formName.toStdString();
    }
    const QStringList onRules = wordsOnRules(words, rules);
    if (!onRules.isEmpty()) {
        return ::testing::AssertionFailure()
            << onRules.size() << " words on rules, first: " << onRules.mid(0, 10).join(u'\n').toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vek::testing
