// A single-task program reduced to its frame, started by frame_start_test: it
// says "started" once its start runs, whether its window stands then, the text
// its message boxes give the Yes button, and waits like any program.
// VEK_PROBE_ORDER=open makes it a program that opens before it shows; a command
// line "refuse" is one it does not take.

#include "pf_key_window.h"
#include "start_up.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class ProbeWindow : public vek::ui::PfKeyWindow {
public:
    ProbeWindow() { setWindowTitle(QStringLiteral("試験")); }

    static bool acceptsArguments(const QStringList& arguments) { return arguments != QStringList{u"refuse"_qs}; }

    vek::ui::StartOrder startOrder() const override
    {
        return qEnvironmentVariable("VEK_PROBE_ORDER") == u"open" ? vek::ui::StartOrder::OpenBeforeShow
                                                                  : vek::ui::StartOrder::ShowThenStart;
    }
    void gnsStart() override
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes);
        say("started");
        say(isVisible() ? "shown" : "hidden");
        say(box.button(QMessageBox::Yes)->text().toUtf8().constData());
    }
    void gnsShown() override { say(isVisible() ? "then shown" : "then hidden"); }
};

} // namespace

int main(int argc, char** argv)
{
    return vek::ui::runProgram<ProbeWindow>(argc, argv);
}
