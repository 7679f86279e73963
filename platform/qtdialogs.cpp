/*
 * Loads Qt's Japanese translations into the application and installs them only if they load.
 */
#include "platform/qtdialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavrino {

void InstallQtJapanese(QCoreApplication& application)
{
    // Parented to the application, an installed translator lives as long as the application does.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace tavrino
