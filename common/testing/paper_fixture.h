#pragma once

// A report printed on the larger sample and read back from its PDF: the data of
// 5,000 staff, a program folder of its own holding the delivered forms (OVL.TMP
// goes there), a fresh module state, the fake message seam and the print
// component writing PDF files. The program folder is given back at the end.

#include "fake_message_seam.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "sample_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek::testing {

class PaperFixture {
public:
    PaperFixture();
    ~PaperFixture();
    PaperFixture(const PaperFixture&) = delete;
    PaperFixture& operator=(const PaperFixture&) = delete;

    // The set-up held: data made, forms copied.
    ::testing::AssertionResult ready() const;
    // The one PDF printed, with no message shown on the way.
    ::testing::AssertionResult printedOnePdf() const;

    SampleFixture data;
    QTemporaryDir programDir;
    vek::ScopedModuleState state;
    vek::ui::FakeMessageSeam seam;
    PrintToPdf print;

private:
    bool formsCopied_ = false;
};

// No word of the PDF touches a rule of the delivered form (its file name in
// the forms folder, e.g. "Vek510p.Ovl").
::testing::AssertionResult nothingOnFormRules(const QString& pdf, const QString& formName);

} // namespace vek::testing
