#pragma once

// The locale every program runs with, whatever the desktop's language.
//
// Qt's own dialogs (the file dialog's sizes and dates) follow Qt's system locale,
// which Qt reads from the environment once, the first time it is asked. The C
// library keeps the desktop's settings (character set, messages), except for
// numbers: strtod, printf and the like read and write "1.5" as the files hold it.
//
//   useJapaneseSystemLocale();   // before the QApplication is made
//   QApplication app(argc, argv);
//   keepPlainNumbers();          // the application gave the C library the desktop's locale

namespace vek::ui {

// Makes Qt's system locale Japanese for the whole process: it is read under
// LC_ALL=ja_JP.UTF-8 (no LANGUAGE list), then the environment is given back as it
// was, so the C library and the programs started from here see the desktop's
// settings. Works without the Japanese locale installed in the C library. Call it
// while the process has a single thread, before anything asks for the system
// locale. False when the system locale had been read before and stays as it was.
bool useJapaneseSystemLocale();

// The C library's numbers back to the "C" locale (LC_NUMERIC) after the
// application set the desktop's locale.
void keepPlainNumbers();

} // namespace vek::ui
