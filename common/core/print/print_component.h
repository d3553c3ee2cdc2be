#pragma once

// The print component a report hands its finished print command file to:
// PrintFIlePath is the folder of OVL.TMP, PrtFile prints it over the named
// overlay form ("" = none). The component in use can be replaced: every
// program's entry routine installs the real one (OverlayPrintComponent of
// common/ui, which renders to PDF and printer); tests install a fake or
// vek::testing::PrintToPdf.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vek {

class PrintComponent {
public:
    virtual ~PrintComponent() = default;
    virtual void setPrintFIlePath(const QString& folder) = 0;
    virtual QString PrintFIlePath() const = 0;
    // The result is the component's own; the reports do not use it.
    virtual std::int16_t PrtFile(const QString& programId, const QString& caption, const QString& overlayFile) = 0;
};

// A new component of the kind in use (one per print run).
std::unique_ptr<PrintComponent> createPrintComponent();

using PrintComponentFactory = std::function<std::unique_ptr<PrintComponent>()>;
// Installs the factory of createPrintComponent(); an empty one restores the stand-in.
void setPrintComponentFactory(PrintComponentFactory factory);

// The call every report makes after a finished print command file: a new
// component, PrintFIlePath := the folder of OVL.TMP (ovlFolder()), PrtFile with the three texts, release.
// Returns the component's result, which the reports do not use.
std::int16_t printOvlFile(const QString& programId, const QString& caption, const QString& overlayFile);

// The component when none was installed (logic tests, tools): leaves the print
// command file where it is and prints nothing.
class KeepFilePrintComponent : public PrintComponent {
public:
    void setPrintFIlePath(const QString& folder) override { folder_ = folder; }
    QString PrintFIlePath() const override { return folder_; }
    std::int16_t PrtFile(const QString& programId, const QString& caption, const QString& overlayFile) override;

private:
    QString folder_;
};

} // namespace vek
