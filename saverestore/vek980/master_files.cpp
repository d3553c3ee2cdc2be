/*
 * Builds the three file layouts once, on the first call, and hands them out by Master value.
 * columns keeps the order of its full name list and marks a name as text when it also appears in
 * the text list. The staff layout is put together from a fixed list, eight numbered slot groups, a
 * resident tax name for each month starting with June, and a final class field, which gives 73
 * names. The static array is indexed by the enum, so its order must follow Management, Staff,
 * Department.
 */
#include "master_files.h"

#include <QStringList>

namespace vek980 {
namespace {

// Checks each name of all against every name of texts; a name in texts that is missing from all
// adds nothing.
QList<MasterColumn> columns(std::initializer_list<const char*> texts, std::initializer_list<const char*> all)
{
    QList<MasterColumn> out;
    for (const char* f : all) {
        bool text = false;
        for (const char* t : texts) {
            // qstrcmp compares exactly, so case counts: "key" would not mark "Key" as text.
            text = text || qstrcmp(t, f) == 0;
        }
        out << MasterColumn{QString::fromLatin1(f), text};
    }
    return out;
}

MasterFileLayout managementFile()
{
    MasterFileLayout m;
    m.file = QStringLiteral("SKKANRI.CSV");
    m.table = QStringLiteral("SKKANRI");
    // The six unit prices are amounts, as the management master entry stores them.
    m.columns =
        columns({"Key", "ZFHAITO", "ZFSAI"},
                {"Key",     "NENDO",  "SYORID",    "KENKO",     "KETOKO",    "KETOJI",    "KOSEI",     "KOTOKO",
                 "KOTOJI",  "KAIGO",  "JIDOU",     "KMKM6",     "KMKM12",    "KMKM3",     "KMKB6",     "KMKB12",
                 "KMKM12N", "ZFKBN1", "ZFKBN2",    "ZFHAITO",   "ZFKYU",     "ZFSYO",     "ZFSAG",     "ZFSYA",
                 "ZFKOYO",  "ZFSAI",  "TOKTAN_01", "TOKTAN_02", "TOKTAN_03", "TOKTAN_04", "TOKTAN_05", "TOKTAN_06"});
    return m;
}

MasterFileLayout staffFile()
{
    MasterFileLayout m;
    m.file = QStringLiteral("SKSYOKU.CSV");
    m.table = QStringLiteral("SKSYOKU");
    // Splits on single blanks into the 26 fixed staff fields, SYOKCD first.
    QStringList fields = QStringLiteral("SYOKCD SYOSYU SYOZOK ZAIMU SIMKNJ SIMKNA SEIBET SEIYMD KGOKYU KGOGHO KKIGOU "
                                        "KBANGO NBANGO HYOJUN SSYUCD SSOSCD SKFYMD SKEYMD SSOYMD KOYBAN KSYUCD KSOSCD "
                                        "KNFYMD KNEYMD KSOYMD KAIKBN")
                             .split(u' ');
    for (int slot = 1; slot <= 8; ++slot) {
        // Zero-padded to two digits: slot 3 gives "_03", so each slot adds HATJIU_03, HAFYMD_03,
        // HAEYMD_03 and HATSYO_03.
        const QString nn = QStringLiteral("_%1").arg(slot, 2, 10, QLatin1Char('0'));
        fields << QStringLiteral("HATJIU") + nn << QStringLiteral("HAFYMD") + nn << QStringLiteral("HAEYMD") + nn
               << QStringLiteral("HATSYO") + nn;
    }
    fields << QStringLiteral("CHOKBN") << QStringLiteral("KENSHICD");
    // The months run from June to May, so MINZEI_06 comes first and MINZEI_05 last.
    for (int month : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}) {
        fields << QStringLiteral("MINZEI_%1").arg(month, 2, 10, QLatin1Char('0'));
    }
    fields << QStringLiteral("DSPKBN");
    for (const QString& f : fields) {
        // startsWith covers all eight HATSYO_nn columns; every other staff field is read as an
        // amount.
        const bool text = f == u"SYOZOK" || f == u"SIMKNJ" || f == u"SIMKNA" || f == u"KGOKYU" || f == u"KKIGOU"
            || f == u"NBANGO" || f == u"KOYBAN" || f.startsWith(u"HATSYO");
        m.columns << MasterColumn{f, text};
    }
    return m;
}

MasterFileLayout departmentFile()
{
    MasterFileLayout m;
    m.file = QStringLiteral("SKSYOZK.CSV");
    m.table = QStringLiteral("SKSYOZK");
    // Both department columns are text, so its file holds no amounts.
    m.columns = {{QStringLiteral("SYOZOK"), true}, {QStringLiteral("SZKKNJ"), true}};
    return m;
}

} // namespace

const MasterFileLayout& masterFileLayout(Master master)
{
    static const MasterFileLayout layouts[] = {managementFile(), staffFile(), departmentFile()};
    return layouts[static_cast<int>(master)];
}

} // namespace vek980
