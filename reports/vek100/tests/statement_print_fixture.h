#pragma once

// The statements printed as the clerk prints them: the window on the sample
// data, in a program folder of its own with the delivered forms (OVL.TMP goes
// there), blocks chosen in the list, F6; the PDF through the print seam.

#include "frm_vek100.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "pdf_readback.h"
#include "pf_key_captions.h"
#include "sample_fixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace vek100 {

class StatementPrintTest : public ::testing::Test {
protected:
    explicit StatementPrintTest(const vek::sample::SampleOptions& options = {}) : data(options) {}

    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(vek::testing::useProgramFolderWithForms(programDir.path()));
    }
    void TearDown() override { vek::paths::setProgramDir({}); }

    // Starts the window for the pay kind, chooses the given rows of the block
    // list (every row when `rows` is empty) and the staff group, presses F6.
    void printBlocks(std::int16_t payKind, bool daily, std::initializer_list<int> rows = {})
    {
        w = std::make_unique<frmVek100>(payKind);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->gnsStart();
        if (rows.size() == 0) {
            for (int row = 0; row < w->lstMain->count(); ++row) {
                w->lstMain->item(row)->setSelected(true);
            }
        }
        for (int row : rows) {
            w->lstMain->item(row)->setSelected(true);
        }
        (daily ? w->optNichigaku : w->optGetugaku)->setChecked(true);
        w->pressKey(vek::PfF6);
    }

    vek::ui::FakeMessageSeam seam;
    vek::testing::SampleFixture data;
    QTemporaryDir programDir;
    vek::testing::PrintToPdf print;
    std::unique_ptr<frmVek100> w;
};

} // namespace vek100
