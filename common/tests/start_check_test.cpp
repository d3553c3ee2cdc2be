// The command line decides whether a program ends silently and how its backdrop is drawn.

#include "start_check.h"

#include <gtest/gtest.h>

using namespace vek;

TEST(StartCheck, CommandLineDecidesEndAndBackdrop)
{
    struct Case {
        QStringList args;
        int option;
        bool end;
        bool shrink;
    };
    const Case cases[] = {
        {{}, 0, true, false},
        {{"   ", ""}, 0, true, false}, // blanks only
        {{}, 1, false, false},         // the backdrop option allows a blank line
        {{"/X"}, 0, false, false},
        {{"a", "b@"}, 0, false, true},
        {{"a", "@", "  "}, 0, false, true}, // trailing blanks after "@"
        {{"@a"}, 0, false, false},          // "@" elsewhere has no effect
        {{"/X", "@x", "y"}, 0, false, false},
    };
    for (const Case& c : cases) {
        const QString line = start::commandLineText(c.args);
        const auto check = start::checkCommandLine(line, c.option);
        EXPECT_EQ(check.endSilently, c.end) << c.args.join('|').toStdString();
        EXPECT_EQ(check.shrinkBackdrop, c.shrink) << c.args.join('|').toStdString();
    }
    EXPECT_EQ(start::commandLineText({"  a", "b  "}), QString("a b"));
}
