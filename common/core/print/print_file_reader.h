#pragma once

// Reading the print command file OVL.TMP and the overlay forms, one command at a
// time (a file of thousands of pages is never held whole).
//
// Every line is a two-letter code, a blank and the code's fields. Numbers are
// written with a fixed count of digits (leading zeros added); a value that needs
// more digits takes more, and a negative value has "-" in front of its digits.
// Positions and lengths are written in tenths and come back here as columns and
// lines (0123 -> 12.3).
//
//   ST a(3) b(3)                       paper
//   CR a(2) b(2) font(1)               characters and lines per inch
//   TE x(4t) y(4t) font(1) pattern(1) hsize(3) vsize(3) text
//   HL a(4t) b(4t) c(4t) d(2) e(1) f g h i(4t each)
//                                      rule from column a to a + c on line b
//   PE                                 end of a page
//   ED                                 end of the file
// Overlay forms add:
//   VL a(4t) b(4t) c(4t) d(2) e(1)    rule on column a from line b to b + c
//   BX a(4t) b(4t) c(4t) d(4t) e(2) f(1)
//                                      box from column a, line b, c columns wide,
//                                      d lines high
// d of HL and VL and e of BX is the thickness in tenths of a millimetre (0 = the
// thinnest line); the next field is the line style (0 solid, 1 dashed, 2 dotted).
// A rule or box line may stop after its thickness; the fields left out are 0.

#include "cp932_text.h"

#include <QString>

#include <array>
#include <optional>

namespace vek {

enum class PrintOp { ST, CR, TE, HL, VL, BX, PE, ED };

struct PrintCommand {
    PrintOp op = PrintOp::PE;
    int line = 0;              // line of the file (1-based)
    std::array<double, 9> v{}; // the fields in order; tenths already divided by 10
    QString text;              // TE only
};

struct PrintFileError {
    enum class Kind {
        None,
        File,           // missing, unreadable, or not code page 932 (see file)
        NoStart,        // the first command is not ST
        UnknownCommand, // a code the grammar does not have
        BadFields,      // the fields of a known code cannot be read
        NoEnd,          // the file stops without ED
    };
    Kind kind = Kind::None;
    int line = 0;
    QString path;
    QString lineText; // the offending line (shortened)
    TextFileError file;

    bool ok() const { return kind == Kind::None; }
    // One paragraph of Japanese for a message box.
    QString text() const;
};

class PrintFileReader {
public:
    enum class Grammar {
        PrintFile, // OVL.TMP: ST first, ED last
        Form,      // overlay form: VL and BX too; ST and ED optional
    };

    PrintFileReader(QString path, Grammar grammar);

    bool open();
    // The next command; nothing at ED, at the end of a form, or on an error.
    std::optional<PrintCommand> next();
    const PrintFileError& error() const { return error_; }

    // Reads the fields of one line (without its two-letter code and blank) for the
    // code; the pitch bounds the positions a text can have. Exposed for tests.
    static std::optional<PrintCommand> parseLine(const QString& line, Grammar grammar, double cpi, double lpi,
                                                 bool* unknownCode);

private:
    std::optional<PrintCommand> fail(PrintFileError::Kind kind, int line, const QString& text);

    QString path_;
    Grammar grammar_;
    Cp932LineReader reader_;
    PrintFileError error_;
    bool started_ = false;
    bool ended_ = false;
    double cpi_ = 15;
    double lpi_ = 6;
};

} // namespace vek
