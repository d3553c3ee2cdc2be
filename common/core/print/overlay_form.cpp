/*
 * Finds an overlay form by bare name in the forms folder and lays it out as a single page.
 * findOverlayForm refuses path-like names before any lookup, and loadOverlayForm streams the
 * reader's commands into a PrintLayout.
 */
#include "overlay_form.h"

#include "app_paths.h"

namespace vek {

QString overlayFormDir()
{
    return paths::withSlash(paths::programDir()) + QStringLiteral("forms");
}

FormLookup findOverlayForm(const QString& formDir, const QString& name)
{
    FormLookup lookup;
    if (name.trimmed().isEmpty()) {
        return lookup;
    }
    // A separator, "..", or a NUL could lead outside formDir, so such a name is refused before the
    // file search.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")) || name.contains(QChar(0))) {
        lookup.result = FormLookup::Result::Refused;
        return lookup;
    }
    lookup.path = paths::findCaseBlind(formDir, name);
    lookup.result = lookup.path.isEmpty() ? FormLookup::Result::Missing : FormLookup::Result::Found;
    return lookup;
}

LoadedForm loadOverlayForm(const QString& path, const PrintOverrides& overrides)
{
    LoadedForm form;
    PrintFileReader reader(path, PrintFileReader::Grammar::Form);
    PrintLayout layout(overrides);
    if (!reader.open()) {
        form.error = reader.error();
        return form;
    }
    while (const auto cmd = reader.next()) {
        if (cmd->op == PrintOp::PE || cmd->op == PrintOp::ED) {
            continue;
        }
        layout.take(*cmd);
    }
    // next() returns nothing both at the end and on failure, so the error is read only after the
    // loop.
    form.error = reader.error();
    form.page = layout.takeRest();
    return form;
}

} // namespace vek
