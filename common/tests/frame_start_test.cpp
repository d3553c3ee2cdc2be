// The entry routine as a user meets it: a blank command line and a second
// instance end at once without a window; "/X" runs.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StartedProgram {
public:
    StartedProgram(const QString& runtimeDir, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VEK_FRAME_PROBE), args);
        process.waitForStarted();
    }
    ~StartedProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool endsSilently()
    {
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0 && process.readAllStandardOutput().isEmpty();
    }
    // True when the program says it started; its further lines go to said.
    bool starts()
    {
        if (!process.waitForReadyRead(30000)) {
            return false;
        }
        QByteArray out = process.readAllStandardOutput();
        while (!out.endsWith('\n') && process.waitForReadyRead(5000)) {
            out += process.readAllStandardOutput();
        }
        said = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        return !said.isEmpty() && said.takeFirst() == u"started";
    }

    QProcess process;
    QStringList said;
};

} // namespace

TEST(StartUp, BlankCommandLineAndSecondInstanceEndSilently)
{
    QTemporaryDir runtime;
    EXPECT_TRUE(StartedProgram(runtime.path(), {}).endsSilently());
    EXPECT_TRUE(StartedProgram(runtime.path(), {"  "}).endsSilently());

    StartedProgram first(runtime.path(), {"/X"});
    ASSERT_TRUE(first.starts());
    EXPECT_TRUE(StartedProgram(runtime.path(), {"/X"}).endsSilently());
    EXPECT_EQ(first.process.state(), QProcess::Running) << "the first goes on";

    first.process.kill();
    first.process.waitForFinished();
    EXPECT_TRUE(StartedProgram(runtime.path(), {"/X", "@"}).starts()) << "the lock ends with its process";
}

// Every program's entry routine gives Qt's standard buttons their Japanese texts
// (the translation is installed with the system's packages).
TEST(StartUp, StandardButtonsAreJapanese)
{
    QTemporaryDir runtime;
    StartedProgram program(runtime.path(), {"/X"});
    ASSERT_TRUE(program.starts());
    EXPECT_EQ(program.said, QStringList{QStringLiteral("はい(&Y)")});
}
