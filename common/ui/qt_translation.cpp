#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vek::ui {
namespace {

const QString kTranslatorName = QStringLiteral("vekQtTranslation");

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
    if (!translator->load(japanese, QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    translator.release()->setParent(app); // lives as long as the application
    return true;
}

} // namespace vek::ui
