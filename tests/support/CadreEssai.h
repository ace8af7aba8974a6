#pragma once
// The set-up the tests of document windows share: a settings file of their own in a temporary
// folder, the default values, the message boxes answered by a simulator, and the frame shown
// on the screen. A fixture derives from it, registers the kinds it needs and what it watches
// between `preparer()` and `montrerCadre()`, and undoes its own additions around `fermer()`.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "fenetres/document/FenetreDocument.h"
#include "platform/FichierParametres.h"
#include "support/Fenetres.h"

namespace orv::test {

struct CadreEssai : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;
    std::unique_ptr<SimulateurBoites> boites;
    GestionnaireEchecs ancien;

    // The settings file `Orvanne.ini` of the temporary folder with the default values, and the
    // boxes answered by the simulator.
    void preparer() {
        INI_InitialiserCaracteres();
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        parametres() = Parametres{};
        ancien = installerBoitesEchec();
        boites = std::make_unique<SimulateurBoites>();
    }
    // The frame, `largeur` × `hauteur`, shown (and waited for on the screen when `attendre`).
    void montrerCadre(int largeur, int hauteur, bool attendre = true) {
        cadre = std::make_unique<wndMDI>();
        cadre->resize(largeur, hauteur);
        cadre->show();
        if (attendre) ASSERT_TRUE(attendreExposition(cadre.get()));
    }
    // Closes the frame (and the comment pop-up when `commentaire`), then gives the boxes back.
    void fermer(bool commentaire = true) {
        if (commentaire) wndCommentaire::Fermer();
        cadre.reset();
        QApplication::processEvents();
        boites.reset();
        installerGestionnaireEchecs(ancien);
    }
    void TearDown() override { fermer(); }

    // Opens a document as the command line does (maximised); none when it does not open.
    FenetreDocument* ouvrir(const std::string& chemin) {
        if (!cadre->ouvrirChemin(chemin)) return nullptr;
        auto* f = qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
        QApplication::processEvents();
        return f;
    }
};

}  // namespace orv::test
