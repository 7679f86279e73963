// Qt's own dialogs (files, printing, page set-up, the standard buttons) as the program wants
// them: in Japanese like the windows, and remembering nothing from one run to the next.
#pragma once

class QCoreApplication;

namespace tavrino {

// Installs Qt's Japanese translations (qtbase_ja, Debian's qt6-translations-l10n) into
// `application`, whatever the system's language. Where they are not installed Qt speaks English.
void InstallQtJapanese(QCoreApplication& application);

// Qt's file dialog keeps its history and last folder in QtProject.conf in the configuration
// folder; the program keeps no state beyond its position file, so Qt's own settings are sent
// where no file can be made. Call before any dialog is made.
void KeepNoQtSettings();

}  // namespace tavrino
