#pragma once

// The entry routine of a single-task program:
//   1. the backdrop frmBack with its start check (may end the process silently);
//   2. the main window (its constructor is its load), placed centred, shown;
//   3. the window's start method (gnsStart, or the one given).
// then the event loop runs until the program ends the process.
//
//   int main(int argc, char** argv) {
//       QApplication app(argc, argv);
//       return vek::ui::StartUp<frmVek915>(app);                         // gnsStart
//       // return vek::ui::StartUp<frmVek930>(app, &frmVek930::gnsStrat); // own start method
//   }
//
// Programs with entry routines of their own (opening the database or filling a
// drive list before the window is shown) call showBackdrop() first and
// showMainWindow() for their window.

#include "frm_back.h"
#include "pf_key_window.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace vek::ui {

// The program's arguments (without the program itself).
QStringList programArguments(const QCoreApplication& app);
// The name of the running program's file ("vek900"), for its instance lock.
QString programName();

// Step 1: Qt's Japanese texts (qt_translation.h), the backdrop and its start check.
frmBack& showBackdrop(const QStringList& arguments, const QString& name);
frmBack& showBackdrop();
// Step 2: place centred and show, keep it in front of the backdrop.
void showMainWindow(QWidget& window);

// The whole entry routine for a window made by create; start runs after it is shown.
int StartUp(QApplication& app, const std::function<std::unique_ptr<QWidget>()>& create,
            const std::function<void(QWidget&)>& start);

template <class Window>
int StartUp(QApplication& app, void (Window::*start)() = &Window::gnsStart)
{
    return StartUp(
        app, [] { return std::unique_ptr<QWidget>(new Window()); },
        [start](QWidget& w) { (static_cast<Window&>(w).*start)(); });
}

} // namespace vek::ui
