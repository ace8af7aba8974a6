// Entry of the viewer: the shared tables, the application, the kinds of document; then either
// the hand-off to this user's running copy, or the frame with the document named on the
// command line.

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <string>

#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/Demarrage.h"
#include "fenetres/cadre/LangueFrancaise.h"
#include "fenetres/cadre/dlgApropos.h"
#include "fenetres/dialogues/Acceder.h"
#include "types/TypesEnregistres.h"

int main(int argc, char** argv) {
    orv::INI_InitialiserCaracteres();
    // The standard dialogs, menus and formats of the toolkit in French, like the rest of the
    // viewer.
    orv::LangueFrancaise francais;
    QApplication application(argc, argv);
    francais.installer();
    QApplication::setApplicationName(QStringLiteral("Orvanne"));
    QApplication::setWindowIcon(QIcon(orv::dlgApropos::dessinerEmbleme(64)));

    orv::installerBoitesEchec();
    orv::installerOuvreurVisionneuse();
    orv::enregistrerTypes();

    // The command line is one path; a file manager hands it over as one argument. Its bytes
    // are taken as they are: an old archive may have left a file name that is not UTF-8.
    std::string ligne;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) ligne += ' ';
        ligne += argv[i];
    }
    return orv::lancerVisionneuse(ligne);
}
