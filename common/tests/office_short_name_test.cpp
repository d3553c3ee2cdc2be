/*
 * Turns an office name into a short form; the cases show trimming, centring a single character
 * between full-width spaces, splitting two characters with one, keeping three, cutting longer
 * names to their first two, and blank input giving one full-width space.
 */
#include "office_short_name.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(OfficeShortNameTest, EveryNameBecomesThreeCharacters)
{
    const struct {
        const char16_t* name;
        const char16_t* shortName;
    } cases[] = {
        {u"北", u"　北　"},       {u"北部", u"北　部"}, {u"北部局", u"北部局"}, {u"北部事務所", u"北　部"},
        {u"  南部  ", u"南　部"}, {u"", u"　"},         {u"   ", u"　"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(financeOfficeShortName(QString::fromUtf16(c.name)), QString::fromUtf16(c.shortName))
            << QString::fromUtf16(c.name).toStdString();
    }
}

} // namespace
} // namespace vek
