/*
 * Keeps one process-wide factory for print components and falls back to KeepFilePrintComponent
 * while none is installed. printOvlFile builds a fresh component per call, points it at
 * ovlFolder() and prints.
 */
#include "print_component.h"

#include "print_command_file.h"

namespace vek {
namespace {

PrintComponentFactory& factory()
{
    static PrintComponentFactory installed;
    return installed;
}

} // namespace

std::unique_ptr<PrintComponent> createPrintComponent()
{
    // An empty std::function tests false, so installing an empty factory brings the fallback back.
    if (factory()) {
        return factory()();
    }
    return std::make_unique<KeepFilePrintComponent>();
}

void setPrintComponentFactory(PrintComponentFactory f)
{
    factory() = std::move(f);
}

std::int16_t printOvlFile(const QString& programId, const QString& caption, const QString& overlayFile)
{
    const std::unique_ptr<PrintComponent> component = createPrintComponent();
    component->setPrintFIlePath(ovlFolder());
    return component->PrtFile(programId, caption, overlayFile);
}

std::int16_t KeepFilePrintComponent::PrtFile(const QString&, const QString&, const QString&)
{
    return 0;
}

} // namespace vek
