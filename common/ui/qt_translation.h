#pragma once

// Qt's own texts in Japanese: the standard buttons of message boxes and dialogs
// (はい, いいえ, OK, キャンセル, ...), the file dialog, the context menus of text
// boxes; Japanese as the default locale of Qt's own dialogs. Every program's entry
// routine installs it before its first window.

class QCoreApplication;

namespace vek::ui {

// Installs Qt's Japanese translation in the running application (once; a second
// call does nothing). False when the translation file is not installed: the
// standard texts then stay in English.
bool installQtTranslation();

} // namespace vek::ui
