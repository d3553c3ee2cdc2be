// The print settings: folder, action and the programs' own sections.

#include "app_paths.h"
#include "ini_file.h"
#include "print_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

// Points the settings lookup at a fresh temporary folder through VEK_INI_DIR, so each test starts
// with no VEK.INI. It also clears VEK_PRINT_ACTION, so a value from outside cannot decide the
// action.
class PrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VEK_INI_DIR", QFile::encodeName(dir.path()));
        qunsetenv("VEK_PRINT_ACTION");
    }
    void TearDown() override { qunsetenv("VEK_INI_DIR"); }
    // Writes one key into the VEK.INI that paths::settingsIni resolves under the temporary folder.
    // Section and key go in exactly as given, so a test can write them in any case.
    void set(const char* section, const char* key, const char* value)
    {
        IniFile::write(paths::settingsIni("VEK.INI"), section, key, QString::fromUtf8(value));
    }
    QTemporaryDir dir;
};

TEST_F(PrintSettingsTest, FolderActionAndProgramSections)
{
    // With no settings file written yet, the folder ends in "/vek-print" and the action is Open.
    PrintOutput out = readPrintOutput();
    EXPECT_TRUE(out.folder.endsWith("/vek-print"));
    EXPECT_EQ(out.action, PrintAction::Open);

    set("PRINT", "FOLDER", "/srv/print");
    set("print", "action", "Print");
    // The section is written as "PRINT" and the key as "action", and both are still read, so
    // section and key names match without regard to case.
    out = readPrintOutput();
    EXPECT_EQ(out.folder, "/srv/print");
    EXPECT_EQ(out.action, PrintAction::Print);
    // The environment variable outranks the Print written in the file, and its lower-case "none"
    // still gives None.
    qputenv("VEK_PRINT_ACTION", "none");
    EXPECT_EQ(readPrintOutput().action, PrintAction::None);
    qunsetenv("VEK_PRINT_ACTION");

    set("PRINT.Vek.Dat", "PAPER", "b4");
    set("PRINT.Vek.Dat", "ORIENTATION", "landscape");
    set("PRINT.Vek.Dat", "CPI", "16.5");
    set("PRINT.Vek.Dat", "LPI", "0");
    set("PRINT.Vek.Dat", "OFFSETX", "-1.2");
    // Collects the program section's keys that readPrintOverrides sets aside; one entry is
    // expected, matching the LPI of 0 that is left unset.
    QStringList ignored;
    // "VEK.DAT" finds the section written as "PRINT.Vek.Dat", and the paper "b4" comes back
    // upper-cased as "B4".
    const PrintOverrides o = readPrintOverrides("VEK.DAT", &ignored);
    EXPECT_EQ(o.paper, "B4");
    EXPECT_EQ(o.landscape, true);
    EXPECT_EQ(o.cpi, 16.5);
    EXPECT_FALSE(o.lpi); // 0 lines per inch cannot be used
    EXPECT_EQ(o.offsetXMm, -1.2);
    EXPECT_FALSE(o.offsetYMm);
    EXPECT_EQ(ignored.size(), 1);
    // A program with no section of its own gets no CPI override.
    EXPECT_FALSE(readPrintOverrides("VEK100").cpi);

    const QDateTime when(QDate(2026, 12, 14), QTime(19, 5, 1));
    EXPECT_EQ(pdfFileName("VEK100", when), "VEK100_20261214_190501.pdf");
    EXPECT_EQ(pdfFileName("Vek.Dat", when), "Vek.Dat_20261214_190501.pdf");
    // The slash and the space each become "_" and "print" is put in front, so "../x y" gives
    // "print.._x_y".
    EXPECT_EQ(pdfFileName("../x y", when), "print.._x_y_20261214_190501.pdf");
}

} // namespace
