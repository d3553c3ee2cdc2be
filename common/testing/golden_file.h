#pragma once

// Golden files: what a report or export wrote, compared byte for byte with the
// expected file kept in the tests (a path below the source tree, which the tests
// find through VEK_TEST_SOURCE_DIR). With VEK_WRITE_GOLDEN set, the written file
// is copied there instead, to be checked by hand before it is committed.

#include <QString>

#include <gtest/gtest.h>

namespace vek::testing {

::testing::AssertionResult sameAsGoldenFile(const QString& writtenPath, const QString& goldenPath);

} // namespace vek::testing
