#pragma once

// A temporary sample data set for tests: a DbFixture whose database pair holds
// the fictitious sample data (staff, departments, payment records, ...), plus a
// folder standing for a removable medium with the files other systems deliver.
// For the fixture's life VEK_INI_DIR points at its settings folder,
// VEK_MEDIA_ROOTS lists the medium folder only, and VEK_DEPLOY_INI names the
// sample's deploy.ini (home prefecture, master password); all three are restored
// afterwards. The data of one set of options is made once per test process and
// copied for each fixture, so a fixture costs a few file copies.
//
//   vek::testing::SampleFixture data;       // ASSERT_TRUE(data.ok()) << data.error();
//   data.facts().processingMonth            // 202701
//   data.mediaDir() + "/GKSYKEI.csv"

#include "db_fixture.h"
#include "sample_data.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vek::testing {

class SampleFixture : public DbFixture {
public:
    explicit SampleFixture(const sample::SampleOptions& options = {});
    ~SampleFixture();

    bool ok() const { return DbFixture::ok() && error_.isEmpty(); }
    QString error() const { return error_.isEmpty() ? DbFixture::error() : error_; }

    QString mediaDir() const { return root() + QStringLiteral("/media"); }
    QString deployIniPath() const { return root() + QStringLiteral("/deploy.ini"); }
    const sample::SampleFacts& facts() const { return facts_; }
    const sample::SampleOptions& options() const { return options_; }

private:
    sample::SampleOptions options_;
    sample::SampleFacts facts_;
    QString error_;
    std::optional<QByteArray> oldMediaRoots_;
    std::optional<QByteArray> oldDeployIni_;
};

} // namespace vek::testing
