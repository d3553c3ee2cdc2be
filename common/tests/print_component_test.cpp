// The stand-in print component keeps the print file and can be replaced.

#include "app_paths.h"
#include "print_command_file.h"
#include "print_component.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

TEST(PrintComponent, StandInKeepsTheFileAndCanBeReplaced)
{
    // With no factory set, the default component is created; it keeps the folder it is given and
    // answers 0 to PrtFile.
    auto standIn = createPrintComponent();
    standIn->setPrintFIlePath("/some/folder");
    EXPECT_EQ(standIn->PrintFIlePath(), "/some/folder");
    EXPECT_EQ(standIn->PrtFile("VEK100", "caption", "VEK100p.ovl"), 0);

    // Records each call to PrtFile, with the folder set before it, and returns 1.
    struct Recording : PrintComponent {
        QString folder;
        QStringList* calls = nullptr;
        void setPrintFIlePath(const QString& f) override { folder = f; }
        QString PrintFIlePath() const override { return folder; }
        std::int16_t PrtFile(const QString& id, const QString& caption, const QString& overlay) override
        {
            *calls << folder << id << caption << overlay;
            return 1;
        }
    };
    QStringList calls;
    // The factory captures calls by reference, so every component it makes appends to the same
    // list.
    setPrintComponentFactory([&calls] {
        auto r = std::make_unique<Recording>();
        r->calls = &calls;
        return r;
    });
    gPrtPath() = "/prog";
    // printOvlFile hands the current print folder to the component, then passes id, caption and
    // overlay on, and returns PrtFile's result.
    EXPECT_EQ(printOvlFile("Vek915", "職員マスタ", ""), 1);
    EXPECT_EQ(calls, (QStringList{"/prog", "Vek915", "職員マスタ", ""}));
    // Without a folder the file went to the program folder: the component looks there.
    gPrtPath().clear();
    paths::setProgramDir("/program/folder");
    calls.clear();
    printOvlFile("Vek760", "", "Vek760p.ovl");
    // With the print folder empty, the program folder is passed instead.
    EXPECT_EQ(calls.value(0), "/program/folder");
    paths::setProgramDir({});
    // An empty factory restores the default, checked here by its type.
    setPrintComponentFactory({});
    EXPECT_NE(dynamic_cast<KeepFilePrintComponent*>(createPrintComponent().get()), nullptr);
}

} // namespace
