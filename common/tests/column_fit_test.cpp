// Column widths from the bound of a text's width: never narrower than the view
// needs to draw the text whole, in a cell or as a title, in any script.

#include "column_fit.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

TEST(ColumnWidthBound, NeverNarrowerThanTheTextNeedsInACellOrAsATitle)
{
    const QString texts[] = {
        QStringLiteral("長谷川　千代之介左衛門"),     // full-width
        QStringLiteral("ﾊｾｶﾞﾜ ﾁﾖﾉｽｹ"),                // half-width kana with voiced marks
        QStringLiteral("AVAWAV Tokyo-Ward, LTA ffi"), // kerning pairs and ligatures
        QStringLiteral("0001234"),
        QStringLiteral("4:月例給与(追給戻入)"),
        QStringLiteral("Cafe\u0301 na\u0308ive"), // combining marks
        QStringLiteral("𠮷野　太郎"),             // beyond the basic plane: measured whole
    };
    QFont large;
    large.setPointSize(15);
    for (const QFont& font : {QFont(), large}) {
        for (const QString& text : texts) {
            QTableWidget table(1, 1);
            table.setFont(font);
            table.setItem(0, 0, new QTableWidgetItem(text));
            table.setHorizontalHeaderItem(0, new QTableWidgetItem(text));
            vek::ui::ColumnWidthBound bound(table);
            const int width = bound(text);
            EXPECT_GE(width, vek::ui::ColumnTextWidth(table)(text)) << text.toStdString();
            const QAbstractItemView& view = table; // the hint the view gives its column
            EXPECT_GE(width, view.sizeHintForColumn(0)) << text.toStdString();
            EXPECT_GE(width, table.horizontalHeader()->sectionSizeHint(0)) << text.toStdString();
        }
    }
}

} // namespace
