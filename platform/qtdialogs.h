// Qt's own dialogs (files, printing, page set-up, the standard buttons) as the program wants
// them: in Japanese like the windows.
#pragma once

class QCoreApplication;

namespace tavrino {

// Installs Qt's Japanese translations (qtbase_ja, Debian's qt6-translations-l10n) into
// `application`, whatever the system's language. Where they are not installed Qt speaks English.
void InstallQtJapanese(QCoreApplication& application);

}  // namespace tavrino
