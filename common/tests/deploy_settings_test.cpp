/*
 * Checks that vek::homePrefectureCode reads KENCD from the SYSTEM section of the INI file named by
 * VEK_DEPLOY_INI. Section and key match in any case, lines may end in CRLF or LF, and 08 reads as
 * 8; a missing file, section or key, or a value that is not a whole number, gives nothing.
 */
#include "deploy_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DeploySettings, HomePrefectureCodeIsAWholeNumberOrNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + QStringLiteral("/deploy.ini");
    // The variable's earlier state is kept so the end of the test can restore it or unset it.
    const bool wasSet = qEnvironmentVariableIsSet("VEK_DEPLOY_INI");
    const QByteArray old = qgetenv("VEK_DEPLOY_INI");
    qputenv("VEK_DEPLOY_INI", QFile::encodeName(ini));
    struct Case {
        const char* text; // file content; null = no file
        std::optional<int> expected;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"[SYSTEM]\r\nKENCD=27\r\n", 27},
        {"[system]\nkencd = 08\n", 8},
        {"[SYSTEM]\nKENCD=\n", std::nullopt},
        {"[SYSTEM]\nKENCD=2x\n", std::nullopt},
        {"[SYSTEM]\nMASTER=abc\n", std::nullopt},
        {"[OTHER]\nKENCD=13\n", std::nullopt},
    };
    for (const Case& c : cases) {
        // Removing the file first keeps a file written by the previous case out of the no-file
        // case.
        QFile::remove(ini);
        if (c.text) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        EXPECT_EQ(vek::homePrefectureCode(), c.expected) << (c.text ? c.text : "(no file)");
    }
    if (wasSet) {
        qputenv("VEK_DEPLOY_INI", old);
    } else {
        qunsetenv("VEK_DEPLOY_INI");
    }
}
