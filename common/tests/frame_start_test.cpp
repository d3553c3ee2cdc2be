// The entry routine as a user meets it: a blank command line and a second
// instance end at once without a window; "/X" runs.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StartedProgram {
public:
    StartedProgram(const QString& runtimeDir, const QStringList& args, const QString& order = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir);
        env.insert("VEK_PROBE_ORDER", order);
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
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
            && process.readAllStandardOutput().isEmpty();
    }
    // True when the program says it started; its further lines go to said.
    bool starts()
    {
        if (!process.waitForReadyRead(30000)) {
            return false;
        }
        QByteArray out = process.readAllStandardOutput();
        while ((!out.endsWith('\n') || out.count('\n') < lines) && process.waitForReadyRead(5000)) {
            out += process.readAllStandardOutput();
        }
        said = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        return !said.isEmpty() && said.takeFirst() == u"started";
    }

    QProcess process;
    QStringList said;
    int lines = 3; // what a started program says
};

} // namespace

TEST(StartUp, BlankCommandLineAndSecondInstanceEndSilently)
{
    QTemporaryDir runtime;
    EXPECT_TRUE(StartedProgram(runtime.path(), {}).endsSilently());
    EXPECT_TRUE(StartedProgram(runtime.path(), {"  "}).endsSilently());
    EXPECT_TRUE(StartedProgram(runtime.path(), {"refuse"}).endsSilently()) << "a command line the program refuses";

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
    EXPECT_EQ(program.said.value(1), QStringLiteral("はい(&Y)"));
}

// A window starts after it is shown, or opens before it shows and goes on once shown.
TEST(StartUp, TheWindowChoosesTheOrder)
{
    QTemporaryDir runtime;
    StartedProgram showFirst(runtime.path(), {"/X"});
    ASSERT_TRUE(showFirst.starts());
    EXPECT_EQ(showFirst.said.value(0), u"shown");
    showFirst.process.kill();
    showFirst.process.waitForFinished();

    StartedProgram openFirst(runtime.path(), {"/X"}, QStringLiteral("open"));
    openFirst.lines = 4;
    ASSERT_TRUE(openFirst.starts());
    EXPECT_EQ(openFirst.said.value(0), u"hidden");
    EXPECT_EQ(openFirst.said.value(2), u"then shown");
}
