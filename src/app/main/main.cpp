// Entry of the viewer: the shared tables, the application, the document windows; then either
// the hand-off to this user's running copy, or the frame with the document named on the
// command line.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QStringList>

#include "app/TypesDocument.h"
#include "app/fenetres/BoitesMessage.h"
#include "app/fenetres/Demarrage.h"
#include "app/fenetres/dlgApropos.h"
#include "app/fenetres/wndMDI.h"
#include "arbre/fenetres/wndArbreFonctionnel.h"

int main(int argc, char** argv) {
    orv::INI_InitialiserCaracteres();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanne"));
    QApplication::setWindowIcon(QIcon(orv::dlgApropos::dessinerEmbleme(64)));

    // The standard dialogs and menus of the toolkit in French, like the rest of the viewer.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    orv::installerBoitesEchec();
    orv::wndMDI::enregistrerFabrique(orv::DocumentKind::ABF, [] { return new orv::wndArbreFonctionnel(); });

    // The command line is one path; a file manager hands it over as one argument.
    return orv::lancerVisionneuse(QApplication::arguments().mid(1).join(' '));
}
