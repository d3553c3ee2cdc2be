#pragma once

// The entry routine of every single-task program; a program's main.cpp is one line:
//
//   int main(int argc, char** argv) { return vek::ui::runProgram<vek930::frmVek930>(argc, argv); }
//
// The routine:
//   1. when the window declares `static bool acceptsArguments(const QStringList&)`,
//      a command line it refuses ends the program silently, before anything shows;
//   2. the backdrop frmBack with its start check (may end the process silently);
//   3. the main window: `static std::unique_ptr<PfKeyWindow> create()` when the
//      window declares one, else its default constructor (its load);
//   4. startWindow: by the window's startOrder():
//        ShowThenStart   placed centred and shown, then gnsStart();
//        OpenBeforeShow  gnsStart() (database, lists, drive list), then shown,
//                        then gnsShown() (focus, start messages);
// then the event loop runs until the program ends the process. The window tests
// start their windows through startWindow too (window_fixture.h).

#include "frm_back.h"
#include "pf_key_window.h"

#include <QStringList>

#include <concepts>
#include <functional>
#include <memory>

namespace vek::ui {

// The program's arguments (without the program itself).
QStringList programArguments();
// The name of the running program's file ("vek900"), for its instance lock.
QString programName();

// How a program's window is made.
struct ProgramStart {
    // Empty: every command line goes on to the backdrop's start check.
    std::function<bool(const QStringList&)> acceptsArguments;
    std::function<std::unique_ptr<PfKeyWindow>()> create;
};

// Placed centred, kept in front of the backdrop, shown and made active.
void showProgramWindow(PfKeyWindow& window);
// Step 4 of the entry routine: the window shown and started as its startOrder says.
void startWindow(PfKeyWindow& window);

int runProgram(int argc, char** argv, const ProgramStart& start);

// How runProgram<Window> makes the window (its acceptsArguments and create, where
// it declares them).
template <class Window>
ProgramStart programStart()
{
    ProgramStart start;
    if constexpr (requires(const QStringList& a) {
                      {
                          Window::acceptsArguments(a)
                          } -> std::convertible_to<bool>;
                  }) {
        start.acceptsArguments = [](const QStringList& a) { return Window::acceptsArguments(a); };
    }
    if constexpr (requires { Window::create(); }) {
        start.create = [] { return std::unique_ptr<PfKeyWindow>(Window::create()); };
    } else {
        start.create = [] { return std::unique_ptr<PfKeyWindow>(std::make_unique<Window>()); };
    }
    return start;
}

template <class Window>
int runProgram(int argc, char** argv)
{
    return runProgram(argc, argv, programStart<Window>());
}

} // namespace vek::ui
