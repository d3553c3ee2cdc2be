#pragma once

// A deterministic, wholly fictitious data set for trying the programs and for
// their tests: names, prefectures and municipalities, departments, staff of
// every job type, the management, block and special-duty count records, and the
// payment records of the fiscal year(s) up to the processing month. The same
// options and seed always give the same data, byte for byte.
//
//   vek::sample::SampleOptions options;            // 40 staff, one fiscal year
//   QString error = vek::sample::fillSampleData(dataDir, options);
//   error = vek::sample::writeSampleMedium(mediaDir, options);
//   error = vek::sample::writeSampleDeploySettings(deployIni);
//
// The tool vek_sampledata and the test fixture vek::testing::SampleFixture
// are built on these two functions.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace vek::sample {

struct SampleOptions {
    int staffCount = 40;
    // Fiscal years of payment records, ending with the fiscal year of the
    // processing month (its months April .. the processing month).
    int years = 1;
    quint32 seed = 1;
};

// Facts of every sample data set that tests may rely on.
struct SampleFacts {
    int processingMonth = 202701; // SKKANRI.SYORID (January of fiscal year 2026)
    int fiscalYear = 2026;        // SKKANRI.NENDO: payment records from 202604 to 202701
    int homePrefecture = 27;      // [SYSTEM] KENCD; 市町村 rows of 27 have DSPKBN 0
    QList<int> otherPrefectures;  // 8, 13, 26, 28 (8 gives the 5-digit municipality codes "08xxx")
    int homeMunicipalities = 30;  // municipalities of the home prefecture
    int municipalitiesPerOther = 4;
    QString prefectureFile = QStringLiteral("SHICHOSON.CSV"); // prefecture/municipality file of the medium
    QString calculationFile = QStringLiteral("GKSYKEI.csv");  // calculation result file of the medium
    // Staff codes are firstStaffCode + n * staffCodeStep (n = 0 .. staffCount - 1);
    // staff n has job type n % 10 + 1 (5 and 6 are the day-rate staff, grade "N").
    int firstStaffCode = 1000001;
    int staffCodeStep = 7;
    // Department codes: "E4xxx" (elementary) and "E5xxx" (junior high), half each,
    // in code order; their finance office is the one the code gives
    // (prfZaimuOfSyozk): "E4101".. office 1, "E4200" office 2, "E4301".. office 3,
    // and so on, round the nine offices (office 2 only once per school kind).
    // Payment records of pay types 1 and 4 carry their block number in SYRFLG;
    // blocks 1-22 are pay type 1, 23-44 pay type 4.
    // Every record keeps the payment entry's rules: bonuses (pay type 2) in June
    // and December, the difference allowance (pay type 3) in December.
    // The processing month holds monthly pay, additional payments and refunds
    // (pay type 4) of monthly and day-rate staff, special-duty counts, resident
    // tax of several municipalities and insurance entries and exits not yet
    // processed (state code 0 with a date: entries dated the processing month's
    // first day, social and employment exits dated 31 December).
    // The calculation result file holds pay type 4 records of the processing
    // month (every fourth staff member) that are not in the database yet, plus
    // one pay type 1 line of appointment class 8.
    // Deployment settings ([SYSTEM] of deploy.ini, writeSampleDeploySettings):
    // KENCD = homePrefecture and MASTER = the yescrypt hash of masterPassword
    // (lower case, as the menu compares it).
    QString masterPassword = QStringLiteral("mihon2027");
    QString masterPasswordHash =
        QStringLiteral("$y$j9T$Rvf6Ke3V8M71EXYAVhUMZ/$G6CljtISxfg2d5VdyCvA.BJYFklJcfkyPq1BHGowmx6");
};
SampleFacts sampleFacts();

// The number of departments a data set of this size has.
int departmentCount(const SampleOptions& options);
// The staff code of staff member n (0-based).
int staffCode(int n);

// Fills a fresh pair made by vek_makedb in dataDir (VEK.DAT, VEKENV.DAT).
// Refuses a pair that already holds staff or payment records. Empty on
// success, else what went wrong.
QString fillSampleData(const QString& dataDir, const SampleOptions& options);

// Writes the sample's deployment settings file (home prefecture and master
// password, see SampleFacts). Empty on success, else what went wrong.
QString writeSampleDeploySettings(const QString& deployIniPath);

// Writes the files other systems deliver into mediaDir: SKKANRI.CSV,
// SKSYOKU.CSV, SKSYOZK.CSV (master restore), SHICHOSON.CSV (prefectures and
// municipalities) and GKSYKEI.csv (calculation result), code page 932, CR LF.
// Empty on success, else what went wrong.
QString writeSampleMedium(const QString& mediaDir, const SampleOptions& options);

} // namespace vek::sample
