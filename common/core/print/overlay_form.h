#pragma once

// Overlay forms: the printed frame of a report (titles, headings, rules, boxes),
// drawn under every page. A form is a code page 932 text file in the print
// command grammar with VL and BX besides, delivered in the "forms" folder of the
// program folder and found by its bare name without regard to case.

#include "print_page_layout.h"

#include <QString>

namespace vek {

struct FormLookup {
    enum class Result { Found, NoForm, Missing, Refused };
    Result result = Result::NoForm;
    QString path; // Found: the file
};

// The folder the forms are delivered in: <program folder>/forms.
QString overlayFormDir();
// Finds the form of a bare name in the folder: "" is no form; a name holding a
// path separator or ".." is refused.
FormLookup findOverlayForm(const QString& formDir, const QString& name);

// The form's drawing, laid out with its own pitch (the settings' pitch replaces
// it as it does for the print file). A form has one page: PE is ignored.
struct LoadedForm {
    LaidPage page;
    PrintFileError error;
    bool ok() const { return error.ok(); }
};
LoadedForm loadOverlayForm(const QString& path, const PrintOverrides& overrides = {});

} // namespace vek
