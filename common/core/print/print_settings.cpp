#include "print_settings.h"

#include "app_paths.h"
#include "ini_file.h"

#include <QDir>
#include <QStandardPaths>

namespace vek {
namespace {

const QString kIni = QStringLiteral("VEK.INI");

} // namespace

std::optional<PrintAction> printActionFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"open") {
        return PrintAction::Open;
    }
    if (t == u"print") {
        return PrintAction::Print;
    }
    if (t == u"none") {
        return PrintAction::None;
    }
    return std::nullopt;
}

PrintOutput readPrintOutput()
{
    const QString ini = paths::settingsIni(kIni);
    PrintOutput out;
    out.folder = IniFile::read(ini, QStringLiteral("PRINT"), QStringLiteral("FOLDER"), {});
    if (out.folder.isEmpty()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty()) {
            documents = QDir::homePath() + QStringLiteral("/Documents");
        }
        out.folder = documents + QStringLiteral("/vek-print");
    } else if (out.folder.startsWith(QStringLiteral("~/"))) {
        out.folder = QDir::homePath() + out.folder.mid(1);
    }
    const QString fromEnv = qEnvironmentVariable("VEK_PRINT_ACTION");
    const QString fromIni = IniFile::read(ini, QStringLiteral("PRINT"), QStringLiteral("ACTION"), {});
    out.action = printActionFromText(fromEnv).value_or(printActionFromText(fromIni).value_or(PrintAction::Open));
    return out;
}

PrintOverrides readPrintOverrides(const QString& programId, QStringList* ignored)
{
    const QString ini = paths::settingsIni(kIni);
    const QString section = QStringLiteral("PRINT.") + programId;
    PrintOverrides o;
    auto value = [&](const char* key) { return IniFile::read(ini, section, QLatin1String(key)); };
    auto bad = [&](const char* key, const QString& v) {
        if (ignored) {
            *ignored << QStringLiteral("[%1] %2=%3").arg(section, QLatin1String(key), v);
        }
    };
    auto number = [&](const char* key, bool positive) -> std::optional<double> {
        const auto v = value(key);
        if (!v || v->isEmpty()) {
            return std::nullopt;
        }
        bool ok = false;
        const double d = v->toDouble(&ok);
        if (!ok || (positive && d <= 0)) {
            bad(key, *v);
            return std::nullopt;
        }
        return d;
    };
    if (const auto paper = value("PAPER"); paper && !paper->isEmpty()) {
        PageFormat probe;
        if (setPaper(probe, *paper, false)) {
            o.paper = probe.paper;
        } else {
            bad("PAPER", *paper);
        }
    }
    if (const auto orientation = value("ORIENTATION"); orientation && !orientation->isEmpty()) {
        const QString t = orientation->toLower();
        if (t == u"portrait") {
            o.landscape = false;
        } else if (t == u"landscape") {
            o.landscape = true;
        } else {
            bad("ORIENTATION", *orientation);
        }
    }
    o.cpi = number("CPI", true);
    o.lpi = number("LPI", true);
    o.offsetXMm = number("OFFSETX", false);
    o.offsetYMm = number("OFFSETY", false);
    return o;
}

QString pdfFileName(const QString& programId, const QDateTime& when)
{
    QString id = programId;
    for (QChar& c : id) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_' || c == u'.';
        if (!plain) {
            c = u'_';
        }
    }
    if (id.isEmpty() || id.startsWith(u'.')) {
        id.prepend(QStringLiteral("print"));
    }
    return id + u'_' + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

} // namespace vek
