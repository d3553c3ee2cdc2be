// The code lists: key from item data, choices by code and type-ahead.

#include "code_combo_box.h"
#include "fake_message_seam.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

TEST(CodeComboBox, KeyFromItemDataAndChoicesFromTheProgramRunTheUsersHandler)
{
    FakeMessageSeam fake;
    CodeComboBox list;
    list.addCodeItem("E4001", "第一小学校", 4001);
    list.addCodeItem("E5002", "第二中学校", 5002);
    list.setCurrentIndex(-1);
    std::vector<int> handled;
    QObject::connect(&list, &QComboBox::activated, [&](int index) { handled.push_back(index); });

    EXPECT_FALSE(list.currentCode());
    EXPECT_EQ(list.itemText(1), QString("E5002:第二中学校"));
    EXPECT_TRUE(list.chooseCode(5002));
    EXPECT_EQ(list.currentCode(), 5002);
    EXPECT_FALSE(list.chooseCode(9999));
    EXPECT_EQ(list.currentIndex(), 1) << "a code in no item leaves the list as it was";
    EXPECT_EQ(handled, std::vector<int>{1});

    // Type-ahead by code, with or without the leading letter.
    QTest::keyClicks(&list, "4001");
    EXPECT_EQ(list.currentCode(), 4001);
    EXPECT_EQ(list.typeAhead("e50"), 1);
    EXPECT_EQ(handled.back(), 1) << "type-ahead runs the handler of a choice";
}

} // namespace
