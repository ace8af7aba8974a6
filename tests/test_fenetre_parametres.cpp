// The display parameters dialogs in the viewer: their captions and first states, the menu
// items that open them, a click applied at once to every window of the kind and to no other,
// the links box and its options, "Annuler" and the windows opened after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DocumentArbre.h"
#include "diagramme/DocumentDiagramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "fenetres/dialogues/dlgParametres.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "view/RegistreTypes.h"
#include "fenetres/document/FenetreDocument.h"
#include "support/Affichage.h"
#include "support/CadreEssai.h"

using namespace orv;

namespace {

// Most tests open the samples through copies in the fixture's folder, so two windows of one kind
// hold distinct files; PETIT is opened directly and copied only when a second tree is needed.
const std::string PETIT = std::string(ORV_FIXTURES) + "/fenetre/petit.abf";
const std::string DIAGRAMME = std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge";
const std::string LOGIGRAMME = std::string(ORV_EXEMPLES) + "/commandes/Cycle-commande.lgm";

// The cast is unchecked, so this may only be given a window that holds a tree document.
const Arbre& arbreDe(const FenetreDocument* f) { return static_cast<const DocumentArbre&>(f->document()).arbre; }

// Runs `action` on the dialog that `ouvrir` shows modally; the dialog is cancelled afterwards if
// the action left it open.
void avecDialogue(FenetreDocument* fenetre, const std::function<void(dlgParametres&)>& action,
                  const std::function<void()>& ouvrir) {
    // The zero-delay timer is queued before `ouvrir` runs, so it fires inside the modal dialog's
    // own event loop, once the dialog exists as a child of `fenetre`; `vu` then shows that the
    // dialog really appeared.
    bool vu = false;
    // The timer's context is `fenetre`, so the call is dropped if that window is destroyed first;
    // the references it captures stay valid because `ouvrir()` blocks until the dialog closes.
    QTimer::singleShot(0, fenetre, [&] {
        auto* d = fenetre->findChild<dlgParametres*>();
        // An ASSERT inside the lambda only leaves the lambda, so the later EXPECT_TRUE(vu) is what
        // reports a missing dialog to the test.
        ASSERT_NE(d, nullptr);
        vu = true;
        action(*d);
        // Without this the modal loop would never return and the test would hang; after an OK,
        // Annuler or Escape the dialog is already hidden and nothing more is done.
        if (d->isVisible()) d->reject();
    });
    ouvrir();
    EXPECT_TRUE(vu);
}
// The usual way in: EtablirParametres must report success, and the dialog runs during that call.
void avecDialogue(FenetreDocument* fenetre, const std::function<void(dlgParametres&)>& action) {
    avecDialogue(fenetre, action, [fenetre] { EXPECT_TRUE(fenetre->EtablirParametres()); });
}

// Events are processed in slices of up to 10 ms for at least 100 ms, so paint requests from
// update() are delivered before nbPeintures is read; the do-while always runs at least one pass.
void laisserPeindre() {
    QElapsedTimer t;
    t.start();
    do QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < 100);
}

// Each test starts with the tree, diagram and flowchart kinds registered and a 900×700 frame
// shown; `ini` names the settings file in the fixture's folder, whose Affichage section `cle`
// reads.
struct FenetreParametres : test::CadreEssai {
    std::string ini;

    void SetUp() override {
        preparer();
        ini = dossier.filePath("Orvanne.ini").toStdString();
        enregistrerArbre();
        // Made-up documents stand for the diagram and the flowchart where those are missing.
        enregistrerDiagramme();
        enregistrerLogigramme();
        montrerCadre(900, 700, false);
    }
    // The settings path is set again after each test, since FichierNonInscriptibleIgnore points it
    // at a folder that does not exist.
    void TearDown() override {
        fermer(false);
        definirCheminFichierParametres("");
    }
    // Returns nullptr when the opening fails; otherwise events are processed so the new window
    // becomes current, then the current window is cast, which also gives nullptr if it is not a
    // FenetreDocument.
    FenetreDocument* ouvrir(const std::string& chemin) {
        if (!cadre->ouvrirChemin(chemin)) return nullptr;
        QApplication::processEvents();
        return qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    }
    // A copy of a sample under another name.
    std::string copie(const std::string& source, const char* nom) {
        const QString chemin = dossier.filePath(QString::fromUtf8(nom));
        // QFile::copy leaves an existing target as it is and the result is not checked, so each
        // test gives its copies distinct names.
        QFile::copy(QString::fromStdString(source), chemin);
        return chemin.toStdString();
    }
    std::string copieArbre(const char* nom) { return copie(PETIT, nom); }
    // A missing key reads as "(absente)", which tells "never written" apart from any value the
    // dialog writes, such as "0", "1" or "2".
    std::string cle(const char* nom) const { return lireEntreeIni(ini, "Affichage", nom).value_or("(absente)"); }
};

// Builds "objectName:text" for each box, in the order rake, coordinates, grid, links,
// architecture; a null box is skipped, so a diagram dialog yields three entries and a tree dialog
// four.
std::vector<std::string> textesCases(const dlgParametres& d) {
    std::vector<std::string> t;
    for (QCheckBox* c : {d.caseDe(CONTROLE_RATEAU), d.ChkAppliquerCoordonnees, d.chkAppliquerGrille, d.chkAppliquerReferences,
                         d.caseDe(CONTROLE_ARCHITECTURE)})
        if (c) t.push_back(c->objectName().toStdString() + ":" + c->text().toStdString());
    return t;
}

}  // namespace

// One row per kind: caption, size in the dialog's own units, expected boxes, and whether OK is the
// default button.
TEST_F(FenetreParametres, LegendesTaillesEtEtatsInitiaux) {
    struct Cas {
        DocumentKind kind;
        const char* legende;
        int largeur, hauteur;
        std::vector<std::string> cases;
        bool okParDefaut;
    };
    // The diagram and flowchart labels end with a space, and the expected strings keep it.
    const Cas cas[] = {
        {DocumentKind("ABF"), "Paramètres Arbre Fonctionnel", 4185, 3225,
         {"chkAppliquerRateau:Affichage en rateau", "ChkAppliquerCoordonnees:Affichage des coordonnées",
          "chkAppliquerReferences:Affichage des liens",
          "chkAppliquerArchitecture:Sauvegarde de l'architecture de l'arbre"},
         false},
        {DocumentKind("DGE"), "Paramètres Diagramme", 4200, 2985,
         {"ChkAppliquerCoordonnees:Affichage des coordonnées ", "chkAppliquerGrille:Affichage de la grille ",
          "chkAppliquerReferences:Affichage des liens"},
         true},
        {DocumentKind("LGM"), "Paramètres Logigramme", 4170, 2985,
         {"ChkAppliquerCoordonnees:Affichage des coordonnées ", "chkAppliquerGrille:Affichage de la grille ",
          "chkAppliquerReferences:Affichage des liens"},
         true},
    };
    // Each dialog is built on its own, with no document window, so only its first state is
    // checked.
    for (const Cas& c : cas) {
        auto d = creerDialogueParametres(c.kind);
        EXPECT_EQ(d->windowTitle().toStdString(), c.legende);
        EXPECT_EQ(textesCases(*d), c.cases);
        // The expected size is the stored units turned into pixels by the dialog itself, e.g.
        // 4185×3225 for the tree.
        EXPECT_EQ(d->size(), QSize(d->pixelsX(c.largeur), d->pixelsY(c.hauteur))) << c.legende;
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Controls from the top down, at their places.
        int haut = -1;
        // Each control present must lie lower than the one before it; `haut` starts at -1 so a
        // control at y = 0 still passes, and absent controls are skipped without moving `haut`.
        for (QWidget* w : std::vector<QWidget*>{d->caseDe(CONTROLE_RATEAU), d->ChkAppliquerCoordonnees, d->chkAppliquerGrille,
                                                d->chkAppliquerReferences, d->FramOptions, d->caseDe(CONTROLE_ARCHITECTURE),
                                                d->btnOK}) {
            if (!w) continue;
            EXPECT_GT(w->y(), haut) << w->objectName().toStdString();
            haut = w->y();
        }
        // The tree dialog is taller (3225 against 2985) and has its architecture box below the
        // options, so its OK sits at 2760 instead of 2520.
        EXPECT_EQ(d->btnOK->pos(), QPoint(d->pixelsX(1680), d->pixelsY(c.kind == DocumentKind("ABF") ? 2760 : 2520)));
        EXPECT_EQ(d->btnAnnuler->x(), d->pixelsX(3000));
        EXPECT_EQ(d->FramOptions->title().toStdString(), "Options");
        EXPECT_EQ(d->OptRef->text().toStdString(), "Référence");
        EXPECT_EQ(d->OptLibel->text().toStdString(), "Libellé");
        EXPECT_EQ(d->OptRefLibel->text().toStdString(), "Référence + Libellé");
        EXPECT_LT(d->OptRef->y(), d->OptLibel->y());
        EXPECT_LT(d->OptLibel->y(), d->OptRefLibel->y());
        // With no links applied yet, the options frame and the references-plus-labels choice start
        // disabled, and OK starts disabled for every kind.
        EXPECT_FALSE(d->FramOptions->isEnabled());
        EXPECT_FALSE(d->OptRefLibel->isEnabled());
        EXPECT_EQ(d->btnOK->isDefault(), c.okParDefaut);
        EXPECT_FALSE(d->btnOK->isEnabled());
        EXPECT_EQ(d->btnAnnuler->text().toStdString(), "Annuler");
    }
}

// Filled from the defaults: boxes ticked or not, the options of the default content, "OK"
// disabled; the opening window's flags kept.
TEST_F(FenetreParametres, RemplissageDepuisLesDefauts) {
    // The tree defaults are changed after the window opened, so the dialog's boxes show the new
    // defaults while `reglage.ancien` still holds the window's own flags.
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    Parametres& p = parametres();
    test::defauts(p, "ABF").bPropres[0] = false;
    test::defauts(p, "ABF").bPresenceReferences = true;
    test::defauts(p, "ABF").bPresenceLibelles = false;
    avecDialogue(f, [&](dlgParametres& d) {
        EXPECT_EQ(d.objectName().toStdString(), "dlgParametresArbre");
        EXPECT_FALSE(d.caseDe(CONTROLE_RATEAU)->isChecked());
        EXPECT_TRUE(d.ChkAppliquerCoordonnees->isChecked());
        EXPECT_TRUE(d.caseDe(CONTROLE_ARCHITECTURE)->isChecked());
        EXPECT_TRUE(d.chkAppliquerReferences->isChecked());
        EXPECT_TRUE(d.FramOptions->isEnabled());
        EXPECT_TRUE(d.OptRef->isChecked());
        EXPECT_FALSE(d.btnOK->isEnabled());
        EXPECT_FALSE(d.reglage.bChargement);
        EXPECT_TRUE(d.reglage.ancien.bPropres[0]);  // the window's, not the default
        EXPECT_TRUE(d.reglage.ancien.bPresenceLibelles);
        // OK starts disabled, so it is enabled by hand in order to close through OK rather than
        // through the reject in avecDialogue.
        d.btnOK->setEnabled(true);
        d.btnOK->click();
    });
    // Filling wrote nothing.
    EXPECT_EQ(cle("Présence des libellés Arbre"), "(absente)");
    EXPECT_EQ(cle("Tracé Rateau Arbre"), "(absente)");
}

// Two trees and a diagram: unticking the coordinates in the tree dialog takes the numbers off
// both trees at once and not off the diagram, and the file says so; "Annuler" brings it back.
TEST_F(FenetreParametres, CoordonneesDesDeuxArbresPasDuDiagramme) {
    // Two trees and one diagram in the same frame; the diagram's whole flag set is saved so that
    // any change to it is caught, not only the coordinates.
    FenetreDocument* a1 = ouvrir(PETIT);
    FenetreDocument* a2 = ouvrir(copieArbre("deux.abf"));
    FenetreDocument* dg = ouvrir(copie(DIAGRAMME, "diag.dge"));
    ASSERT_TRUE(a1 && a2 && dg);
    ASSERT_EQ(cadre->fenetresDocument().size(), 3);
    const DrapeauxAffichage diagrammeAvant = dg->document().drapeauxAffichage();
    // The trees are maximised behind the diagram; the one brought forward is drawn again.
    cadre->zoneMDI()->setActiveSubWindow(cadre->sousFenetre(a2));
    QApplication::processEvents();
    // The paint count is read after the activation has settled, so only a repaint caused by the
    // dialog can raise it.
    const int peintures = a2->picCadre->nbPeintures;
    // The lambda reads the counter when called, not when built.
    auto dernierePeinture = [a2] { return a2->picCadre->nbPeintures; };
    avecDialogue(a1, [&](dlgParametres& d) {
        // A single click applies the change to every open tree, to the tree defaults and to the
        // file, before OK or Annuler is pressed.
        d.ChkAppliquerCoordonnees->click();
        EXPECT_TRUE(d.btnOK->isEnabled());
        EXPECT_FALSE(a1->document().drapeauxAffichage().bPresenceCoordonnees);
        EXPECT_FALSE(a2->document().drapeauxAffichage().bPresenceCoordonnees);
        EXPECT_EQ(dg->document().drapeauxAffichage(), diagrammeAvant);
        EXPECT_FALSE(test::defauts(parametres(), "ABF").bPresenceCoordonnees);
        EXPECT_TRUE(test::defauts(parametres(), "DGE").bPresenceCoordonnees);
        EXPECT_EQ(cle("Présence des coordonnées Arbre"), "0");  // on disk when the click returns
        QApplication::processEvents();
        EXPECT_GT(dernierePeinture(), peintures) << "the current tree is drawn again";
        // What the command-line tool reads for its documents now.
        const Parametres enCours = parametres();
        ChargerParametres(false);
        EXPECT_FALSE(test::defauts(parametres(), "ABF").bPresenceCoordonnees);
        parametres() = enCours;
        // Annuler restores both trees, the defaults and the file, and sets the cancel flag for the
        // tree kind only.
        d.btnAnnuler->click();
    });
    EXPECT_TRUE(a1->document().drapeauxAffichage().bPresenceCoordonnees);
    EXPECT_TRUE(a2->document().drapeauxAffichage().bPresenceCoordonnees);
    EXPECT_TRUE(test::defauts(parametres(), "ABF").bPresenceCoordonnees);
    EXPECT_EQ(cle("Présence des coordonnées Arbre"), "1");
    EXPECT_TRUE(parametres().affichageDe(DocumentKind("ABF")).bParametresAnnules);
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("DGE")).bParametresAnnules);
}

// Every box of every kind, with two windows of the kind and one of another kind open.
TEST_F(FenetreParametres, ChaqueCaseDeChaqueType) {
    struct Cas {
        DocumentKind kind;
        std::string premier, second, autre;
    };
    // For each kind, two windows of that kind and one window of another kind; PETIT is reused as
    // the other window for diagrams, after the tree case ran in an earlier frame.
    const Cas cas[] = {
        {DocumentKind("ABF"), PETIT, copieArbre("b.abf"), copie(LOGIGRAMME, "x.lgm")},
        {DocumentKind("DGE"), copie(DIAGRAMME, "a.dge"), copie(DIAGRAMME, "b.dge"), PETIT},
        {DocumentKind("LGM"), copie(LOGIGRAMME, "a.lgm"), copie(LOGIGRAMME, "b.lgm"),
         copie(DIAGRAMME, "x.dge")},
    };
    for (const Cas& c : cas) {
        FenetreDocument* f1 = ouvrir(c.premier);
        FenetreDocument* f2 = ouvrir(c.second);
        FenetreDocument* autre = ouvrir(c.autre);
        ASSERT_TRUE(f1 && f2 && autre) << c.premier;
        const DrapeauxAffichage autreAvant = autre->document().drapeauxAffichage();
        // Only controls that exist for the kind are tried; `nom` is that control's key in the
        // settings file.
        for (ControleAffichage controle : {ControleAffichage::Coordonnees, ControleAffichage::Grille,
                                           ControleAffichage::Liens, CONTROLE_RATEAU,
                                           CONTROLE_ARCHITECTURE}) {
            if (!controlePresent(c.kind, controle)) continue;
            const char* nom = cleAffichage(c.kind, controle);
            avecDialogue(f1, [&](dlgParametres& d) {
                EXPECT_EQ(d.kind(), c.kind);
                // Maps the control to its box; the last branch also covers the architecture
                // control.
                QCheckBox* boite = controle == ControleAffichage::Coordonnees ? d.ChkAppliquerCoordonnees
                                   : controle == ControleAffichage::Grille    ? d.chkAppliquerGrille
                                   : controle == ControleAffichage::Liens     ? d.chkAppliquerReferences
                                   : controle == CONTROLE_RATEAU    ? d.caseDe(CONTROLE_RATEAU)
                                                                              : d.caseDe(CONTROLE_ARCHITECTURE);
                ASSERT_NE(boite, nullptr) << nom;
                // Each box must start ticked, so the first click always unticks it.
                ASSERT_TRUE(boite->isChecked()) << nom;
                // Unticking must reach both windows of the kind, the kind's defaults and the file
                // as "0"; ticking again is checked on the second window and as "1" in the file.
                boite->click();
                for (FenetreDocument* f : {f1, f2}) {
                    DrapeauxAffichage dr = f->document().drapeauxAffichage();
                    EXPECT_FALSE(drapeau(dr, controle)) << nom;
                }
                DrapeauxAffichage defauts = defautsAffichage(c.kind, parametres());
                EXPECT_FALSE(drapeau(defauts, controle)) << nom;
                EXPECT_EQ(cle(nom), "0");
                boite->click();
                DrapeauxAffichage dr = f2->document().drapeauxAffichage();
                EXPECT_TRUE(drapeau(dr, controle)) << nom;
                EXPECT_EQ(cle(nom), "1");
                // Closing with OK leaves no cancel flag, which is checked once the dialog has
                // closed.
                d.btnOK->click();
            });
            EXPECT_EQ(autre->document().drapeauxAffichage(), autreAvant) << nom;
            EXPECT_FALSE(parametresAnnules(c.kind, parametres()));
        }
        // A fresh frame for the next kind.
        cadre = std::make_unique<wndMDI>();
        cadre->resize(900, 700);
        cadre->show();
        QApplication::processEvents();
    }
}

// The links box enables the options and selects the default content, which counts as a click;
// unticked, the options are disabled and none is selected.
TEST_F(FenetreParametres, CaseDesLiensEtOptions) {
    FenetreDocument* f = ouvrir(copie(DIAGRAMME, "a.dge"));
    ASSERT_NE(f, nullptr);
    // Links off and references-plus-labels as the default content, so ticking the links box must
    // pick that option.
    test::defauts(parametres(), "DGE").bPresenceLiens = false;
    test::defauts(parametres(), "DGE").bPresenceLibelles = false;
    test::defauts(parametres(), "DGE").bPresenceReferencesLibelles = true;
    avecDialogue(f, [&](dlgParametres& d) {
        EXPECT_FALSE(d.chkAppliquerReferences->isChecked());
        EXPECT_FALSE(d.FramOptions->isEnabled());
        for (QRadioButton* o : {d.OptRef, d.OptLibel, d.OptRefLibel}) {
            EXPECT_FALSE(o->isEnabled());
            EXPECT_FALSE(o->isChecked());
        }
        // Ticking enables the options and checks the default content; that selection counts as a
        // click, so it is written at once ("2" for references plus labels) and sets
        // bChoixLibelles.
        d.chkAppliquerReferences->click();
        EXPECT_TRUE(d.FramOptions->isEnabled());
        EXPECT_TRUE(d.OptRefLibel->isEnabled());
        EXPECT_TRUE(d.OptRefLibel->isChecked());
        EXPECT_EQ(cle("Présence des libellés Diagramme"), "2");
        EXPECT_TRUE(parametres().affichageDe(DocumentKind("DGE")).bChoixLibelles);
        EXPECT_EQ(contenu(f->document().drapeauxAffichage()), ContenuLiens::ReferencesLibelles);
        EXPECT_EQ(cle("Présence des liens Diagramme"), "1");

        // Picking labels writes "1" and also moves the defaults off references plus labels.
        d.OptLibel->click();
        EXPECT_EQ(cle("Présence des libellés Diagramme"), "1");
        EXPECT_TRUE(f->document().drapeauxAffichage().bPresenceLibelles);
        EXPECT_TRUE(test::defauts(parametres(), "DGE").bPresenceLibelles);
        EXPECT_FALSE(test::defauts(parametres(), "DGE").bPresenceReferencesLibelles);

        // Unticking clears every option and writes "0" for the links.
        d.chkAppliquerReferences->click();
        EXPECT_FALSE(d.FramOptions->isEnabled());
        for (QRadioButton* o : {d.OptRef, d.OptLibel, d.OptRefLibel}) EXPECT_FALSE(o->isChecked());
        EXPECT_EQ(cle("Présence des liens Diagramme"), "0");
        EXPECT_FALSE(f->document().drapeauxAffichage().bPresenceLiens);
        d.btnOK->click();
    });
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("DGE")).bParametresAnnules);
}

// "Annuler" after several changes (Escape does the same), then a window opened later takes the
// restored values; after a later "OK" new windows take the defaults again.
TEST_F(FenetreParametres, AnnulerPuisNouvelleFenetre) {
    FenetreDocument* f = ouvrir(copie(LOGIGRAMME, "a.lgm"));
    ASSERT_NE(f, nullptr);
    // The choice flag is cleared first so that the OptRef click can be seen to set it.
    parametres().affichageDe(DocumentKind("LGM")).bChoixLibelles = false;
    avecDialogue(f, [&](dlgParametres& d) {
        d.chkAppliquerGrille->click();
        d.ChkAppliquerCoordonnees->click();
        d.OptRef->click();
        EXPECT_TRUE(parametres().affichageDe(DocumentKind("LGM")).bChoixLibelles);
        EXPECT_EQ(cle("Présence de la grille Logigramme"), "0");
        // Escape sent straight to the dialog closes it as Annuler does, so avecDialogue has
        // nothing left to reject.
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &echap);
        EXPECT_FALSE(d.isVisible());
    });
    // Grid, coordinates and labels content are back as they were before the dialog, in the window
    // and in the file.
    const DrapeauxAffichage restaure = f->document().drapeauxAffichage();
    EXPECT_TRUE(restaure.bPresenceGrille);
    EXPECT_TRUE(restaure.bPresenceCoordonnees);
    EXPECT_EQ(contenu(restaure), ContenuLiens::Libelles);
    EXPECT_EQ(cle("Présence de la grille Logigramme"), "1");
    EXPECT_EQ(cle("Présence des coordonnées Logigramme"), "1");
    EXPECT_EQ(cle("Présence des libellés Logigramme"), "1");
    EXPECT_TRUE(parametres().affichageDe(DocumentKind("LGM")).bParametresAnnules);
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("LGM")).bChoixLibelles);  // the flowchart forgets the choice

    // The cancel values are what a new window takes while the flag is set, even against the
    // defaults.
    test::defauts(parametres(), "LGM").bPresenceGrille = false;
    // The grid default was just turned off, yet the new window shows the grid because the cancel
    // flag makes it take the saved values.
    FenetreDocument* nouvelle = ouvrir(copie(LOGIGRAMME, "b.lgm"));
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_TRUE(nouvelle->document().drapeauxAffichage().bPresenceGrille);

    // "OK" clears the flag: the defaults again.
    avecDialogue(nouvelle, [&](dlgParametres& d) {
        // Coordinates are unticked before OK, so the third window, built from the defaults once
        // the flag is cleared, opens without them.
        d.ChkAppliquerCoordonnees->click();
        d.btnOK->click();
    });
    EXPECT_FALSE(parametres().affichageDe(DocumentKind("LGM")).bParametresAnnules);
    FenetreDocument* troisieme = ouvrir(copie(LOGIGRAMME, "c.lgm"));
    ASSERT_NE(troisieme, nullptr);
    EXPECT_FALSE(troisieme->document().drapeauxAffichage().bPresenceCoordonnees);
}

// The tree's own boxes reach the tree's model and its repaint; the expanded-state box does not
// repaint.
TEST_F(FenetreParametres, RateauEtArchitectureDeLArbre) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    avecDialogue(f, [&](dlgParametres& d) {
        d.caseDe(CONTROLE_RATEAU)->click();
        EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), CONTROLE_RATEAU));
        // The rake click's repaint is let through before counting, so the later count covers the
        // architecture click alone.
        laisserPeindre();
        const int peintures = f->picCadre->nbPeintures;
        d.caseDe(CONTROLE_ARCHITECTURE)->click();
        EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), CONTROLE_ARCHITECTURE));
        EXPECT_EQ(cle("Sauvegarde architecture Arbre"), "0");
        laisserPeindre();
        // The architecture box changes the flag and the file but asks for no repaint.
        EXPECT_EQ(f->picCadre->nbPeintures, peintures);
        // Choosing references plus labels reaches the tree's flags and marks the choice as made.
        d.OptRefLibel->click();
        EXPECT_TRUE(f->document().drapeauxAffichage().bChoixLibelles);
        EXPECT_TRUE(f->document().drapeauxAffichage().bPresenceReferencesLibelles);
        d.btnOK->click();
    });
    // After OK the file keeps the rake unticked.
    EXPECT_EQ(cle("Tracé Rateau Arbre"), "0");
}

// Both "&Paramètres..." items open the dialog; both are hidden when the setting says so.
TEST_F(FenetreParametres, ElementsDeMenu) {
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    // Both items start enabled on an opened tree; each is triggered in turn and must open the same
    // modal dialog, closed with Annuler, with no message box shown.
    EXPECT_TRUE(f->mnuAffichage[11]->isEnabled());
    EXPECT_TRUE(f->mnuFlottant[7]->isEnabled());
    for (QAction* element : {f->mnuAffichage[11], f->mnuFlottant[7]}) {
        avecDialogue(f, [&](dlgParametres& d) {
            EXPECT_TRUE(d.isModal());
            d.btnAnnuler->click();
        }, [element] { element->trigger(); });
    }
    EXPECT_TRUE(boites->boites().empty());

    // The setting is turned off before the second window opens, so its display menu item is built
    // hidden.
    parametres().gbPresenceParametres = false;
    FenetreDocument* g = ouvrir(copieArbre("cache.abf"));
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->mnuAffichage[11]->isVisible());
    // The floating menu is refreshed first, since its item's visibility is only checked after
    // MettreAJourMenuFlottant runs.
    g->MettreAJourMenuFlottant();
    EXPECT_FALSE(g->mnuFlottant[7]->isVisible());
}

// An unwritable settings file changes nothing of the dialog's work and reports nothing.
TEST_F(FenetreParametres, FichierNonInscriptibleIgnore) {
    // The settings file lies in a folder that does not exist, so every write fails; the click must
    // still reach the window, and no message box may appear.
    definirCheminFichierParametres("/dossier/inexistant/Orvanne.ini");
    FenetreDocument* f = ouvrir(PETIT);
    ASSERT_NE(f, nullptr);
    avecDialogue(f, [&](dlgParametres& d) {
        d.ChkAppliquerCoordonnees->click();
        d.btnOK->click();
    });
    EXPECT_FALSE(f->document().drapeauxAffichage().bPresenceCoordonnees);
    EXPECT_TRUE(boites->boites().empty());
}
