// The sequence diagram window driven as a person would: hover texts and pointer shapes in the
// normal view and the overview, the comment pop-up over every kind of marker, the pop-up menus
// of a process, a phase, a link and the empty space, clicks that follow a reference or open a
// description, the overview drag with its limits and Escape, and a search match brought into
// view.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "diagramme/DispositionDiagramme.h"
#include "diagramme/DocumentDiagramme.h"
#include "diagramme/InteractionDiagramme.h"
#include "fenetres/dialogues/dlgDescription.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"
#include "navigation/Visites.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "recherche/TableRecherche.h"
#include "types/TypesEnregistres.h"
#include "fenetres/document/FenetreDocument.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"

using namespace orv;

// Receives the addresses handed to the system's opener.
class RecepteurAdressesDiagramme : public QObject {
    Q_OBJECT
public:
    QList<QUrl> recues;
public slots:
    void ouvrir(const QUrl& url) { recues.append(url); }
};

namespace {

using test::menuOuvert;
using test::fermerMenus;
using test::quandDialogue;

Diagramme& diagrammeDe(FenetreDocument* f) { return static_cast<DocumentDiagramme&>(f->document()).diagramme; }

using test::attendreExposition;

void souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void deplacer(QWidget* w, QPoint p, Qt::MouseButtons boutons = Qt::NoButton) {
    souris(w, QEvent::MouseMove, p, Qt::NoButton, boutons);
}
void presser(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { souris(w, QEvent::MouseButtonPress, p, b, b); }
void relacher(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    souris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}
void cliquer(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    deplacer(w, p);
    presser(w, p, b);
    relacher(w, p, b);
}
void appuyer(QWidget* w, int code) {
    QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void lacher(QWidget* w, int code) {
    QKeyEvent e(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}


// The captions of a menu's items, hidden and disabled ones marked.
std::vector<std::string> elements(const QMenu* menu) {
    std::vector<std::string> r;
    for (QAction* a : menu->actions()) {
        std::string t = a->isSeparator() ? "-" : a->text().toStdString();
        if (!a->isVisible()) t += " (caché)";
        if (!a->isEnabled() && !a->isSeparator()) t += " (inactif)";
        r.push_back(t);
    }
    return r;
}


QPoint pixel(FenetreDocument* f, PointL p) {
    const PointL q = mappingDiagramme(diagrammeDe(f), f->vue).versPhysique(p);
    return {q.x, q.y};
}
QPoint centre(FenetreDocument* f, std::int32_t i) {
    const Diagramme& d = diagrammeDe(f);
    const RectL b = boiteProcessus(d, d.tProcessus[i]);
    return pixel(f, {(b.gauche + b.droite) / 2, (b.haut + b.bas) / 2});
}
QPoint marqueur(FenetreDocument* f, std::int32_t i) {
    const Diagramme& d = diagrammeDe(f);
    const RectL b = boiteProcessus(d, d.tProcessus[i]);
    return pixel(f, {b.droite - 1, b.haut + 1});
}

std::string ligne(const std::vector<std::string>& l) {
    std::string s;
    for (const std::string& x : l) s += x + "\r\n";
    return s;
}

// Processes (with this window's metrics, row 1 at y 0, column c from x (c - 1) x cW):
//  1 "Saisir" (one main reference with a web target, a comment), 2 "Contrôler" (a main
//  reference with a target and another without: the submenu with its separator), 3 "Clore"
//  (two web targets: a click opens its description), 4 an entry connector, 5 "Nu" (none).
const std::string DIAGRAMME = ligne({
    "<DGE>", "<PARAM>", "<LARPROC=120>", "<HAUTPROC=3>", "<NBLIG=3>", "<NBCOL=5>", "<!PARAM>", "<BODY>",
    "<PHASE>", "<ID COL=1 NBCOL=3>", "<LIB>", "Préparer", "<!LIB>", "<COM>", "Une phase", "<!COM>", "<!ID>", "<!PHASE>",
    "<PROCESS>",
    "<ID NTYPE=1 LIG=1 COL=1 NBCOL=1>", "<LIB>", "Saisir", "<!LIB>", "<COM>", "À vérifier", "<!COM>", "<URL>",
    "<FILE=http://exemple.fr/saisie TYPE=LOGIGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>", "<REF>", "LG-1", "<!REF>",
    "<LIB>", "Saisie", "<!LIB>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID NTYPE=1 LIG=1 COL=2 NBCOL=1>", "<LIB>", "Contrôler", "<!LIB>", "<URL>",
    "<FILE=http://exemple.fr/a TYPE=LOGIGRAMME>", "<LIEN>", "PRINCIPAL", "<!LIEN>", "<REF>", "R1", "<!REF>", "<LIB>",
    "Plan A", "<!LIB>", "<!FILE>", "<FILE= TYPE=DOC>", "<LIEN>", "autre", "<!LIEN>", "<REF>", "R2", "<!REF>", "<LIB>",
    "Note", "<!LIB>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID NTYPE=1 LIG=2 COL=2 NBCOL=1>", "<LIB>", "Clore", "<!LIB>", "<URL>", "<FILE=http://exemple.fr/x TYPE=WEB>",
    "<REF>", "X", "<!REF>", "<LIB>", "Ixe", "<!LIB>", "<!FILE>", "<FILE=http://exemple.fr/y TYPE=WEB>", "<REF>", "Y",
    "<!REF>", "<LIB>", "Igrec", "<!LIB>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID NTYPE=2 LIG=2 COL=1 NBCOL=1>", "<LIB>", "Arrivée", "<!LIB>", "<!ID>",
    "<ID NTYPE=1 LIG=3 COL=4 NBCOL=1>", "<LIB>", "Nu", "<!LIB>", "<!ID>",
    "<!PROCESS>",
    "<LIENH>", "<ID LX=0.75 LY=-0.4 PX=0.9 PY=0>", "<LIB>", "Envoi", "<!LIB>", "<COM>", "Par courrier", "<!COM>",
    "<URL>", "<FILE=http://exemple.fr/saisie TYPE=WEB>", "<!URL>", "<!ID>", "<!LIENH>",
    "<LIENI>", "<ID NUM=1 1X=0.8 1Y=0 2X=1>", "<!ID>", "<!LIENI>",
    "<LIENV>", "<ID X1=3.4 Y1=0.2 Y2=0.8 PX=3.4 PY=0.5 LX=3.45 LY=0.3>", "<LIB>", "Retour\r\nclient", "<!LIB>", "<COM>",
    "Signalé", "<!COM>", "<URL>", "<FILE=http://exemple.fr/v TYPE=WEB>", "<!URL>", "<!ID>", "<!LIENV>",
    "<!BODY>", "<!DGE>"});

struct FenetreDiagramme : test::CadreEssai {
    RecepteurAdressesDiagramme recepteur;

    void SetUp() override {
        preparer();
        enregistrerTypes();
        viderVisites();
        for (const char* s : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recepteur, "ouvrir");
        montrerCadre(1000, 760);
    }
    void TearDown() override {
        wndCommentaire::Fermer();
        fermerMenus();
        cadre.reset();
        QApplication::processEvents();
        for (const char* s : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        fermer(false);
        viderVisites();
    }

    FenetreDocument* ouvrir(const std::string& contenu = DIAGRAMME) {
        const std::string chemin = dossier.filePath("essai.dge").toStdString();
        std::ofstream(chemin, std::ios::binary) << utf8VersCp1252(contenu);
        return ouvrirChemin(chemin);
    }
    FenetreDocument* ouvrirChemin(const std::string& chemin) { return CadreEssai::ouvrir(chemin); }
};

}  // namespace

TEST_F(FenetreDiagramme, TextesEtFormesAuSurvol) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Diagramme& d = diagrammeDe(f);
    const LienI& route = d.tLiensI[1];
    const LienV& v = d.tLiensV[1];
    const LienH& h = d.tLiensH[1];
    const QPoint surRoute = pixel(f, {(route.tPoints[0].x + route.tPoints[1].x) / 2, route.tPoints[0].y});
    const QPoint surV = pixel(f, {v.lX2 + 2, (v.lY1 + v.lY2) / 2});
    const QPoint surH = pixel(f, {h.lXLibelle + h.lLargeurTexte / 2, h.lYLibelle + h.lHauteurTexte / 2});
    struct Cas {
        const char* quoi;
        QPoint point;
        std::string normale, vue;
        FormePointeur forme;
    };
    const Cas cas[] = {
        {"processus à une cible", centre(f, 1), "Accéder : LOGIGRAMME - LG-1 - Saisie", "Saisir", FormePointeur::Main},
        {"processus à deux cibles", centre(f, 3), "", "Clore", FormePointeur::Main},
        {"processus sans référence", centre(f, 5), "", "Nu", FormePointeur::Defaut},
        {"connecteur d'entrée", pixel(f, {d.tProcessus[4].lX + d.lLargeurProcessus + 1, d.tProcessus[4].lY}), "",
         "Connecteur d'Entrée", FormePointeur::Defaut},
        {"phase", pixel(f, {100, versEntier32Borne(geometrie(d).yT() - d.lHauteurLibelle)}), "", "Préparer",
         FormePointeur::Defaut},
        // The route's target is that of process 1's reference: its caption.
        {"lien I", surRoute, "Accéder : LOGIGRAMME - LG-1 - Saisie", "Envoi", FormePointeur::Main},
        // No process reference leads where the V link leads: the status line is cleared.
        {"lien V", surV, "", "Retour client", FormePointeur::Main},
        {"libellé du lien H", surH, "Accéder : LOGIGRAMME - LG-1 - Saisie", "Envoi", FormePointeur::Main},
        {"le vide", QPoint(f->picCadre->width() - 3, f->picCadre->height() - 3), "",
         "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>", FormePointeur::Defaut},
    };
    for (const Cas& c : cas) {
        f->AfficherMessage("avant");
        deplacer(f->picCadre, QPoint(f->picCadre->width() - 3, f->picCadre->height() - 3));
        deplacer(f->picCadre, c.point);
        EXPECT_EQ(f->messageAffiche(), c.normale) << c.quoi;
        EXPECT_EQ(f->formePointeur(), c.forme) << c.quoi;
    }
    // In the overview the labels show; the same points are found under the overview mapping.
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    struct CasVue {
        const char* quoi;
        PointL logique;
        std::string vue;
        FormePointeur forme;
    };
    const CasVue casVue[] = {
        {"processus", {d.tProcessus[1].lX + 5, d.tProcessus[1].lY}, "Saisir", FormePointeur::Main},
        {"processus sans référence", {d.tProcessus[5].lX + 5, d.tProcessus[5].lY}, "Nu", FormePointeur::Defaut},
        {"phase", {100, versEntier32Borne(geometrie(d).yT() - d.lHauteurLibelle)}, "Préparer", FormePointeur::Defaut},
        {"lien V", {v.lX2, (v.lY1 + v.lY2) / 2}, "Retour client", FormePointeur::Main},
    };
    for (const CasVue& c : casVue) {
        deplacer(f->picCadre, pixel(f, c.logique));
        EXPECT_EQ(f->messageAffiche(), c.vue) << c.quoi;
        EXPECT_EQ(f->formePointeur(), c.forme) << c.quoi;
    }
    deplacer(f->picCadre, QPoint(f->picCadre->width() - 2, f->picCadre->height() - 2));
    EXPECT_EQ(f->messageAffiche(), "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>");
}

TEST_F(FenetreDiagramme, CommentairesAuSurvol) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Diagramme& d = diagrammeDe(f);
    const LienI& route = d.tLiensI[1];
    const PointL L = route.tPoints[1];
    const LienV& v = d.tLiensV[1];
    struct Cas {
        const char* quoi;
        QPoint point;
        std::string commentaire;
    };
    const Cas cas[] = {
        {"marqueur d'un processus", marqueur(f, 1), "À vérifier"},
        {"bout d'un lien I : le commentaire de son lien H", pixel(f, {L.x - 2, L.y}), "Par courrier"},
        {"bout haut d'un lien V", pixel(f, {v.lX1, v.lY1 + 2}), "Signalé"},
        {"bout bas d'un lien V", pixel(f, {v.lX2, v.lY2 - 2}), "Signalé"},
    };
    for (const Cas& c : cas) {
        deplacer(f->picCadre, c.point);
        ASSERT_TRUE(wndCommentaire::estVisible()) << c.quoi;
        EXPECT_EQ(wndCommentaire::instance()->texte(), c.commentaire) << c.quoi;
        EXPECT_EQ(wndCommentaire::instance()->pos(), f->picCadre->mapToGlobal(c.point + QPoint(0, 20))) << c.quoi;
        // Off the zone, on the same element: it closes.
        deplacer(f->picCadre, centre(f, 5));
        EXPECT_FALSE(wndCommentaire::estVisible()) << c.quoi;
    }
    // A process without a comment has no marker.
    deplacer(f->picCadre, marqueur(f, 2));
    EXPECT_FALSE(wndCommentaire::estVisible());
}

TEST_F(FenetreDiagramme, MenusFlottants) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    using V = std::vector<std::string>;

    // A process with a main reference (with a target) and another (without).
    cliquer(f->picCadre, centre(f, 2), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantElementPopup);
    EXPECT_EQ(elements(f->mnuFlottantElementPopup), (V{"&Description...", "-", "&Accéder..."}));
    EXPECT_EQ(elements(f->mnuReferenceListe), (V{"LOGIGRAMME - R1 - Plan A", "-", "DOC - R2 - Note (inactif)"}));
    EXPECT_EQ(f->nNbAccesMenuFlottant, 3);
    EXPECT_EQ(f->survol.element, 0);
    // Its item follows the reference.
    f->elementsReferenceListe[1]->trigger();
    ASSERT_EQ(recepteur.recues.size(), 1);
    EXPECT_EQ(recepteur.recues[0].toString().toLower().toStdString(), "http://exemple.fr/a");
    fermerMenus();

    // A process without references: "&Accéder..." disabled.
    cliquer(f->picCadre, centre(f, 5), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantElementPopup);
    EXPECT_EQ(elements(f->mnuFlottantElementPopup), (V{"&Description...", "-", "&Accéder... (inactif)"}));
    fermerMenus();

    // A phase: its description, no access.
    const Diagramme& d = diagrammeDe(f);
    cliquer(f->picCadre, pixel(f, {100, versEntier32Borne(geometrie(d).yT() - d.lHauteurLibelle)}), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantElementPopup);
    EXPECT_EQ(elements(f->mnuFlottantElementPopup), (V{"&Description...", "-", "&Accéder... (inactif)"}));
    auto vu = quandDialogue<dlgDescription>([](dlgDescription* dlg) {
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Description Phase");
        EXPECT_EQ(dlg->tabElement->currentIndex(), 0);
    });
    f->mnuFlottantElement[1]->trigger();
    EXPECT_TRUE(*vu);
    fermerMenus();

    // A V link with a target: the access pop-up; its caption is the reference a process has
    // for that target (none here: the caption stays as it was).
    const LienV& v = d.tLiensV[1];
    cliquer(f->picCadre, pixel(f, {v.lX2 + 1, (v.lY1 + v.lY2) / 2}), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantAccesPopup);
    fermerMenus();
    const LienI& route = d.tLiensI[1];
    cliquer(f->picCadre, pixel(f, {(route.tPoints[0].x + route.tPoints[1].x) / 2, route.tPoints[0].y}),
            Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantAccesPopup);
    EXPECT_EQ(f->mnuFlottantAcces->text().toStdString(), "Accéder : LOGIGRAMME - LG-1 - Saisie");
    fermerMenus();

    // The empty space: the general pop-up; at zoom 19 "&Zoom avant" is disabled.
    for (int i = 0; i < 19; ++i) f->zoomAvant();
    ASSERT_EQ(f->vue.lIndiceZoom, 19);
    // The bottom right corner of the content, below the last row: nothing there.
    f->hscCadre->setValue(f->hscCadre->maximum());
    f->vscCadre->setValue(f->vscCadre->maximum());
    cliquer(f->picCadre, QPoint(f->picCadre->width() - 3, f->picCadre->height() - 3), Qt::RightButton);
    ASSERT_EQ(menuOuvert(), f->mnuFlottantpopup);
    const V general = elements(f->mnuFlottantpopup);
    ASSERT_GE(general.size(), 3u);
    EXPECT_EQ(general[0], "&Zoom avant (inactif)");
    EXPECT_EQ(general[1], "Zoom &normal");
    fermerMenus();
}

TEST_F(FenetreDiagramme, ClicsSuiventOuDecrivent) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    // One target: followed.
    cliquer(f->picCadre, centre(f, 1));
    ASSERT_EQ(recepteur.recues.size(), 1);
    EXPECT_EQ(recepteur.recues[0].toString().toLower().toStdString(), "http://exemple.fr/saisie");
    // A V link's target.
    const LienV& v = diagrammeDe(f).tLiensV[1];
    cliquer(f->picCadre, pixel(f, {v.lX2 - 1, (v.lY1 + v.lY2) / 2}));
    ASSERT_EQ(recepteur.recues.size(), 2);
    EXPECT_EQ(recepteur.recues[1].toString().toLower().toStdString(), "http://exemple.fr/v");
    // Two targets: the description, on the tab of the references.
    auto vu = quandDialogue<dlgDescription>([](dlgDescription* dlg) {
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Description Elément Processus");
        EXPECT_EQ(dlg->tabElement->currentIndex(), 1);
    });
    cliquer(f->picCadre, centre(f, 3));
    EXPECT_TRUE(*vu);
    EXPECT_EQ(recepteur.recues.size(), 2);
    // The main reference's text under a process: that reference, whatever the process has.
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    const std::vector<ZoneReference> zones =
        zonesReferencesProcessus(diagrammeDe(f), diagrammeDe(f).tProcessus[2], f->vue,
                                 f->document().drapeauxAffichage(), *mesure);
    ASSERT_EQ(zones.size(), 1u);
    const RectL& z = zones[0].zone;
    const QPoint surTexte = pixel(f, {(z.gauche + z.droite) / 2, (z.haut + z.bas) / 2});
    deplacer(f->picCadre, surTexte);
    EXPECT_EQ(f->messageAffiche(), "Accéder : LOGIGRAMME - R1 - Plan A");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    EXPECT_EQ(f->survol.element, 0);
    cliquer(f->picCadre, surTexte);
    ASSERT_EQ(recepteur.recues.size(), 3);
    EXPECT_EQ(recepteur.recues[2].toString().toLower().toStdString(), "http://exemple.fr/a");
    // Its right click: the access pop-up.
    cliquer(f->picCadre, surTexte, Qt::RightButton);
    EXPECT_EQ(menuOuvert(), f->mnuFlottantAccesPopup);
    fermerMenus();
    // Nothing to follow, no description.
    cliquer(f->picCadre, centre(f, 5));
    EXPECT_EQ(recepteur.recues.size(), 3);
    EXPECT_TRUE(boites->boites().empty());
}

TEST_F(FenetreDiagramme, VueGeneraleDeplacementBornesEtEchappement) {
    // A diagram larger than the window.
    std::string grand = ligne({"<DGE>", "<PARAM>", "<LARPROC=120>", "<HAUTPROC=3>", "<NBLIG=40>", "<NBCOL=30>",
                               "<!PARAM>", "<BODY>", "<PROCESS>", "<ID NTYPE=1 LIG=40 COL=30 NBCOL=1>", "<LIB>", "Fin",
                               "<!LIB>", "<!ID>", "<!PROCESS>", "<!BODY>", "<!DGE>"});
    FenetreDocument* f = ouvrir(grand);
    ASSERT_NE(f, nullptr);
    const Diagramme& d = diagrammeDe(f);
    const PointL depart = f->vue.origine;
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    const QPoint dedans = (pixel(f, {f->vue.lGaucheVue, f->vue.lHautVue}) + pixel(f, {f->vue.lDroiteVue, f->vue.lBasVue})) / 2;
    deplacer(f->picCadre, dedans);
    appuyer(f->picCadre, Qt::Key_Space);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer);
    presser(f->picCadre, dedans);
    ASSERT_TRUE(f->bDeplacementRectVue);
    EXPECT_EQ(f->messageAffiche(), "<Appuyez sur la touche d'échappement (escape) pour annuler le déplacement>");
    // Far beyond the bottom right: the rectangle stops at the content's edges, the bottom one
    // included (the grid's top offset counted).
    deplacer(f->picCadre, dedans + QPoint(5000, 5000), Qt::LeftButton);
    // (Within a pixel of the overview, in logical units.)
    const CadreImage c = cadreContenu(d);
    const Mapping m = mappingVueDiagramme(d, f->vue);
    const int px = int(std::ceil(1.0 / m.echelleX())) + 1, py = int(std::ceil(1.0 / m.echelleY())) + 1;
    EXPECT_LE(std::abs(f->vue.lDroiteVue - (c.origine.x + c.largeur)), px);
    EXPECT_LE(std::abs(f->vue.lBasVue - (c.origine.y + c.hauteur)), py);
    EXPECT_LE(f->vue.lBasVue, c.origine.y + c.hauteur + 2);
    deplacer(f->picCadre, dedans - QPoint(5000, 5000), Qt::LeftButton);
    EXPECT_LE(std::abs(f->vue.lGaucheVue - c.origine.x), px);
    EXPECT_LE(std::abs(f->vue.lHautVue - c.origine.y), py);
    EXPECT_GE(f->vue.lHautVue, c.origine.y - 2);  // the half units of the rounded edges
    // Escape: the origin comes back.
    appuyer(f->picCadre, Qt::Key_Escape);
    EXPECT_FALSE(f->bDeplacementRectVue);
    EXPECT_EQ(f->vue.origine, depart);
    relacher(f->picCadre, dedans);
    lacher(f->picCadre, Qt::Key_Space);
    EXPECT_TRUE(f->vue.bVue);

    // Dragged and released: the normal view opens at the new place.
    appuyer(f->picCadre, Qt::Key_Space);
    deplacer(f->picCadre, dedans);
    presser(f->picCadre, dedans);
    deplacer(f->picCadre, dedans + QPoint(40, 30), Qt::LeftButton);
    relacher(f->picCadre, dedans + QPoint(40, 30));
    lacher(f->picCadre, Qt::Key_Space);
    EXPECT_FALSE(f->vue.bVue);
    EXPECT_NE(f->vue.origine, depart);
    EXPECT_TRUE(recepteur.recues.isEmpty());
}

TEST_F(FenetreDiagramme, RechercheAmeneLElementDansLaVue) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 6; ++i) f->zoomAvant();
    const std::optional<QPoint> point = f->PointerSurRechercher("Processus", 5);
    ASSERT_TRUE(point);
    // The process is under the point given, and what lies there is that process.
    const QPoint local = f->picCadre->mapFromGlobal(*point);
    EXPECT_TRUE(f->picCadre->rect().contains(local));
    deplacer(f->picCadre, local);
    EXPECT_EQ(f->survol.sorte, SORTE_PROCESSUS);
    EXPECT_EQ(f->survol.element, 5);
    EXPECT_FALSE(f->PointerSurRechercher("Processus", 99));
}

// The sample diagram: every element answers the pointer, in the overview (where the status
// line names it) and in the normal view.
TEST_F(FenetreDiagramme, ExempleToutReagit) {
    FenetreDocument* f = ouvrirChemin(std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge");
    ASSERT_NE(f, nullptr);
    DocumentVue& doc = f->document();
    const Diagramme& d = diagrammeDe(f);
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    for (const bool vue : {true, false}) {
        EtatVue etat = f->vue;
        etat.bVue = vue;
        for (std::int32_t i = 1; i <= d.tProcessus.taille(); ++i) {
            const Processus& p = d.tProcessus[i];
            // Processes on their box, connectors on their edge.
            const RectL b = boiteProcessus(d, p);
            const PointL point = p.lType == 1 ? PointL{(b.gauche + b.droite) / 2, p.lY}
                                              : PointL{p.lType == 2 ? b.droite : b.gauche, p.lY};
            const Survol s = doc.survoler(point, etat, false, *mesure);
            EXPECT_EQ(s.element, i) << p.strLibelle;
            EXPECT_EQ(s.texteStatutVue,
                      p.lType == 2 ? "Connecteur d'Entrée" : p.lType == 3 ? "Connecteur de Sortie" : p.strLibelle);
            EXPECT_EQ(s.surCommentaire, false);
            if (!p.strCommentaire.empty()) {
                const Survol c = doc.survoler({b.droite, b.haut}, etat, false, *mesure);
                EXPECT_EQ(c.commentaire, p.strCommentaire) << p.strLibelle;
            }
        }
        for (std::int32_t i = 1; i <= d.tPhases.taille(); ++i) {
            const std::optional<PlaceRecherche> place = doc.recherche()->placeRecherche("Phase", i, etat);
            ASSERT_TRUE(place);
            const Survol s = doc.survoler(place->point, etat, false, *mesure);
            EXPECT_EQ(s.sorte, SORTE_PHASE);
            EXPECT_EQ(s.texteStatutVue, d.tPhases[i].strLibelle);
        }
        for (std::int32_t i = 1; i <= d.tLiensV.taille(); ++i) {
            const LienV& v = d.tLiensV[i];
            EXPECT_EQ(doc.survoler({v.lX2, (v.lY1 + v.lY2) / 2}, etat, false, *mesure).sorte, SORTE_LIEN_V) << i;
        }
        for (std::int32_t i = 1; i <= d.tLiensH.taille(); ++i) {
            const LienH& h = d.tLiensH[i];
            if (h.strLibelle.empty()) continue;
            const Survol s = doc.survoler({h.lXLibelle + 1, h.lYLibelle + 1}, etat, false, *mesure);
            EXPECT_TRUE(s.sorte == SORTE_LIEN_H || s.sorte == SORTE_LIEN_I) << i;
        }
        for (std::int32_t i = 1; i <= d.tLiensI.taille(); ++i) {
            const LienI& l = d.tLiensI[i];
            const PointL a = l.tPoints[0], b = l.tPoints[1];
            const Survol s = doc.survoler({(a.x + b.x) / 2, (a.y + b.y) / 2}, etat, false, *mesure);
            EXPECT_TRUE(s.sorte == SORTE_LIEN_I || s.sorte == SORTE_LIEN_H || s.sorte == SORTE_LIEN_V) << i;
        }
    }
    // Through the window: a process's label in the overview.
    f->btnVue_Click();
    const Processus& p = d.tProcessus[2];
    deplacer(f->picCadre, pixel(f, {p.lX + d.lLargeurProcessus / 2, p.lY}));
    EXPECT_EQ(f->messageAffiche(), p.strLibelle);
    EXPECT_TRUE(boites->boites().empty());
}

#include "test_fenetre_diagramme.moc"
