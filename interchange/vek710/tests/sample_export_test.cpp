// The finance interface file made from the sample data set, end to end: the
// window on the sample database exports to the sample medium folder, and the
// file is compared byte for byte with the expected file kept beside this test.

#include "frm_vek710.h"

#include "fake_message_seam.h"
#include "sample_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace vek710 {
namespace {

using vek::Amount;
using vek::MsgAnswer;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing: ") + path.toUtf8() + '>';
}

QString expectedPath(const char* name)
{
    return QStringLiteral(VEK710_EXPECTED_DIR "/") + QString::fromLatin1(name);
}

class SampleExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        open();
    }

    void open()
    {
        w.reset();
        w = std::make_unique<frmVek710>();
        w->gnsStart();
        w->setToday([] { return QDate(2027, 1, 25); });
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    QString file() const { return data.mediaDir() + QStringLiteral("/QALVRIN.CSV"); }

    // F12 with the kind chosen; true when the program ended.
    bool run(int kind)
    {
        w->cboOutKbn->setCurrentIndex(kind);
        try {
            w->pressKey(11);
        } catch (const ProcessEnded&) {
            return true;
        }
        return false;
    }

    // The file written equals the expected one; a differing file is left in the
    // temporary folder for a look.
    void expectFile(const char* name)
    {
        const QByteArray actual = readAll(file());
        const QByteArray expected = readAll(expectedPath(name));
        if (actual != expected) {
            QFile out(QDir::temp().filePath(QString::fromLatin1(name) + QStringLiteral(".actual")));
            if (out.open(QIODevice::WriteOnly)) {
                out.write(actual);
            }
        }
        EXPECT_TRUE(actual == expected) << name << ": written file differs (see " << QDir::tempPath().toStdString()
                                        << "/" << name << ".actual)";
    }

    vek::testing::SampleFixture data;
    FakeMessageSeam seam;
    std::unique_ptr<frmVek710> w;
};

// Monthly staff of January 2027 with the screen's defaults; the medium holds the
// files of other systems, which go after the question.
TEST_F(SampleExportTest, SalaryOfTheProcessingMonthWithTheDefaults)
{
    seam.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(run(0));
    ASSERT_EQ(seam.shown.size(), 1u) << seam.texts().join(u'|').toStdString();
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Question);
    expectFile("QALVRIN_1_202701.CSV");
    EXPECT_EQ(QDir(data.mediaDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("QALVRIN.CSV")});
}

// Day-rate staff one record at a time, and all in one per block, with typed
// dates, sequence, account and special execution code.
TEST_F(SampleExportTest, DayRateSalaryPerRecordAndPerBlock)
{
    struct Case {
        int kind;
        const char* expected;
    };
    for (const Case& c : {Case{3, "QALVRIN_4_202701.CSV"}, Case{5, "QALVRIN_6_202701.CSV"}}) {
        open();
        w->daySyorid->SetValue(n(20270115));
        w->dayKijitu->SetValue(n(20270121));
        w->dayNENDO->SetValue(n(2026));
        w->numSEQNO->setValue(n(990));
        w->numKOZA->setValue(n(5));
        w->txtTOKU->setText(QStringLiteral("T1"));
        seam.answers = {MsgAnswer::Yes};
        EXPECT_TRUE(run(c.kind)) << seam.texts().join(u'|').toStdString();
        expectFile(c.expected);
    }
}

TEST_F(SampleExportTest, MonthsTheFileCannotBeMadeFor)
{
    // The bonus records carry no block number: nothing to export.
    w->dayNENGET->SetValue(n(202612));
    EXPECT_FALSE(run(1));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("該当データがありません。"));

    // April's salary corrections are refunds: their blocks would be written
    // negative, so the run stops before the medium is asked about or emptied.
    seam.shown.clear();
    const QStringList before = QDir(data.mediaDir()).entryList(QDir::Files);
    w->dayNENGET->SetValue(n(202604));
    EXPECT_FALSE(run(0));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text,
              QStringLiteral("ブロック 14 の支給額（本給）がマイナス（-700）になるため、ファイルに書けません。"
                             "\r\n\r\n処理を中止します。"));
    EXPECT_EQ(QDir(data.mediaDir()).entryList(QDir::Files), before);
    EXPECT_TRUE(w->fraSelect->isEnabled());
}

} // namespace
} // namespace vek710
