#include "menu_file.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "message.h"

#include <optional>

namespace vek::menu {
namespace {

// Columns of a line, 1-based and inclusive, as the file has always had them.
struct Columns {
    int first;
    int last;
};
constexpr Columns kTitleCols{7, 42};
constexpr Columns kCaption1Cols{7, 24};
constexpr Columns kCaption2Cols{25, 42};
constexpr Columns kCommandCols{44, 67};
constexpr Columns kFlagCols{69, 69};
constexpr Columns kIconCols{71, 71};

// The bytes of the columns; a line shorter than the range gives what it has.
QByteArray cut(const QByteArray& line, Columns cols)
{
    const qsizetype from = cols.first - 1;
    if (line.size() <= from) {
        return {};
    }
    return line.mid(from, cols.last - cols.first + 1);
}

QString trimLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    return text.mid(i);
}

// Reads the fields of one line; fails when a field is no valid code page 932.
class LineReader {
public:
    bool ok = true;

    QString field(const QByteArray& line, Columns cols)
    {
        std::optional<QString> text = cp932::decode(cut(line, cols));
        if (!text) {
            ok = false;
            return {};
        }
        return *text;
    }
};

int iconNumber(const QString& text)
{
    // One byte: a digit 0 to 4 selects the picture, anything else gives 0.
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'4') {
        return text.at(0).unicode() - u'0';
    }
    return 0;
}

} // namespace

QString menuFileName()
{
    return QStringLiteral("ACTMNUD.") + QStringLiteral("001");
}

QString menuFilePath(const QString& programDir)
{
    const QString found = paths::findCaseBlind(programDir, menuFileName());
    return found.isEmpty() ? paths::withSlash(programDir) + menuFileName() : found;
}

QString groupCaption(const QString& name, int group)
{
    const QChar fullWidthDigit(char16_t(u'０' + group));
    return name + u'\n' + QStringLiteral("(Ｆ") + fullWidthDigit + u')';
}

MenuFileResult parseMenuLines(const QList<QByteArray>& lines)
{
    MenuFileResult result;
    if (lines.size() < kMenuFileLines) {
        result.error = MenuFileError::TooShort;
        return result;
    }
    MenuDefinition& menu = result.menu;
    int lineNo = 0;
    auto fail = [&result, &lineNo]() {
        result.error = MenuFileError::BadText;
        result.badLine = lineNo;
        result.menu = MenuDefinition{};
        return result;
    };

    LineReader reader;
    menu.title = reader.field(lines.at(lineNo++), kTitleCols).trimmed();
    if (!reader.ok) {
        return fail();
    }
    for (int g = 0; g < kFileGroupCount; ++g) {
        const QString name = reader.field(lines.at(lineNo++), kTitleCols).trimmed();
        if (!reader.ok) {
            return fail();
        }
        menu.groupCaptions[g] = groupCaption(name, g + 1);
        for (int i = 0; i < kItemCount; ++i) {
            const QByteArray& line = lines.at(lineNo++);
            MenuItem& item = menu.items[g][i];
            item.caption = reader.field(line, kCaption1Cols) + u'\n' + reader.field(line, kCaption2Cols);
            item.command = trimLeft(reader.field(line, kCommandCols));
            item.flag = trimLeft(reader.field(line, kFlagCols));
            item.icon = iconNumber(reader.field(line, kIconCols));
            if (!reader.ok) {
                return fail();
            }
        }
    }
    return result;
}

MenuFileResult readMenuFile(const QString& path)
{
    // The fixed columns end at byte 71; a longer line than this is no menu line.
    constexpr qsizetype kMaxMenuLineBytes = 1024;
    Cp932LineReader reader(path, kMaxMenuLineBytes);
    if (!reader.open()) {
        MenuFileResult result;
        result.error = MenuFileError::Missing;
        return result;
    }
    QList<QByteArray> lines;
    while (lines.size() < kMenuFileLines) {
        std::optional<QByteArray> line = reader.readBytesLine();
        if (!line) {
            break;
        }
        lines.append(*line);
    }
    if (reader.error().kind == TextFileError::Kind::TooLong) {
        MenuFileResult result;
        result.error = MenuFileError::TooLong;
        result.badLine = reader.error().line;
        return result;
    }
    return parseMenuLines(lines);
}

QString menuFileErrorText(const MenuFileResult& result)
{
    const QString file = QStringLiteral("メニュー定義ファイル（") + menuFileName() + QStringLiteral("）");
    QString reason;
    switch (result.error) {
    case MenuFileError::Missing:
        reason = file + QStringLiteral("が見つかりません。");
        break;
    case MenuFileError::TooShort:
        reason = file + QStringLiteral("の行数が足りません。");
        break;
    case MenuFileError::BadText:
        reason = file + QStringLiteral("の %1 行目に読めない文字があります。").arg(result.badLine);
        break;
    case MenuFileError::TooLong:
        reason = file + QStringLiteral("の %1 行目が長すぎます。ファイルが壊れています。").arg(result.badLine);
        break;
    case MenuFileError::None:
        return {};
    }
    return twoPartText(reason, QStringLiteral("処理を中止します。"));
}

} // namespace vek::menu
