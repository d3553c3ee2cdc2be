// Speed of the staff search of the payment entry (vek900, F6) on the sample data
// of 5,000 staff (VEK_BENCH_STAFF sets another count; one fiscal year of
// payment records unless VEK_BENCH_YEARS says otherwise), offscreen:
//   BM_OpenStaffSearch        the search window made, shown and drawn once: the
//                             staff read, the list filled, the columns sized
//                             and the first person's payment records listed
//   BM_OpenStaffSearchPlain   plain SQLite filling the same list: the same rows
//                             read with the sqlite3 C API into a plain table
//                             view whose columns Qt sizes to their contents
//   BM_FilterKeystroke        one keystroke in the filter box of the open
//                             window, drawn: a name character typed, then taken
//                             back with Backspace (each is one keystroke)
//   BM_FilterKeystrokePlain   the same filter over the plain list, the rows
//                             filtered, the view reset and its columns sized
// The ratios of the window to plain SQLite are printed at the end.

#include "staff_help_dialog.h"

#include "bench_data_set.h"
#include "bench_ratio.h"
#include "staff_code.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <vector>

using namespace vek;

namespace {

// 5,000 staff and one fiscal year: the search reads the staff and one person's
// payment records at a time, so more years change little.
bench::BenchDataSet& dataSet()
{
    static bench::BenchDataSet data(5000, 1);
    return data;
}

// A name character that a part of the sample staff have.
const QString kTypedChar = QStringLiteral("野");

void typeInto(QWidget* box, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// Shows the window and lets it draw, as the clerk sees it.
void showAndDraw(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    window.repaint();
}

void BM_OpenStaffSearch(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    int rows = 0;
    for (auto _ : state) {
        vek900::StaffHelpDialog dialog(db.DBDatabase());
        showAndDraw(dialog);
        rows = dialog.staffCount();
    }
    state.counters["staff"] = rows;
}
BENCHMARK(BM_OpenStaffSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterKeystroke(benchmark::State& state)
{
    vek900::StaffHelpDialog dialog(dataSet().db().DBDatabase());
    showAndDraw(dialog);
    auto* filter = dialog.findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    filter->setFocus();
    bool typed = false;
    int shown = 0;
    for (auto _ : state) {
        if (typed) {
            typeInto(filter, Qt::Key_Backspace, QString());
        } else {
            typeInto(filter, Qt::Key_unknown, kTypedChar);
            shown = dialog.staffCount();
        }
        typed = !typed;
        dialog.repaint();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain side: the staff rows and the first person's payment records read
// with the sqlite3 C API, shown in a table view over the texts.

struct PlainStaff {
    QString code;
    QString name;
};

class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(int columns) : columns_(columns) {}
    void setRows(std::vector<QStringList> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole) {
            return {};
        }
        return rows_[static_cast<std::size_t>(index.row())][index.column()];
    }

private:
    int columns_;
    std::vector<QStringList> rows_;
};

class PlainSearch : public QWidget {
public:
    explicit PlainSearch(const QByteArray& file) : staffModel_(2), paymentModel_(4)
    {
        auto* layout = new QVBoxLayout(this);
        filter_ = new QLineEdit(this);
        staffView_ = new QTableView(this);
        paymentView_ = new QTableView(this);
        staffView_->setModel(&staffModel_);
        paymentView_->setModel(&paymentModel_);
        layout->addWidget(filter_);
        layout->addWidget(staffView_, 3);
        layout->addWidget(paymentView_, 2);
        resize(560, 520);
        if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            qFatal("database not opened");
        }
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT SYOKCD, SIMKNJ FROM SKSYOKU ORDER BY SYOKCD", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            codes_.push_back(sqlite3_column_int64(stmt, 0));
            staff_.push_back({vek::staffCodeText(sqlite3_column_int64(stmt, 0)),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))});
        }
        sqlite3_finalize(stmt);
        QObject::connect(filter_, &QLineEdit::textChanged, this, [this] { showStaff(); });
        showStaff();
    }
    ~PlainSearch() override { sqlite3_close(db_); }

    QLineEdit* filter() const { return filter_; }
    int shown() const { return staffModel_.rowCount(); }

private:
    void showStaff()
    {
        const QString text = filter_->text().trimmed();
        std::vector<QStringList> rows;
        std::int64_t first = -1;
        for (std::size_t i = 0; i < staff_.size(); ++i) {
            if (text.isEmpty() || staff_[i].code.contains(text) || staff_[i].name.contains(text, Qt::CaseInsensitive)) {
                if (first < 0) {
                    first = codes_[i];
                }
                rows.push_back({staff_[i].code, staff_[i].name});
            }
        }
        staffModel_.setRows(std::move(rows));
        staffView_->resizeColumnsToContents();
        showPayments(first);
    }

    void showPayments(std::int64_t code)
    {
        std::vector<QStringList> rows;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT SKYUYM, KYUSYU, SYOZOK, KYUSEQ FROM SKSYKEI WHERE SYOKCD = ?"
                           " ORDER BY SKYUYM DESC, KYUSYU, KYUSEQ, SYOZOK",
                           -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, code);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::int64_t ym = sqlite3_column_int64(stmt, 0);
            const int cls = sqlite3_column_int(stmt, 3);
            rows.push_back({QStringLiteral("%1/%2").arg(ym / 100).arg(ym % 100, 2, 10, QLatin1Char('0')),
                            QString::number(sqlite3_column_int(stmt, 1)),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))),
                            cls ? QString::number(cls) : QString()});
        }
        sqlite3_finalize(stmt);
        paymentModel_.setRows(std::move(rows));
        paymentView_->resizeColumnsToContents();
    }

    sqlite3* db_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* staffView_ = nullptr;
    QTableView* paymentView_ = nullptr;
    PlainModel staffModel_;
    PlainModel paymentModel_;
    std::vector<std::int64_t> codes_;
    std::vector<PlainStaff> staff_;
};

void BM_OpenStaffSearchPlain(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(dataSet().dbFile());
    int rows = 0;
    for (auto _ : state) {
        PlainSearch search(file);
        showAndDraw(search);
        rows = search.shown();
    }
    state.counters["staff"] = rows;
}
BENCHMARK(BM_OpenStaffSearchPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterKeystrokePlain(benchmark::State& state)
{
    PlainSearch search(QFile::encodeName(dataSet().dbFile()));
    showAndDraw(search);
    search.filter()->setFocus();
    bool typed = false;
    int shown = 0;
    for (auto _ : state) {
        if (typed) {
            typeInto(search.filter(), Qt::Key_Backspace, QString());
        } else {
            typeInto(search.filter(), Qt::Key_unknown, kTypedChar);
            shown = search.shown();
        }
        typed = !typed;
        search.repaint();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(BM_FilterKeystrokePlain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The offscreen platform says at every new window that it keeps no size hints;
// the figures are easier to read without it.
QtMessageHandler standardHandler = nullptr;

void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        standardHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    standardHandler = qInstallMessageHandler(dropSizeHintNotes);
    QApplication app(argc, argv);
    return bench::runWithRatios(
        argc, argv,
        {{"BM_OpenStaffSearch", "BM_OpenStaffSearchPlain"}, {"BM_FilterKeystroke", "BM_FilterKeystrokePlain"}});
}
