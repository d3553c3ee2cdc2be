// A single-task program reduced to its frame, started by frame_start_test: it
// says "started" once its window stands, then the text its message boxes give the
// Yes button, and waits like any program.

#include "pf_key_window.h"
#include "start_up.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

class ProbeWindow : public vek::ui::PfKeyWindow {
public:
    ProbeWindow() { setWindowTitle(QStringLiteral("試験")); }
    void gnsStart() override
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes);
        std::printf("started\n%s\n", box.button(QMessageBox::Yes)->text().toUtf8().constData());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<ProbeWindow>(app);
}
