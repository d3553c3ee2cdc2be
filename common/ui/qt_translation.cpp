#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vek::ui {
namespace {

const QString kTranslatorName = QStringLiteral("vekQtTranslation");

// The file dialog's type column texts, which Qt's Japanese translation lacks
// ("Folder" and the like would stay in English in a Japanese dialog).
class FileTypeTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        struct Text {
            const char* source;
            const char16_t* japanese;
        };
        static constexpr Text kTexts[] = {
            {"Folder", u"フォルダー"},
            {"Drive", u"ドライブ"},
            {"File", u"ファイル"},
            {"%1 File", u"%1 ファイル"},
        };
        for (const Text& t : kTexts) {
            if (qstrcmp(sourceText, t.source) == 0) {
                return QString::fromUtf16(t.japanese);
            }
        }
        return {};
    }
};

} // namespace

bool installQtTranslation()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    if (app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        return true;
    }
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Dates and sizes in Qt's own dialogs (the file dialog) as the clerk reads them.
    QLocale::setDefault(japanese);
    auto translator = std::make_unique<QTranslator>();
    translator->setObjectName(kTranslatorName);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    translator.release()->setParent(app); // lives as long as the application
    auto fileTypes = std::make_unique<FileTypeTexts>();
    if (QCoreApplication::installTranslator(fileTypes.get())) {
        fileTypes.release()->setParent(app);
    }
    return true;
}

} // namespace vek::ui
