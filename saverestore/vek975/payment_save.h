#pragma once

// The payment data save: what the medium asks of the clerk, and the writing of
// the payment backup file SKSYKEI.CSV and the block backup file SKBLOCK.CSV to
// the root of a drive (layouts: backup_format.h).
//
// Both files are written completely under temporary names first; only then are
// the medium's other entries removed (when it is overwritten) and the two files
// given their names. A save that fails (a medium too small, pulled or
// write-protected, a database failure, a stored value the restore would not
// take back as it is: backup_value.h) leaves the medium as it was: the older
// backup and every other entry stay. A failure names SKSYKEI.CSV or
// SKBLOCK.CSV, never the temporary name.

#include "backup_format.h"

#include "cp932_text.h"
#include "db_access.h"

#include <QString>

#include <cstdint>

namespace vek975 {

// Free bytes up to which a medium in use is a floppy disk to be overwritten; a
// medium with more free space is added to.
inline constexpr std::int64_t kFloppyFreeBytes = 1457664;

enum class MediumStep {
    NotReady,     // no medium, or not readable
    Write,        // nothing on it: write at once
    AskOverwrite, // in use, floppy sized: ask, then delete everything and write
    AskAdd,       // in use, larger: ask, then write beside the other entries
};

// The step for a disk test result, whether the root holds entries and the free bytes.
MediumStep chooseMediumStep(std::int16_t diskCheck, bool inUse, std::int64_t freeBytes);
// Tests the drive's medium and chooses the step.
MediumStep lookAtMedium(const QString& drive);

// The add question (the overwrite question: vek::overwriteMediumQuestion).
QString addQuestion(const QString& drive);

// How a save ended.
struct SaveResult {
    int status = 0;          // a failing status of the database component, or 0
    vek::TextFileError file; // a file that could not be written
    QString valueFault;      // a stored value the restore would not take back (the message)
    bool ok() const { return status >= 0 && file.ok() && valueFault.isEmpty(); }
};

enum class SaveMode {
    Add,       // the files go beside the other entries (an older backup is replaced)
    Overwrite, // every other entry of the root goes, once both files are complete
};

// Writes both backup files to the drive root from the open database. Nothing is
// put in place, and nothing removed, unless both are complete.
SaveResult saveBackupFiles(vek::clsDbAccess& db, const QString& drive, SaveMode mode = SaveMode::Add);

// Writes the line of every record a backup file carries (in the delivery order
// of the table) to the writer; stops at a value the restore would not take back.
SaveResult writeTableLines(vek::clsDbAccess& db, const vek::saverestore::BackupLayout& layout,
                           vek::Cp932LineWriter& out);

} // namespace vek975
