// A program reduced to its entry routine, started by program_locale_test under
// a desktop's locale settings. Where its window would be made it reports, one
// line each, and ends: the size and the date of a three-byte file as Qt's own
// file dialog lists them, the C library's number and character categories, and
// LC_ALL and LANGUAGE as the programs it starts would find them.

#include "start_up.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

// Column `column` of the file's row in the dialog's own list, once its
// background reader has filled it in.
QString dialogText(QFileSystemModel& model, const QString& path, int column)
{
    QElapsedTimer timer;
    timer.start();
    QString text;
    while (text.isEmpty() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex row = model.index(path);
        text = model.data(row.sibling(row.row(), column)).toString();
    }
    return text;
}

void reportLocale()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc.csv"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("abc");
        file.close();
    }
    if (file.open(QIODevice::ReadOnly)) { // dated once written
        file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(9, 5)), QFileDevice::FileModificationTime);
        file.close();
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(dir.path());
    QFileSystemModel* model = dialog.findChild<QFileSystemModel*>();
    say(model ? dialogText(*model, path, 1) : QString());
    say(model ? dialogText(*model, path, 3) : QString());
    say(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)));
    say(QString::fromLatin1(std::setlocale(LC_CTYPE, nullptr)));
    say(qEnvironmentVariableIsSet("LC_ALL") ? qEnvironmentVariable("LC_ALL") : QStringLiteral("(unset)"));
    say(qEnvironmentVariableIsSet("LANGUAGE") ? qEnvironmentVariable("LANGUAGE") : QStringLiteral("(unset)"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    vek::ui::ProgramStart start;
    start.create = []() -> std::unique_ptr<vek::ui::PfKeyWindow> {
        reportLocale();
        std::_Exit(0);
    };
    return vek::ui::runProgram(argc, argv, start);
}
