#pragma once

// Golden files: what a report or export wrote, compared byte for byte with the
// expected file kept in the tests (a path below the source tree, which the tests
// find through VEK_TEST_SOURCE_DIR). With VEK_WRITE_GOLDEN set, the written file
// is copied there instead, to be checked by hand before it is committed.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vek::testing {

::testing::AssertionResult sameAsGoldenFile(const QString& writtenPath, const QString& goldenPath);

// The lines of a decoded print command file against a golden text file of
// UTF-8 lines each ending in "\n" (empty lines do not count), goldenPath as
// above. With VEK_WRITE_GOLDEN set, the lines are written there first.
void expectSameLinesAsGoldenFile(const QStringList& lines, const QString& goldenPath);

} // namespace vek::testing
