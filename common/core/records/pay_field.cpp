#include "pay_field.h"

#include <array>

namespace vek {

const char* payColumn(PayField f)
{
    static constexpr std::array<const char*, kPayFieldCount> columns{
        "KYURYO",   // Kyuyo
        "KTYOGK",   // Ktyogk
        "STYOGK",   // Styogk
        "CHIIKI",   // Chiiki
        "KTOKUB",   // Ktokub
        "TUKINK",   // Tukink
        "TUKINH",   // Tukinh
        "JYUKYO",   // Jyukyo
        "FUYOTE",   // Fuyote
        "HEKICI",   // Hekici
        "HEKJUN",   // Hekjun
        "TOKGYO",   // Tokgyo
        "TANSIN",   // Tansin
        "SYUKUK",   // Syukuk
        "SYUKUH",   // Syukuh
        "KISYUK",   // Kisyuk
        "KISYUH",   // Kisyuh
        "ZANGYO",   // Zangyo
        "TAGAKU",   // Tagaku
        "JIDOU",    // Jidout
        "KYUJIT",   // Kyujit
        "KIMATU",   // Kimatu
        "KINBEN",   // Kinben
        "KMCHIIKI", // Kmchiiki
        "KBCHIIKI", // Kbchiiki
        "ZENKAZ",   // Zenkaz
        "KMKBDT",   // Kmkbdt
        "ZAKAI1",   // Zakai1
        "ZAKAI2",   // Zakai2
        "KYKAIS",   // Kykais
        "SYKAIS",   // Sykais
        "NIKAIS",   // Nikais
        "KSKAIS",   // Kskais
        "KHKAIS",   // Khkais
        "TGKAIS",   // Tgkais
        "N4KAIS",   // N4kais
        "N5KAIS",   // N5kais
        "N6KAIS",   // N6kais
        "N7KAIS",   // N7kais
        "N8KAIS",   // N8kais
        "N9KAIS",   // N9kais
        "KENKO",    // Kenko
        "KOSEI",    // Kosei
        "KOYOU",    // Koyou
        "SYOTOK",   // Syotok
        "NENFUS",   // Nenfus
        "KENSHICD", // Kenshi
        "MINZEI",   // Minzei
        "NHBNSI",   // Nhbnsi
        "NHBNBO",   // Nhbnbo
        "NTBNSI",   // Ntbnsi
        "NTBNBO",   // Ntbnbo
        "ZEIRT2",   // Zeirit
        "FSINSU",   // Fsinsu
        "",         // Kmmm
        "",         // Kmdd
        "",         // Kbmm
        "",         // Kbdd
        "SSIKYU",   // Ssikyu
        "KOUGOK",   // Kougok
        "SASIHK",   // Sasihk
        "KAZEIG",   // Kazeig
    };
    return columns[index(f)];
}

} // namespace vek
