/*
 * Builds a whole fictitious data set in memory from SampleOptions and turns it into records. The
 * constructor derives everything fixed: municipalities, departments in code order, blocks, staff
 * with appointments, insurance states and resident tax, and the processing month's additional
 * payments and refunds. Each staff member's values come from a Random seeded by the options' seed
 * and the staff index. Records are built on request. payment and dutyCounts draw afresh from a
 * Random keyed by staff, month and use, so a record is the same however often, and in whatever
 * order, it is asked for. forEachPayment walks staff and months, and payment works its totals out
 * through computeTotals.
 */
#include "sample_model.h"

#include "finance_office.h"
#include "full_width_digits.h"
#include "pay_totals.h"

#include <QDate>

#include <algorithm>

namespace vek::sample {
namespace {

// A small deterministic generator (splitmix64): the same seed gives the same
// numbers on every platform and library.
class Random {
public:
    // The seed fills the high 32 bits, and stream and salt are mixed in through odd multipliers,
    // so each (seed, stream, salt) starts its own sequence. Here stream is the staff index and
    // salt tells the uses apart: 1 for staff data, month × 16 + 2 for duty counts, and month × 16
    // + 3 + pay type (4..8) for payments. Consecutive months are 16 apart, so these salts never
    // meet.
    Random(quint32 seed, quint64 stream, quint64 salt)
        : state_((quint64(seed) << 32) ^ (stream * 0x9E3779B97F4A7C15ull) ^ (salt * 0xD1B54A32D192ED03ull))
    {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // Both ends are inclusive: between(15, 20) draws below(6) and gives 15..20. below draws no
    // number at all for n ≤ 0.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    quint64 state_;
};

// kanji is UTF-16; kana is half-width katakana read as UTF-8.
struct Name {
    const char16_t* kanji;
    const char* kana;
};

// Made-up family and given names (no real person is meant).
constexpr Name kFamily[] = {
    {u"青木野", "ｱｵｷﾉ"},   {u"朝霧", "ｱｻｷﾞﾘ"},    {u"石見沢", "ｲﾜﾐｻﾞﾜ"}, {u"上ノ原", "ｳｴﾉﾊﾗ"}, {u"大曽根", "ｵｵｿﾈ"},
    {u"笠置", "ｶｻｷﾞ"},     {u"北双葉", "ｷﾀﾌﾀﾊﾞ"}, {u"久遠寺", "ｸｵﾝｼﾞ"},  {u"小夜野", "ｻﾖﾉ"},   {u"桜庭井", "ｻｸﾗﾊﾞｲ"},
    {u"白鷺", "ｼﾗｻｷﾞ"},    {u"鈴鳴", "ｽｽﾞﾅﾘ"},    {u"高千木", "ﾀｶﾁｷﾞ"},  {u"月見里", "ﾂｷﾐｻﾄ"}, {u"鳥飼場", "ﾄﾘｶｲﾊﾞ"},
    {u"夏目坂", "ﾅﾂﾒｻﾞｶ"}, {u"野々宮", "ﾉﾉﾐﾔ"},   {u"花菱", "ﾊﾅﾋﾞｼ"},    {u"星降", "ﾎｼﾌﾙ"},    {u"水無瀬", "ﾐﾅｾ"},
};
// kFamily has 20 entries and each given-name list has 8; the constructor draws below(20) and
// below(8), so the sizes must stay in step.
constexpr Name kGivenMale[] = {
    {u"蒼汰", "ｿｳﾀ"},  {u"陽翔", "ﾊﾙﾄ"}, {u"湊", "ﾐﾅﾄ"}, {u"悠真", "ﾕｳﾏ"},
    {u"蓮司", "ﾚﾝｼﾞ"}, {u"朔也", "ｻｸﾔ"}, {u"樹", "ｲﾂｷ"}, {u"颯", "ﾊﾔﾃ"},
};
constexpr Name kGivenFemale[] = {
    {u"陽葵", "ﾋﾏﾘ"}, {u"紬", "ﾂﾑｷﾞ"}, {u"澪", "ﾐｵ"},    {u"結菜", "ﾕｲﾅ"},
    {u"咲良", "ｻｸﾗ"}, {u"凛", "ﾘﾝ"},   {u"葵衣", "ｱｵｲ"}, {u"詩織", "ｼｵﾘ"},
};
// Thirty stems: home municipality i uses stem i (homeMunicipalities is 30), while other towns and
// department names use an index % 30.
constexpr const char16_t* kTownStem[] = {
    u"青葉", u"桜台",   u"若葉",   u"緑ヶ丘", u"朝日野", u"白山", u"東山",   u"西川",   u"南台",   u"北原",
    u"星見", u"月ヶ瀬", u"花園",   u"霞",     u"風早",   u"雪見", u"虹ヶ浜", u"鶴見野", u"亀井",   u"松風",
    u"竹里", u"梅ノ木", u"柳川原", u"楓",     u"菖蒲",   u"椿",   u"藤ヶ丘", u"萩原",   u"桐生野", u"栗林",
};
// One name per other prefecture, taken by its position in otherPrefectures.
constexpr const char16_t* kOtherPrefectureName[] = {u"東見本県", u"北見本県", u"西見本県", u"南見本県"};

// Example: ymd(2026, 4, 1) = 20260401.
int ymd(int y, int m, int d)
{
    return y * 10000 + m * 100 + d;
}
// Example: 202612 gives 202701, and 202604 gives 202605.
int nextMonth(int ym)
{
    return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1;
}
// The fiscal year starts in April: 202701 and 202604 belong to 2026, and 202603 to 2025.
int fiscalYearOf(int ym)
{
    return ym % 100 >= 4 ? ym / 100 : ym / 100 - 1;
}

// Period rates of the bonus periods (months × 100 + days), by lower bounds.
int termEndRate(int period)
{
    // Example: 2 months 0 days is 200, which gives 30; 415 gives 60; 0 gives 0.
    return period >= 600 ? 100 : period >= 500 ? 80 : period >= 300 ? 60 : period >= 1 ? 30 : 0;
}
// Returns the first step whose lower bound the period reaches: 415 gives 80, 200 gives 30 and 14
// gives 5.
int diligenceRate(int period)
{
    static constexpr int steps[][2] = {{600, 100}, {515, 95}, {500, 90}, {415, 80}, {400, 70}, {315, 60}, {300, 50},
                                       {215, 40},  {200, 30}, {115, 20}, {100, 15}, {15, 10},  {1, 5}};
    for (const auto& s : steps) {
        if (period >= s[0]) {
            return s[1];
        }
    }
    return 0;
}

// Management ratios in ten-thousandths (1.2250 = 12250).
constexpr int kTermEndJune = 12250, kTermEndDecember = 13750, kDiligenceJune = 10250, kDiligenceDecember = 10250;
constexpr int kRegionalRate = 3; // CHIRIT, per cent

} // namespace

// Case-blind linear search; if two fields share a name, the first one wins.
const Field* Record::field(const QString& name) const
{
    for (const Field& f : fields_) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &f;
        }
    }
    return nullptr;
}

// A missing field or a text field gives a default Amount rather than failing.
Amount Record::amount(const QString& name) const
{
    const Field* f = field(name);
    return f && !f->isText ? f->number : Amount();
}

static const Appointment* appointmentIn(const Staff& s, int ym);

// Counts below 1 are raised to 1, so there is always at least one staff member and one fiscal
// year.
SampleModel::SampleModel(const SampleOptions& options) : options_(options), facts_(sampleFacts())
{
    options_.staffCount = std::max(1, options_.staffCount);
    options_.years = std::max(1, options_.years);

    // Prefectures and municipalities: the home prefecture, then four others.
    const QString homeName = QStringLiteral("見本県");
    for (int i = 0; i < facts_.homeMunicipalities; ++i) {
        // Codes: i 0..9 give cities 201..210, i 10..19 towns 301, 303 .. 319, and i 20..29
        // villages 401, 404 .. 428.
        const int code = i < 10 ? 201 + i : i < 20 ? 301 + (i - 10) * 2 : 401 + (i - 20) * 3;
        const QString suffix = i < 10 ? QStringLiteral("市") : i < 20 ? QStringLiteral("町") : QStringLiteral("村");
        municipalities_.append({facts_.homePrefecture, code, homeName, QString::fromUtf16(kTownStem[i]) + suffix});
    }
    for (int p = 0; p < facts_.otherPrefectures.size(); ++p) {
        for (int i = 0; i < facts_.municipalitiesPerOther; ++i) {
            // Example: other prefecture 1, town 2 takes stem (7 + 6 + 5) % 30 = 18; each other
            // prefecture has codes 201..204.
            const int stem = (p * 7 + i * 3 + 5) % 30;
            municipalities_.append({facts_.otherPrefectures[p], 201 + i, QString::fromUtf16(kOtherPrefectureName[p]),
                                    QString::fromUtf16(kTownStem[stem]) + QStringLiteral("市")});
        }
    }

    // Departments: half elementary (E4xxx), half junior high (E5xxx), spread
    // round the nine finance offices. The system takes a department's office
    // from its code, so office o gets the numbers 4o01.. (5o01..), leaving out
    // those the code rule gives to another office; office 2 has only 4200
    // (5200). The list is kept in code order so blocks are runs of
    // consecutive departments.
    const int count = departmentCount(options_);
    // An odd count gives the extra department to elementary: 13 gives 7 and 6.
    const int elementary = (count + 1) / 2;
    int office = 0; // the round goes on from elementary to junior high
    for (int kind = 0; kind < 2; ++kind) {
        const bool junior = kind == 1;
        const int base = junior ? 5000 : 4000;
        const int n = junior ? count - elementary : elementary;
        // free[o − 1] lists office o's numbers, for seq 1..99, whose office by prfZaimuOfSyozk is
        // o; office 2 gets only the single number ending in 200.
        QList<QList<int>> free(9);
        for (int o = 1; o <= 9; ++o) {
            if (o == 2) {
                free[1].append(base + 200);
                continue;
            }
            for (int seq = 1; seq <= 99; ++seq) {
                const int number = base + o * 100 + seq;
                if (prfZaimuOfSyozk(QString::number(number)) == o) {
                    free[o - 1].append(number);
                }
            }
        }
        QList<Department> kindDepartments;
        // office advances on every pass, a skipped office included, and carries over into the
        // junior high round. Example with 12 departments: elementary takes offices 1..6 and junior
        // high 7, 8, 9, 1, 2, 3, each the first free number of its list.
        for (int k = 0; k < n; office = (office + 1) % 9) {
            QList<int>& numbers = free[office];
            if (numbers.isEmpty()) {
                if (std::all_of(free.cbegin(), free.cend(), [](const QList<int>& l) { return l.isEmpty(); })) {
                    break; // more departments than codes: departmentCount keeps below this
                }
                continue;
            }
            kindDepartments.append({QStringLiteral("E") + QString::number(numbers.takeFirst()), QString(), office + 1});
            ++k;
        }
        // Sorting after the round puts each kind in code order, which the blocks' number ranges
        // need.
        std::sort(kindDepartments.begin(), kindDepartments.end(),
                  [](const Department& a, const Department& b) { return a.code < b.code; });
        for (int k = 0; k < int(kindDepartments.size()); ++k) {
            const QString stem = QString::fromUtf16(kTownStem[k % 30]);
            const QString school = junior ? QStringLiteral("中学校") : QStringLiteral("小学校");
            // From the 31st department of a kind, the stems repeat with a full-width ordinal: k =
            // 31 takes stem 1 and ordinal 2.
            kindDepartments[k].name =
                k < 30 ? stem + school : stem + QStringLiteral("第") + vek::fullWidthDigits(k / 30 + 1) + school;
        }
        departments_.append(kindDepartments);
    }

    // Blocks: for pay types 1 and 4 the same split of each school kind into up to
    // eleven runs of consecutive departments (sizes differ by at most one).
    for (int payType : {1, 4}) {
        for (int kind = 0; kind < 2; ++kind) {
            const int first = kind == 0 ? 0 : elementary;
            const int n = kind == 0 ? elementary : count - elementary;
            if (n <= 0) {
                continue;
            }
            // Example: 6 departments give 4 blocks; 6 / 4 = 1 and 6 % 4 = 2, so the last two
            // blocks get one more and the sizes are 1, 1, 2, 2.
            const int blocks = std::clamp(n * 2 / 3, 1, 11);
            int at = first;
            for (int b = 0; b < blocks; ++b) {
                const int size = n / blocks + (b >= blocks - n % blocks ? 1 : 0);
                // A block stores the numbers of its first and last department (the code without
                // E). blocks_ runs pay type 1 elementary, then junior high, then pay type 4 the
                // same way, so a block's number is its position + 1.
                blocks_.append({departments_[at].code.mid(1).toInt(), departments_[at + size - 1].code.mid(1).toInt(),
                                size, payType});
                at += size;
            }
        }
    }

    // Staff.
    const int fy = facts_.fiscalYear;
    for (int n = 0; n < options_.staffCount; ++n) {
        // The draws below come in a fixed order; adding, removing or moving one changes every
        // later value of this staff member.
        Random r(options_.seed, quint64(n), 1);
        Staff s;
        s.index = n;
        s.code = staffCode(n);
        s.jobType = n % 10 + 1;
        // Example for n = 3 with 12 departments: home is index 15..17 % 12 = 3..5, and other is
        // 22..24 % 12 = 10, 11 or 0.
        const Department& home = departments_[(n * 5 + r.below(3)) % count];
        const Department& other = departments_[(n * 5 + 7 + r.below(3)) % count];
        s.sex = n % 2 + 1;
        const Name& family = kFamily[r.below(20)];
        const Name& given = s.sex == 1 ? kGivenMale[r.below(8)] : kGivenFemale[r.below(8)];
        s.kanji = QString::fromUtf16(family.kanji) + QStringLiteral("　") + QString::fromUtf16(given.kanji);
        s.kana = QString::fromUtf8(family.kana) + u' ' + QString::fromUtf8(given.kana);
        const QDate birth = QDate(1960, 1, 1).addDays(r.below(365 * 40));
        s.birth = ymd(birth.year(), birth.month(), birth.day());
        if (s.dayRate()) {
            s.grade = QStringLiteral("N");
            // Job type 5 gets step 1 or 2 and the other day-rate type step 3 or 4, alternating
            // every ten staff; the step picks the day price.
            s.step = (s.jobType == 5 ? 1 : 3) + (n / 10) % 2;
            s.days = r.between(15, 20);
            s.salary = kDayRatePrice[s.step - 1] * s.days;
        } else {
            s.grade = s.jobType <= 3 ? QStringLiteral("2") : QStringLiteral("1");
            s.step = r.between(1, 60);
            // Example: step 10 of grade 2 gives 150000 + 15000 + 20000 = 185000, and for a teacher
            // an adjustment of 4 %, which is 7400.
            s.salary = 150000 + s.step * 1500 + (s.grade == QLatin1String("2") ? 20000 : 0);
            if (s.jobType <= 3) {
                s.teacherAdjust = s.salary * 4 / 100;
                s.teacherSpecial = 3000 + r.below(4) * 1000;
            }
            s.dependants = r.below(4);
            s.dependantsAllowance = s.dependants * 6500;
            s.housing = r.below(3) == 0 ? 16000 + r.below(13) * 1000 : 0;
            // Uses the office of the drawn home department, which every pattern below also makes
            // the department of the last appointment.
            s.remote = home.office == 9 ? s.salary * 8 / 100 : 0;
        }
        s.commuteFree = r.below(5) == 0 ? 0 : 2000 + r.below(27) * 1000;
        s.commuteTaxed = r.below(10) == 0 ? 1500 : 0;
        const int monthly = s.salary + s.teacherAdjust + s.dependantsAllowance + s.housing + s.commuteFree;
        // The result is in thousands, rounded to the nearest ten, and at least 88. Example: 237400
        // gives 237, and (237 + 5) / 10 × 10 = 240.
        s.standardPay = std::max(88, (monthly / 1000 + 5) / 10 * 10);

        // Insurance states cycle through none, to be entered, entered, to be
        // left, left; employment insurance runs on an offset. In every second
        // round "none" is an entry in the processing month and "to be left" an
        // exit at the end of December, neither processed yet (state code 0
        // with its date set), so the roster of the processing month lists
        // entries and exits.
        const int start = ymd(fy, 4, 1);
        // Worked cycles: 0 is none, all zero. 5 is a pending entry (entry 0, from 1 January, to 31
        // March). 1 is to be entered and 2 entered. 3 is to be left with exit 1, and 8 is the same
        // but pending with exit 0; both run to 31 December and are lost 1 January. 4 is left, with
        // exit 2.
        auto states = [&](int cycle, int& entry, int& exit, int& from, int& to, int& loss) {
            const int state = cycle % 5;
            const bool pending = cycle % 10 >= 5;
            entry = state == 0 ? 0 : state == 1 ? 1 : 2;
            exit = state == 3 ? (pending ? 0 : 1) : state == 4 ? 2 : 0;
            from = state != 0 ? start : pending ? ymd(fy + 1, 1, 1) : 0;
            to = state >= 3 ? ymd(fy, 12, 31) : state == 0 && !pending ? 0 : ymd(fy + 1, 3, 31);
            loss = state >= 3 ? ymd(fy + 1, 1, 1) : 0;
        };
        states(n, s.socialEntry, s.socialExit, s.socialFrom, s.socialTo, s.socialLoss);
        // Employment states run two cycles ahead: staff 3 is in social state 3 but in employment
        // state 0, pending.
        states(n + 2, s.employEntry, s.employExit, s.employFrom, s.employTo, s.employLoss);
        // Care is set from age 40, counted by birth year against the fiscal year rather than by
        // exact birthday.
        s.care = (fy - birth.year()) >= 40 ? 1 : 0;
        s.adjustment = n % 4 == 3 ? 2 : 0;

        // Appointments of the processing fiscal year, six patterns.
        const int reason = n % 8 + 1;
        // Reasons run 1..8, matching the eight HATSU names of the name record.
        const int reason2 = (n + 3) % 8 + 1;
        auto slot = [&](int rsn, int from, int to, const QString& dept, int cls) {
            s.appointments.append({rsn, from, to, dept, cls});
        };
        // The pattern is chosen by n % 6, and every pattern ends in the home department.
        switch (n % 6) {
        case 0: // one year in one department
            slot(reason, start, ymd(fy + 1, 3, 31), home.code, 1);
            break;
        case 1: // extended in the same department
            slot(reason, start, ymd(fy, 9, 30), home.code, 1);
            slot(reason, ymd(fy, 10, 1), ymd(fy + 1, 3, 31), home.code, 2);
            break;
        case 2: // moved here, then extended again
            slot(reason, start, ymd(fy, 7, 31), other.code, 1);
            slot(reason2, ymd(fy, 8, 1), ymd(fy, 11, 30), home.code, 3);
            slot(reason2, ymd(fy, 12, 1), ymd(fy + 1, 3, 31), home.code, 4);
            break;
        case 3: // re-appointed after a month off, then extended
            // Pattern 3 leaves September without an appointment, so that month gets no records.
            slot(reason, start, ymd(fy, 8, 31), home.code, 1);
            slot(reason2, ymd(fy, 10, 1), ymd(fy, 12, 31), home.code, 6);
            slot(reason2, ymd(fy + 1, 1, 1), ymd(fy + 1, 3, 31), home.code, 7);
            break;
        case 4: // moved here in July (June's share paid by the old department too)
            slot(reason, start, ymd(fy, 6, 30), other.code, 1);
            slot(reason2, ymd(fy, 7, 1), ymd(fy + 1, 3, 31), home.code, 3);
            break;
        default: // started in June
            slot(reason, ymd(fy, 6, 1), ymd(fy + 1, 3, 31), home.code, 1);
            break;
        }
        // The office search always finds a match, because every appointment department comes from
        // departments_.
        s.department = s.appointments.last().department;
        for (const Department& d : departments_) {
            if (d.code == s.department) {
                s.office = d.office;
            }
        }

        // Resident tax: most in the home prefecture, every sixth elsewhere,
        // every eleventh none.
        if (n % 11 != 10) {
            const Municipality& m = n % 6 == 5
                ? municipalities_[facts_.homeMunicipalities
                                  + r.below(int(municipalities_.size()) - facts_.homeMunicipalities)]
                : municipalities_[r.below(facts_.homeMunicipalities)];
            // Example: prefecture 27, code 201 gives 27201; display is 0 only for the home
            // prefecture.
            s.municipality = m.prefecture * 1000 + m.code;
            s.display = m.prefecture == facts_.homePrefecture ? 0 : 1;
            const int monthlyTax = (s.dayRate() ? 2000 : 5000) + r.below(100) * 100;
            for (int month = 1; month <= 12; ++month) {
                // Indexed by calendar month 1..12; June alone gets 0..900 extra.
                s.residentTax[month] = month == 6 ? monthlyTax + r.below(10) * 100 : monthlyTax;
            }
        }
        staff_.append(s);
    }

    // Additional payments and refunds (pay type 4) of the processing month.
    // The finance interface file refuses a block whose sums turn negative and
    // writes day-rate staff one record each, so every fifth staff member gets an
    // additional payment and, in the block of a monthly staff member's payment,
    // one other monthly staff member a smaller refund. Every fourth staff
    // member's record comes with the calculation result file instead.
    const int pm = facts_.processingMonth;
    // Also needs an appointment on the first of the processing month, so the record has a
    // department and a block.
    auto adjustable = [&](const Staff& s) { return s.index % 4 != 0 && appointmentIn(s, pm); };
    QList<int> payments;
    for (const Staff& s : staff_) {
        // With processing month 202701, (index + 1) % 5 == 0 picks 4, 9, 14, 19 …; adjustable
        // drops 4, while 9 (pattern 3, appointed from January) stays.
        if ((s.index + pm % 100) % 5 == 0 && adjustable(s)) {
            processingAdjustments_.insert(s.index, 1);
            payments << s.index;
        }
    }
    QList<int> blocksWithRefund;
    // At most one refund per pay-type-4 block, given to the first monthly staff member of that
    // block who has no adjustment yet. Day-rate payers bring none, and a block may end up with no
    // refund when nobody fits.
    for (int p : payments) {
        const Staff& payer = staff_[p];
        const int block = blockOf(appointmentIn(payer, pm)->department, 4);
        if (payer.dayRate() || blocksWithRefund.contains(block)) {
            continue;
        }
        for (const Staff& s : staff_) {
            if (!s.dayRate() && adjustable(s) && !processingAdjustments_.contains(s.index)
                && blockOf(appointmentIn(s, pm)->department, 4) == block) {
                processingAdjustments_.insert(s.index, -1);
                blocksWithRefund << block;
                break;
            }
        }
    }
}

// Returns the 1-based position in blocks_ of the block of this pay type whose range holds the
// department number, or 0 when none does; elementary (4xxx) and junior high (5xxx) ranges never
// overlap.
int SampleModel::blockOf(const QString& department, int payType) const
{
    const int number = department.mid(1).toInt();
    for (int i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        if (b.payType == payType && number >= b.first && number <= b.last) {
            return i + 1;
        }
    }
    return 0;
}

// Example: with years 1 the months run 202604 .. 202701 (ten of them); with years 2 they start at
// 202504 (22 in all).
QList<int> SampleModel::months() const
{
    QList<int> result;
    const int last = facts_.processingMonth;
    int ym = (facts_.fiscalYear - options_.years + 1) * 100 + 4;
    for (; ym <= last; ym = nextMonth(ym)) {
        result.append(ym);
    }
    return result;
}

// Field names and order are fixed, as DbWriter's cached statement needs: ten job names, nine
// offices, eight appointment reasons, then the era and heading fields.
Record SampleModel::nameRecord() const
{
    static constexpr const char16_t* jobs[] = {u"講師",         u"養護助教諭",   u"助教諭",   u"実習助手",
                                               u"日額事務職員", u"日額栄養職員", u"事務職員", u"栄養職員",
                                               u"学校技能員",   u"寄宿舎指導員"};
    static constexpr const char16_t* offices[] = {u"東部教育事務所", u"西部教育事務所", u"南部教育事務所",
                                                  u"北部教育事務所", u"中部教育事務所", u"湖東教育事務所",
                                                  u"湖西教育事務所", u"山間教育事務所", u"島しょ教育事務所"};
    static constexpr const char16_t* reasons[] = {u"産休代替",   u"育休代替", u"病休代替",     u"欠員補充",
                                                  u"定数内講師", u"研修代替", u"介護休暇代替", u"その他"};
    Record r;
    for (int i = 0; i < 10; ++i) {
        r.txt(QStringLiteral("SYOKU%1").arg(i + 1), QString::fromUtf16(jobs[i]));
    }
    for (int i = 0; i < 9; ++i) {
        r.txt(QStringLiteral("ZAIMU%1").arg(i + 1), QString::fromUtf16(offices[i]));
    }
    for (int i = 0; i < 8; ++i) {
        r.txt(QStringLiteral("HATSU%1").arg(i + 1), QString::fromUtf16(reasons[i]));
    }
    r.txt("NENKB1", QStringLiteral("S"));
    r.txt("NENKB2", QStringLiteral("H"));
    r.txt("NENKB3", QStringLiteral("R"));
    r.txt("NENKJ1", QStringLiteral("昭和"));
    r.txt("NENKJ2", QStringLiteral("平成"));
    r.txt("NENKJ3", QStringLiteral("令和"));
    r.num("NENST1", 19261225);
    r.num("NENST2", 19890108);
    r.num("NENST3", 20190501);
    r.txt("KIGOU", QStringLiteral("見本"));
    r.txt("DAIHYO1", QStringLiteral("見本県教育委員会"));
    r.txt("DAIHYO2", QStringLiteral("教育長　見本　一郎"));
    r.txt("YOBI", QString());
    r.num("KENKO", *Amount::parse(u"0.51"));
    r.num("KOSEI", *Amount::parse(u"0.51"));
    return r;
}

Record SampleModel::managementRecord() const
{
    // Each value is dereferenced straight away, so every literal here must be a number
    // Amount::parse accepts.
    auto dec = [](const char* text) { return *Amount::parse(QString::fromLatin1(text)); };
    Record r;
    r.txt("KEY", QStringLiteral("KANRI"));
    r.num("NENDO", facts_.fiscalYear);
    r.num("SYORID", facts_.processingMonth);
    r.num("KENKO", dec("99.8"));
    r.num("KETOKO", dec("49.9"));
    r.num("KETOJI", dec("49.9"));
    r.num("KOSEI", dec("183"));
    r.num("KOTOKO", dec("91.5"));
    r.num("KOTOJI", dec("91.5"));
    r.num("KAIGO", dec("16"));
    r.num("JIDOU", dec("3.6"));
    r.num("KMKM6", Amount::fromRaw(kTermEndJune));
    r.num("KMKM12", Amount::fromRaw(kTermEndDecember));
    r.num("KMKM3", 0);
    r.num("KMKB6", Amount::fromRaw(kDiligenceJune));
    r.num("KMKB12", Amount::fromRaw(kDiligenceDecember));
    r.num("KMKM12N", 0);
    r.num("ZFKBN1", 101);
    r.num("ZFKBN2", 102);
    r.txt("ZFHAITO", QStringLiteral("27001"));
    r.num("ZFKYU", 1101);
    r.num("ZFSYO", 1102);
    r.num("ZFSAG", 1103);
    r.num("ZFSYA", 1201);
    r.num("ZFKOYO", 1202);
    r.txt("ZFSAI", QStringLiteral("270001"));
    // TOKTAN_01 .. _06 and NITAN_01 .. _04 carry the same special-duty and day-rate prices that
    // the payments are worked out from.
    for (int i = 0; i < 6; ++i) {
        r.num(QStringLiteral("TOKTAN_%1").arg(i + 1, 2, 10, QLatin1Char('0')), kSpecialDutyPrice[i]);
    }
    for (int i = 0; i < 4; ++i) {
        r.num(QStringLiteral("NITAN_%1").arg(i + 1, 2, 10, QLatin1Char('0')), kDayRatePrice[i]);
    }
    r.num("KENGEN", 1390000);
    r.num("KOSGEN", 650000);
    r.num("KATOKO", dec("8"));
    r.num("KATOJI", dec("8"));
    r.num("CHIRIT", kRegionalRate);
    return r;
}

Record SampleModel::blockRecord() const
{
    Record r;
    r.txt("KEY", QStringLiteral("BLOCK"));
    // Always 45 slots; slots past the end of blocks_ are written as zeros.
    for (int i = 0; i < 45; ++i) {
        const QString nn = QStringLiteral("_%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const Block b = i < blocks_.size() ? blocks_[i] : Block{0, 0, 0, 0};
        r.num(QStringLiteral("SSYOZK") + nn, b.first);
        r.num(QStringLiteral("ESYOZK") + nn, b.last);
        r.num(QStringLiteral("CNT") + nn, b.count);
        r.num(QStringLiteral("KYUSYU") + nn, b.payType);
    }
    return r;
}

// Emits the same fields in the same order for every staff member, as DbWriter requires of a
// table's records.
Record SampleModel::staffRecord(const Staff& s) const
{
    Record r;
    r.num("SYOKCD", s.code);
    r.num("SYOSYU", s.jobType);
    r.txt("SYOZOK", s.department);
    r.num("ZAIMU", s.office);
    r.txt("SIMKNJ", s.kanji);
    r.txt("SIMKNA", s.kana);
    r.num("SEIBET", s.sex);
    r.num("SEIYMD", s.birth);
    r.txt("KGOKYU", s.grade);
    r.num("KGOGHO", s.step);
    // Social insurance numbers appear only when socialEntry is not 0. Example for index 5: KBANGO
    // 10005, NBANGO "2705-100005", KOYBAN "2701-300005-5".
    r.txt("KKIGOU", s.socialEntry ? QStringLiteral("見本") : QString());
    r.num("KBANGO", s.socialEntry ? 10000 + s.index : 0);
    r.txt("NBANGO",
          s.socialEntry
              ? QStringLiteral("%1-%2").arg(2700 + s.index % 100).arg(100000 + s.index, 6, 10, QLatin1Char('0'))
              : QString());
    r.num("HYOJUN", s.standardPay);
    r.num("SSYUCD", s.socialEntry);
    r.num("SSOSCD", s.socialExit);
    r.num("SKFYMD", s.socialFrom);
    r.num("SKEYMD", s.socialTo);
    r.num("SSOYMD", s.socialLoss);
    r.txt("KOYBAN",
          s.employEntry ? QStringLiteral("2701-%1-%2").arg(300000 + s.index, 6, 10, QLatin1Char('0')).arg(s.index % 10)
                        : QString());
    r.num("KSYUCD", s.employEntry);
    r.num("KSOSCD", s.employExit);
    r.num("KNFYMD", s.employFrom);
    r.num("KNEYMD", s.employTo);
    r.num("KSOYMD", s.employLoss);
    r.num("KAIKBN", s.care);
    // Eight appointment slots, unused ones zero and empty; the patterns use at most three.
    for (int i = 0; i < 8; ++i) {
        const QString nn = QStringLiteral("_%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const Appointment a = i < s.appointments.size() ? s.appointments[i] : Appointment{0, 0, 0, QString(), 0};
        r.num(QStringLiteral("HATJIU") + nn, a.reason);
        r.num(QStringLiteral("HAFYMD") + nn, a.from);
        r.num(QStringLiteral("HAEYMD") + nn, a.to);
        r.txt(QStringLiteral("HATSYO") + nn, a.department);
    }
    r.num("CHOKBN", s.adjustment);
    r.num("KENSHICD", s.municipality);
    // Fields run June .. May, and each takes the value of its calendar month.
    for (int month : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}) {
        r.num(QStringLiteral("MINZEI_%1").arg(month, 2, 10, QLatin1Char('0')), s.residentTax[month]);
    }
    r.num("DSPKBN", s.display);
    return r;
}

// Only the code and name are stored; the office follows from the code.
Record SampleModel::departmentRecord(const Department& d) const
{
    Record r;
    r.txt("SYOZOK", d.code);
    r.txt("SZKKNJ", d.name);
    return r;
}

// Special-duty counts of a staff member in a month (0 when none). Day-rate
// staff always have some in the processing month, so the count summary and
// the statements have counts of both groups there.
static std::array<int, 6> dutyCounts(const SampleOptions& o, const Staff& s, int ym)
{
    // One month in three has counts, and each of the six counts then has a one-in-three chance of
    // being 1..4. With its own salt (month × 16 + 2), payment and countRecords get the same counts
    // for a staff member and month.
    std::array<int, 6> c{};
    Random r(o.seed, quint64(s.index), quint64(ym) * 16 + 2);
    const bool surely = s.dayRate() && ym == sampleFacts().processingMonth;
    if (r.below(3) == 0 || surely) {
        for (int& v : c) {
            v = r.below(3) == 0 ? r.between(1, 4) : 0;
        }
    }
    // Example: day-rate staff member 15 with all six at zero gets c[3] = 1 + 0 = 1.
    if (surely && std::all_of(c.cbegin(), c.cend(), [](int v) { return v == 0; })) {
        c[std::size_t(s.index % 6)] = 1 + s.index % 3;
    }
    return c;
}

Record SampleModel::payment(const Staff& s, int payType, int ym, int appointClass, const QString& department,
                            qint64 previousTaxable) const
{
    // A fresh Random per staff, month and pay type, so a record does not depend on which records
    // were built before it; the class-8 and ordinary monthly records of one month draw the same
    // numbers.
    Random r(options_.seed, quint64(s.index), quint64(ym) * 16 + 3 + payType);
    const int month = ym % 100;
    qint64 kyuryo = 0, ktyogk = 0, styogk = 0, ktokub = 0, fuyote = 0, jyukyo = 0, tukinh = 0, tukink = 0;
    qint64 hekici = 0, hekjun = 0, syukuh = 0, syukuk = 0, tansin = 0, tokgyo = 0, zangyo = 0, jidou = 0;
    qint64 kimatu = 0, kinben = 0, kyujit = 0, tagaku = 0, kisyuh = 0, kisyuk = 0, chiiki = 0, kmzoge = 0;
    qint64 kmchiiki = 0, kbchiiki = 0;
    qint64 sykais = 0, nikais = 0, kskais = 0, khkais = 0, zakai1 = 0, zakai2 = 0, kykais = 0, tgkais = 0;
    std::array<int, 6> duty{};
    qint64 kmmmdd = 0, kbmmdd = 0, kmzrit = 0, kbzrit = 0, kmritu = 0, kbritu = 0;
    qint64 nenfus = 0;
    Amount zeirt2;
    // Pay type 5 comes only in months 7, 1 and 3 (see forEachPayment), so only it can be a March
    // bonus.
    const bool bonus = payType == 2 || payType == 5;
    const bool marchBonus = bonus && month == 3;

    if (payType == 1) {
        kyuryo = s.salary;
        styogk = s.teacherAdjust;
        ktokub = s.teacherSpecial;
        fuyote = s.dependantsAllowance;
        jyukyo = s.housing;
        tukinh = s.commuteFree;
        tukink = s.commuteTaxed;
        hekici = s.remote;
        // Example: 185000 + 7400 + 13000 = 205400 gives a regional allowance of 6162.
        chiiki = (kyuryo + styogk + fuyote) * kRegionalRate / 100;
        if (appointClass == 8) { // a share of a month: about a third
            kyuryo /= 3;
            chiiki /= 3;
            styogk = ktokub = fuyote = jyukyo = tukinh = tukink = hekici = 0;
        } else {
            // Duty counts come only on full-month records and are taken from dutyCounts, so they
            // match the count summary.
            duty = dutyCounts(options_, s, ym);
            for (int i = 0; i < 6; ++i) {
                tokgyo += qint64(kSpecialDutyPrice[i]) * duty[i];
            }
            if (!s.dayRate()) {
                // Which draws happen depends on the conditions below, so changing one condition
                // shifts the numbers of later fields in this record.
                zakai1 = r.below(3) == 0 ? r.between(1, 12) : 0;
                zakai2 = r.below(6) == 0 ? r.between(1, 4) : 0;
                // Example: (185000 + 6162) / 155 = 1233, and 4 hours at 125 % give 1233 × 4 × 125
                // / 100 = 6165.
                const qint64 hourly = (kyuryo + chiiki) / 155;
                zangyo = hourly * zakai1 * 125 / 100 + hourly * zakai2 * 135 / 100;
                if (s.jobType == 10) {
                    kskais = r.between(0, 4);
                    khkais = r.between(0, 2);
                    kisyuh = kskais * 4400 + khkais * 2200;
                    // kisyuk is 1000 only at 4 boarding duties, the most that kskais draws.
                    kisyuk = kskais > 3 ? 1000 : 0;
                }
                if (s.index % 7 == 0) {
                    sykais = r.between(0, 3);
                    nikais = r.between(0, 2);
                    syukuh = sykais * 4400 + nikais * 2200;
                }
                if (s.index % 9 == 4) {
                    kykais = r.between(0, 2);
                    kyujit = kykais * 8000;
                }
                if (s.jobType == 1 && s.index % 3 == 0) {
                    tgkais = r.between(1, 10);
                    tagaku = tgkais * 290;
                }
                if (s.office == 8) {
                    hekjun = kyuryo * 4 / 100;
                }
                if (s.index % 13 == 6) {
                    tansin = 30000;
                }
                if (s.dependants > 0 && s.index % 2 == 0) {
                    jidou = 10000 * s.dependants;
                }
            }
        }
        if (month == 12 && !s.dayRate() && s.index % 4 == 1) {
            // In December every fourth monthly staff member gets a year-end adjustment: index % 8
            // == 1 a refund of 1000..5900, the others a payment of 2000..9900.
            nenfus = (s.index % 8 == 1) ? -(1000 + r.below(50) * 100) : 2000 + r.below(80) * 100;
        }
        zeirt2 = *Amount::parse(u"3.063");
    } else if (payType == 4 && ym == facts_.processingMonth) {
        // Refunds smaller than any additional payment, no commuting part (see
        // processingAdjustments_).
        kyuryo = processingAdjustments_.value(s.index, 1) > 0 ? 3000 + r.below(30) * 100 : -(1000 + r.below(10) * 100);
        // Integer division truncates toward zero: −1500 gives −45.
        chiiki = kyuryo * kRegionalRate / 100;
        zeirt2 = *Amount::parse(u"3.063");
    } else if (payType == 4) { // additional payment or refund of monthly pay
        // Even indexes are paid 1000..3900 more and odd ones pay as much back; every third index
        // also returns half of the free commuting allowance.
        kyuryo = (s.index % 2 == 0 ? 1 : -1) * (1000 + r.below(30) * 100);
        chiiki = kyuryo * kRegionalRate / 100;
        tukinh = s.index % 3 == 0 ? -(s.commuteFree / 2) : 0;
        zeirt2 = *Amount::parse(u"3.063");
    } else if (payType == 3) { // difference allowance after a pay rise
        // Example: step 10 gives 800, with a regional part of 24.
        kyuryo = 500 + s.step * 30;
        chiiki = kyuryo * kRegionalRate / 100;
        ktyogk = s.jobType <= 3 ? 300 : 0;
        zeirt2 = *Amount::parse(u"3.063");
    } else { // bonus: June and December; additional payments and refunds
        // Bonus periods count from the first appointment, not the current one.
        const int start = s.appointments.first().from;
        // Months and days since the appointment (whole months up to six).
        const int ref = month == 6 || month == 7 ? ymd(ym / 100, 6, 1) : ymd(ym / 100 - (month <= 3 ? 1 : 0), 12, 1);
        const QDate from(start / 10000, start / 100 % 100, start % 100);
        QDate to(ref / 10000, ref / 100 % 100, ref % 100);
        // Every appointment here starts on the 1st, so days stay 0; a negative day difference
        // would borrow a month.
        int months = (to.year() - from.year()) * 12 + to.month() - from.month();
        int days = to.day() - from.day();
        if (days < 0) {
            --months;
            days += from.daysInMonth();
        }
        // Before the appointment starts, or outside the processing fiscal year, the full six
        // months count.
        if (from > to || fiscalYearOf(ym) != facts_.fiscalYear) {
            months = 6;
            days = 0;
        }
        if (months >= 6) {
            months = 6;
            days = 0;
        }
        // Example: an April 1 start with a June bonus gives 2 months, so 200 and rates 30 and 30.
        // A June 1 start has 0 months 0 days, which becomes 1, with rates 30 and 5. An April
        // start's December bonus is capped at 600, with rates 100 and 100.
        kmmmdd = months * 100 + days + (months == 0 && days == 0 ? 1 : 0);
        kbmmdd = kmmmdd;
        kmzrit = termEndRate(int(kmmmdd));
        kbzrit = diligenceRate(int(kbmmdd));
        const bool june = month == 6 || month == 7;
        const qint64 termRatio = june ? kTermEndJune : kTermEndDecember;
        const qint64 diliRatio = june ? kDiligenceJune : kDiligenceDecember;
        if (month == 6 || month == 12) {
            // Only the June and December bonuses carry the combined rate: 12250 × 30 / 10 = 36750.
            kmritu = termRatio * kmzrit / 10;
            kbritu = diliRatio * kbzrit / 10;
        }
        // base and regional are worked out for every bonus, but only pay type 2 uses them.
        const qint64 base = s.salary + s.teacherAdjust + s.dependantsAllowance;
        const qint64 regional = (s.salary + s.teacherAdjust + s.dependantsAllowance) * kRegionalRate / 100;
        if (payType == 2) {
            // Ratios are in ten-thousandths and rates in per cent, hence the division by 1000000.
            // Example: 205400 × 13750 × 100 / 1000000 = 282425 of term-end pay before the regional
            // part.
            kmchiiki = regional * termRatio * kmzrit / 1000000;
            kbchiiki = regional * diliRatio * kbzrit / 1000000;
            kimatu = base * termRatio * kmzrit / 1000000 + kmchiiki;
            kinben = (s.salary + regional) * diliRatio * kbzrit / 1000000 + kbchiiki;
        } else {
            // Pay type 5 is a signed additional payment or refund by index parity; the March one
            // goes into KMZOGE instead of KINBEN.
            kimatu = (s.index % 2 == 0 ? 1 : -1) * (500 + r.below(40) * 100);
            if (marchBonus) {
                kmzoge = (s.index % 3 == 0 ? -1 : 1) * (300 + r.below(20) * 100);
            } else {
                kinben = (s.index % 2 == 0 ? 1 : -1) * (300 + r.below(20) * 100);
            }
        }
        zeirt2 = *Amount::parse(u"4.084");
    }

    // Totals by the payment entry's rule: first the pay total and the taxable
    // amount the deductions are worked out from, then, with the deductions, the
    // deduction total and the net payment. In a March bonus record the
    // diligence box is KMZOGE, as the entry screen shows it.
    using F = PayField;
    PayValues v;
    v[F::Kyuyo] = Amount::fromInt(kyuryo);
    v[F::Ktyogk] = Amount::fromInt(ktyogk);
    v[F::Styogk] = Amount::fromInt(styogk);
    v[F::Ktokub] = Amount::fromInt(ktokub);
    v[F::Tukink] = Amount::fromInt(tukink);
    v[F::Tukinh] = Amount::fromInt(tukinh);
    v[F::Jyukyo] = Amount::fromInt(jyukyo);
    v[F::Fuyote] = Amount::fromInt(fuyote);
    v[F::Hekici] = Amount::fromInt(hekici);
    v[F::Hekjun] = Amount::fromInt(hekjun);
    v[F::Tokgyo] = Amount::fromInt(tokgyo);
    v[F::Tansin] = Amount::fromInt(tansin);
    v[F::Syukuk] = Amount::fromInt(syukuk);
    v[F::Syukuh] = Amount::fromInt(syukuh);
    v[F::Kisyuk] = Amount::fromInt(kisyuk);
    v[F::Kisyuh] = Amount::fromInt(kisyuh);
    v[F::Zangyo] = Amount::fromInt(zangyo);
    v[F::Tagaku] = Amount::fromInt(tagaku);
    v[F::Jidout] = Amount::fromInt(jidou);
    v[F::Kimatu] = Amount::fromInt(kimatu);
    v[F::Kinben] = Amount::fromInt(marchBonus ? kmzoge : kinben);
    v[F::Kyujit] = Amount::fromInt(kyujit);
    v[F::Chiiki] = Amount::fromInt(chiiki);
    v[F::Nenfus] = Amount::fromInt(nenfus);
    // First pass: only the pay total and the taxable amount are read, since the deductions are not
    // set yet.
    computeTotals(v, payType);
    const qint64 ssikyu = v[F::Ssikyu].truncInt();
    const qint64 kazeig = v[F::Kazeig].truncInt();
    qint64 kenko = 0, kosei = 0, koyou = 0, syotok = 0, minzei = 0;
    // Monthly social insurance and resident tax apply only to full-month records.
    if (payType == 1 && appointClass != 8) {
        if (s.socialInsured()) {
            // standardPay is in thousands, so × 998 / 20 is × 49.9: 240 gives 11976. Care adds 160
            // to the 998.
            kenko = qint64(s.standardPay) * (998 + (s.care ? 160 : 0)) / 20;
            kosei = qint64(s.standardPay) * 183 / 2;
        }
        minzei = s.municipality ? s.residentTax[month] : 0;
    } else if (payType == 2 && s.socialInsured()) {
        // Bonus rates are 4.99 % and 9.15 % of the pay total; employment insurance below is 0.6 %
        // of any positive pay total.
        kenko = ssikyu * 499 / 10000;
        kosei = ssikyu * 915 / 10000;
    }
    if (s.employInsured() && ssikyu > 0) {
        koyou = ssikyu * 6 / 1000;
    }
    // Example: a taxable 200000 less 20000 of deductions is 180000, and at 3.063 % (raw 30630)
    // 180000 × 30630 / 1000000 = 5513.
    const qint64 taxBase = kazeig - kenko - kosei - koyou;
    if (taxBase > 0) {
        syotok = taxBase * zeirt2.raw() / 1000000; // zeirt2 per cent, 4 fixed decimals
    }
    // Bonus records keep the tax base, which is negative for a refund larger than its deductions.
    const qint64 kmkbdt = bonus ? taxBase : 0;
    v[F::Kenko] = Amount::fromInt(kenko);
    v[F::Kosei] = Amount::fromInt(kosei);
    v[F::Koyou] = Amount::fromInt(koyou);
    v[F::Syotok] = Amount::fromInt(syotok);
    v[F::Minzei] = Amount::fromInt(minzei);
    // Second pass, with the deductions in place, gives KOUGOK and SASIHK.
    computeTotals(v, payType);
    // Only pay types 1 and 4 have blocks; a department outside every block gives 0.
    const int block = payType == 1 || payType == 4 ? blockOf(department, payType) : 0;

    Record rec;
    rec.num("SYOKCD", s.code);
    rec.num("KYUSYU", payType);
    rec.num("SKYUYM", ym);
    rec.num("KYUSEQ", appointClass);
    rec.txt("SYOZOK", department);
    rec.num("SYOSYU", s.jobType);
    rec.txt("KGOKYU", s.grade);
    rec.num("KGOGHO", s.step);
    rec.num("HYOJUN", s.standardPay);
    rec.num("KYURYO", kyuryo);
    rec.num("KTYOGK", ktyogk);
    rec.num("STYOGK", styogk);
    rec.num("KTOKUB", ktokub);
    rec.num("FUYOTE", fuyote);
    rec.num("JYUKYO", jyukyo);
    rec.num("TUKINH", tukinh);
    rec.num("TUKINK", tukink);
    rec.num("HEKICI", hekici);
    rec.num("HEKJUN", hekjun);
    rec.num("SYUKUH", syukuh);
    rec.num("SYUKUK", syukuk);
    rec.num("TANSIN", tansin);
    rec.num("TOKGYO", tokgyo);
    rec.num("ZANGYO", zangyo);
    rec.num("JIDOU", jidou);
    rec.num("KIMATU", kimatu);
    rec.num("KINBEN", kinben);
    rec.num("KYUJIT", kyujit);
    rec.num("TAGAKU", tagaku);
    rec.num("KISYUH", kisyuh);
    rec.num("KISYUK", kisyuk);
    rec.num("SSIKYU", v[F::Ssikyu]);
    rec.num("KAZEIG", v[F::Kazeig]);
    rec.num("KENKO", kenko);
    rec.num("KOSEI", kosei);
    rec.num("KOYOU", koyou);
    rec.num("SYOTOK", syotok);
    rec.num("KMKBDT", kmkbdt);
    rec.num("KOUGOK", v[F::Kougok]);
    rec.num("NENFUS", nenfus);
    rec.num("SASIHK", v[F::Sasihk]);
    rec.num("ZENKAZ", previousTaxable);
    rec.num("SYKAIS", sykais);
    rec.num("NIKAIS", nikais);
    rec.num("KSKAIS", kskais);
    rec.num("KHKAIS", khkais);
    rec.num("ZAKAI1", zakai1);
    rec.num("ZAKAI2", zakai2);
    rec.num("KYKAIS", kykais);
    rec.num("TGKAIS", tgkais);
    static const char* dutyNames[6] = {"N4KAIS", "N5KAIS", "N6KAIS", "N7KAIS", "N8KAIS", "N9KAIS"};
    for (int i = 0; i < 6; ++i) {
        rec.num(dutyNames[i], duty[i]);
    }
    // Day-rate monthly records carry s.days and 21 in the two NHBN fields; all other records carry
    // 0.
    const bool partial = payType == 1 && s.dayRate();
    rec.num("NHBNSI", partial ? s.days : 0);
    rec.num("NHBNBO", partial ? 21 : 0);
    rec.num("NTBNSI", 0);
    rec.num("NTBNBO", 0);
    rec.num("FSINSU", s.dependants);
    rec.num("ZEIRT2", zeirt2);
    rec.num("KMMMDD", kmmmdd);
    rec.num("KBMMDD", kbmmdd);
    rec.num("KMZRIT", kmzrit);
    rec.num("KBZRIT", kbzrit);
    rec.num("KMRITU", kmritu);
    rec.num("KBRITU", kbritu);
    rec.num("FLGOUT", 0);
    rec.num("SYRFLG", block);
    rec.num("KMZOGE", kmzoge);
    rec.num("V340", 0);
    rec.num("CHIIKI", chiiki);
    rec.num("KMCHIIKI", kmchiiki);
    rec.num("KBCHIIKI", kbchiiki);
    rec.num("MINZEI", minzei);
    // The municipality is written only when resident tax was deducted.
    rec.num("KENSHICD", minzei ? s.municipality : 0);
    return rec;
}

// The appointment covering the first day of a month of the processing fiscal
// year; null when the staff member has none that month.
static const Appointment* appointmentIn(const Staff& s, int ym)
{
    // Example: 202701 gives 20270101. Pattern 3 has no appointment in September (it ends August 31
    // and restarts October 1), and pattern 5 has none in April or May.
    const int first = ym * 100 + 1;
    for (const Appointment& a : s.appointments) {
        if (a.from <= first && first <= a.to) {
            return &a;
        }
    }
    return nullptr;
}

void SampleModel::forEachPayment(const std::function<void(const Record&)>& sink) const
{
    const QList<int> all = months();
    for (const Staff& s : staff_) {
        // previousTaxable carries the last monthly record's KAZEIG into the next month's ZENKAZ,
        // and restarts at 0 after a month without an appointment.
        qint64 previousTaxable = 0;
        for (int ym : all) {
            const int month = ym % 100;
            const bool current = fiscalYearOf(ym) == facts_.fiscalYear;
            // Earlier fiscal years use the first appointment with class 1, and their monthly
            // record goes to the current department, so every month there has a record.
            const Appointment* a = current ? appointmentIn(s, ym) : &s.appointments.first();
            if (!a) {
                previousTaxable = 0;
                continue;
            }
            const int cls = current ? a->appointClass : 1;
            const Record monthly = payment(s, 1, ym, cls, current ? a->department : s.department, previousTaxable);
            sink(monthly);
            previousTaxable = monthly.amount(QStringLiteral("KAZEIG")).truncInt();
            // Pattern 4 moved in July: the old department pays its share of July.
            if (current && s.index % 6 == 4 && month == 7) {
                // Passes class 8 and 0 as the previous taxable amount; payment gives class 8 a
                // third of the pay, with no social insurance or resident tax.
                sink(payment(s, 1, ym, 8, s.appointments.first().department, 0));
            }
            if (!s.dayRate() && (month == 6 || month == 12)) {
                sink(payment(s, 2, ym, 0, a->department, 0));
            }
            // The difference allowance after the pay rise is paid in December.
            if (!s.dayRate() && month == 12 && s.index % 3 == 0) {
                sink(payment(s, 3, ym, 0, a->department, 0));
            }
            // Additional payments and refunds (those of the processing month: see
            // the constructor).
            if (ym == facts_.processingMonth ? processingAdjustments_.contains(s.index) : (s.index + month) % 5 == 0) {
                sink(payment(s, 4, ym, 0, a->department, 0));
            }
            // Pay type 5 goes to monthly staff with index % 7 == 2 (2, 9, 16 …) in July, January
            // and March.
            if (!s.dayRate() && (month == 7 || month == 1 || month == 3) && s.index % 7 == 2) {
                sink(payment(s, 5, ym, 0, a->department, 0));
            }
        }
    }
}

QList<Record> SampleModel::countRecords() const
{
    QList<Record> result;
    QList<int> all = months();
    for (int ym : all) {
        // Sums 0..5 hold job type 5's counts, and 6..11 those of the other day-rate job type.
        std::array<qint64, 12> sums{};
        for (const Staff& s : staff_) {
            if (!s.dayRate()) {
                continue;
            }
            const bool current = fiscalYearOf(ym) == facts_.fiscalYear;
            // Skipped exactly where forEachPayment writes no monthly record, so the sums match the
            // counts in the records.
            if (current && !appointmentIn(s, ym)) {
                continue;
            }
            const std::array<int, 6> c = dutyCounts(options_, s, ym);
            for (int i = 0; i < 6; ++i) {
                sums[(s.jobType == 5 ? 0 : 6) + i] += c[i];
            }
        }
        Record r;
        r.num("NENDO", fiscalYearOf(ym));
        r.num("SYORID", ym);
        static const char* names[6] = {"N4KAIS", "N5KAIS", "N6KAIS", "N7KAIS", "N8KAIS", "N9KAIS"};
        for (int g = 0; g < 2; ++g) {
            for (int i = 0; i < 6; ++i) {
                // One record per month even when every sum is 0; N4KAIS_01 .. N9KAIS_01 hold job
                // type 5, and the _02 fields hold the other type.
                r.num(QString::fromLatin1(names[i]) + (g == 0 ? QStringLiteral("_01") : QStringLiteral("_02")),
                      sums[g * 6 + i]);
            }
        }
        result.append(r);
    }
    return result;
}

QList<Record> SampleModel::calculationRecords() const
{
    QList<Record> result;
    const int ym = facts_.processingMonth;
    for (const Staff& s : staff_) {
        const Appointment* a = appointmentIn(s, ym);
        if (!a) {
            continue;
        }
        // Multiples of 4 are the staff that adjustable leaves out, so none of these pay type 4
        // records appears in forEachPayment's output.
        if (s.index % 4 == 0) {
            result.append(payment(s, 4, ym, 0, a->department, 0));
        }
    }
    if (!staff_.isEmpty()) {
        const Staff& s = staff_.first();
        // One class-8 monthly record of the first staff member, a kind that forEachPayment only
        // makes in July.
        result.append(payment(s, 1, ym, 8, s.department, 0));
    }
    return result;
}

} // namespace vek::sample
