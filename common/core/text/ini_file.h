#pragma once

#include <QString>

#include <optional>

namespace vek {

// Reading and writing INI files with the lookup rules of the original profile
// functions: section and key match without regard to ASCII case, the value is
// what follows the first "=" with blanks trimmed, and a missing file, section or
// key reads as none. A file is read as UTF-8, or as code page 932 when it is not
// valid UTF-8, and written back in the encoding it was read in; lines a write
// does not change keep their bytes. A file larger than 1 MiB is damaged: it
// reads as missing and a write refuses it (CannotWrite), leaving it as it is.
class IniFile {
public:
    // The value, or nothing when the file, section or key is missing.
    static std::optional<QString> read(const QString& path, const QString& section, const QString& key);
    // The value, or the default when it is missing.
    static QString read(const QString& path, const QString& section, const QString& key, const QString& fallback);

    enum class WriteError { None, BadValue, CannotWrite };
    // Sets one key, creating the file, section or key as needed; other lines are
    // kept as they were. Atomic (temporary file, then rename); the file keeps its
    // mode, a new file is readable by its owner only. A section, key or value
    // holding CR, LF or NUL, or a character the file's code page cannot hold, is
    // refused with BadValue and nothing is written.
    static WriteError write(const QString& path, const QString& section, const QString& key, const QString& value);
};

} // namespace vek
