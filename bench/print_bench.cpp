// The print component on statements: a print command file of 5,000 B4 pages of
// the payment breakdown statement (24 lines a page, 28 amount texts a line)
// rendered to a PDF over the statement's overlay form. Reports pages per second
// and the peak memory of the process; the target is all 5,000 pages in under 10
// seconds, with the same peak memory as 1,000 pages (pages are drawn one at a
// time). Peak memory is the process's: compare the sizes run one at a time,
//   bench/print_bench --benchmark_filter='render.*/1000'
//   bench/print_bench --benchmark_filter='render.*/5000'

#include "num_edit.h"
#include "print_command_file.h"
#include "print_file_reader.h"
#include "print_page_layout.h"
#include "print_renderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

using vek::Amount;

// Peak resident memory of the process in megabytes.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    return 0;
}

Amount tenths(int v)
{
    return Amount::fromRaw(static_cast<std::int64_t>(v) * (Amount::kScale / 10));
}

void text(double x, double y, int w, const QString& s)
{
    vek::prsPrtTE(tenths(static_cast<int>(x * 10)), tenths(static_cast<int>(y * 10)), 3, Amount::fromInt(1), w, 100, s);
}

// A statement file of the given page count, as the statement report writes it.
QString writeStatements(const QString& folder, int pages)
{
    struct Column {
        double x;
        int row;
        int width;
    };
    static const Column columns[] = {
        {23, 2, 12}, {35, 2, 10}, {45, 2, 8},  {53, 2, 10},  {63, 1, 10},  {63, 2, 10},  {73, 2, 8},
        {81, 1, 8},  {81, 2, 8},  {89, 1, 8},  {89, 2, 8},   {97, 2, 8},   {105, 2, 8},  {113, 2, 8},
        {121, 1, 8}, {121, 2, 8}, {129, 1, 8}, {129, 2, 8},  {138, 2, 10}, {149, 1, 10}, {149, 2, 10},
        {159, 2, 8}, {168, 2, 8}, {177, 2, 8}, {185, 2, 11}, {196, 2, 11},
    };
    // About half of a statement's columns are 0 for a staff member (allowances
    // they do not get); the others hold amounts of up to six digits.
    std::mt19937 random(16);
    std::uniform_int_distribution<int> amount(1000, 400000);
    std::bernoulli_distribution paid(0.5);
    vek::gPrtPath() = folder;
    vek::prsPrtST(11, 1);
    vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            vek::prsPrtPE();
        }
        text(11, 3.5, 100, QStringLiteral("令和 6年 4月分"));
        text(175, 4.5, 100, QStringLiteral("%1 -%2").arg(page / 10 % 45 + 1, 2).arg(page % 10 + 1, 3));
        text(163, 5.5, 100, QStringLiteral(" 所得税 "));
        for (int line = 1; line <= 24; ++line) {
            const double row1 = 2 * line + 6.5;
            text(2.2, row1, 75, QStringLiteral("講師                          "));
            text(2.2, row1 + 1, 75, QStringLiteral("山田　太郎"));
            text(14, row1 + 1, 100, QStringLiteral(" 2-05"));
            for (const Column& c : columns) {
                const int value = paid(random) ? amount(random) : 0;
                text(c.x - 5, c.row == 1 ? row1 : row1 + 1, 100,
                     vek::prfNumEdit(Amount::fromInt(value), static_cast<std::int16_t>(c.width), 0, -1, -1, -1, -1));
            }
            text(132, row1, 100, QString());
        }
    }
    vek::prsPrtED();
    return folder + QStringLiteral("/OVL.TMP");
}

void renderStatements(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString ovl = writeStatements(dir.path(), pages);
    const vek::ui::RenderJob job = vek::ui::makeRenderJob(ovl, QStringLiteral(VEK_FORMS_DIR "/VEK100p.ovl"), {},
                                                          QStringLiteral("給料及び諸給与支給内訳明細書印刷"), nullptr);
    if (!job.form) {
        state.SkipWithError("no statement form");
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        const vek::ui::RenderResult result = vek::ui::renderToPdf(job, dir.filePath(QStringLiteral("out.pdf")));
        if (!result.ok) {
            state.SkipWithError(result.error.toStdString().c_str());
            return;
        }
        drawn = result.pages;
    }
    state.counters["pages"] = drawn;
    state.counters["pages_per_s"] = benchmark::Counter(drawn, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["pdf_mb"] = QFile(dir.filePath(QStringLiteral("out.pdf"))).size() / 1048576.0;
}
// Reading and layout alone (no drawing), to tell them from the PDF writer.
void layOutStatements(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString ovl = writeStatements(dir.path(), pages);
    int laid = 0;
    for (auto _ : state) {
        vek::PrintFileReader reader(ovl, vek::PrintFileReader::Grammar::PrintFile);
        vek::PrintLayout layout;
        reader.open();
        laid = 0;
        while (const auto cmd = reader.next()) {
            if (const auto page = layout.take(*cmd)) {
                ++laid;
                benchmark::DoNotOptimize(page->texts.data());
            }
        }
    }
    state.counters["pages_per_s"] = benchmark::Counter(laid, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(layOutStatements)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK(renderStatements)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
