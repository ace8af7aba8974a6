// A copy of the viewer for the settings tests: the viewer's own start-up (its settings file
// wherever the viewer puts it), with the document of the command line.
//
// Once the frame is shown, it prints on standard output the settings file it uses
// ("fichier=...") and whether the window of the document shows its grid ("grille=1" or
// "grille=0"). With ORV_CLIQUER_GRILLE set, it then clicks "Affichage de la grille " in the
// window's display parameters dialog and closes the dialog with "OK". Then it quits, as the
// user does.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/cadre/Demarrage.h"
#include "fenetres/cadre/wndMDI.h"
#include "fenetres/dialogues/dlgParametres.h"
#include "types/TypesEnregistres.h"
#include "fenetres/document/FenetreDocument.h"

int main(int argc, char** argv) {
    orv::INI_InitialiserCaracteres();
    QApplication application(argc, argv);
    orv::enregistrerTypes();
    const std::string ligne = argc > 1 ? argv[1] : "";
    return orv::lancerVisionneuse(ligne, [](orv::wndMDI& cadre) {
        QTimer::singleShot(0, &cadre, [&cadre] {
            const auto fenetres = cadre.fenetresDocument();
            std::printf("fichier=%s\n", orv::cheminFichierParametres().c_str());
            if (!fenetres.empty())
                std::printf("grille=%d\n", fenetres.front()->document().drapeauxAffichage().bPresenceGrille ? 1 : 0);
            std::fflush(stdout);
            if (!fenetres.empty() && qEnvironmentVariableIsSet("ORV_CLIQUER_GRILLE")) {
                orv::FenetreDocument* fenetre = fenetres.front();
                QTimer::singleShot(0, fenetre, [fenetre] {
                    auto* dialogue = fenetre->findChild<orv::dlgParametres*>();
                    if (!dialogue) return;
                    if (auto* grille = dialogue->findChild<QCheckBox*>(QStringLiteral("chkAppliquerGrille")))
                        grille->click();
                    dialogue->btnOK->click();
                });
                fenetre->EtablirParametres();
            }
            cadre.close();
        });
    });
}
