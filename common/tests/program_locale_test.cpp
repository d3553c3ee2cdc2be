// The locale a program runs with, whatever the desktop's language: Qt's own file
// dialog lists sizes and dates in Japanese, the C library reads numbers with "."
// and keeps the desktop's other settings, and the programs started from here get
// the desktop's environment as it was.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Desktop {
    const char* what;
    QStringList variables;    // NAME=value, the locale settings a desktop session gives
    std::string characterSet; // the C library's LC_CTYPE afterwards; empty: not checked
};

// The probe's report lines (see program_locale_probe.cpp) under the desktop's settings.
std::vector<std::string> reportUnder(const Desktop& desktop)
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys()) {
        if (name.startsWith(u"LC_") || name == u"LANG" || name == u"LANGUAGE") {
            env.remove(name);
        }
    }
    for (const QString& variable : desktop.variables) {
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(VEK_LOCALE_PROBE), {QStringLiteral("/X")});
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    std::vector<std::string> said;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            said.push_back(line.toStdString());
        }
    }
    return said;
}

std::string orUnset(const QStringList& variables, const QString& name)
{
    for (const QString& variable : variables) {
        if (variable.section(u'=', 0, 0) == name) {
            return variable.section(u'=', 1).toStdString();
        }
    }
    return "(unset)";
}

} // namespace

TEST(ProgramLocale, FileDialogJapaneseAndNumbersPlainWhateverTheDesktop)
{
    const Desktop desktops[] = {
        {"a desktop in the C language", {QStringLiteral("LANG=C.UTF-8")}, "C.UTF-8"},
        {"English dates and language list",
         {QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_TIME=en_GB.UTF-8"),
          QStringLiteral("LC_NUMERIC=en_US.UTF-8"), QStringLiteral("LANGUAGE=en_US:en")},
         ""},
        {"LC_ALL over everything", {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("LANGUAGE=en")}, "C.UTF-8"},
    };
    for (const Desktop& desktop : desktops) {
        SCOPED_TRACE(desktop.what);
        const std::vector<std::string> said = reportUnder(desktop);
        ASSERT_EQ(said.size(), 6u);
        EXPECT_EQ(said[0], "3 バイト") << "the file dialog's size";
        EXPECT_EQ(said[1], "2026/12/15 9:05") << "the file dialog's date";
        EXPECT_EQ(said[2], "C") << "the C library's numbers (strtod, printf)";
        if (!desktop.characterSet.empty()) {
            EXPECT_EQ(said[3], desktop.characterSet) << "the desktop's character set stays";
        }
        EXPECT_EQ(said[4], orUnset(desktop.variables, QStringLiteral("LC_ALL")));
        EXPECT_EQ(said[5], orUnset(desktop.variables, QStringLiteral("LANGUAGE")));
    }
}
