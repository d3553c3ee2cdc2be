// Qt's own texts and formats in Japanese, whatever the desktop's language.

#include "qt_translation.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

using namespace vek::ui;

TEST(QtTranslation, TheStartStepMakesJapaneseTheDefaultLocaleAndTranslatesTheFileDialog)
{
    // The desktop's language as a clerk's machine may have it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(installQtTranslation()) << "Qt's Japanese translation (qtbase_ja) is not installed";
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().territory(), QLocale::Japan);
    EXPECT_EQ(QLocale().toString(QDate(2027, 1, 5), QLocale::ShortFormat), QStringLiteral("2027/01/05"));
    // The file dialog's type texts, which Qt's translation lacks.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("フォルダー"));
}
