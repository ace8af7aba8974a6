// The flowchart in the viewer's document window: opened from the command line, painted with its
// actors pane at the left, the pane following the chart's vertical scrolling and the zoom but
// never its horizontal scrolling; what the pointer finds over the chart and the pane (status
// line, pointer shape, comment pop-up), the pop-up menus, following links, the overview drag,
// and bringing a search match into view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "fenetres/dialogues/dlgDescription.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "navigation/Acces.h"
#include "navigation/Visites.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "types/TypesEnregistres.h"
#include "view/Outils.h"
#include "fenetres/document/FenetreDocument.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"

using namespace orv;

// Receives the addresses handed to the system's opener.
class RecepteurAdressesLogigramme : public QObject {
    Q_OBJECT
public:
    QList<QUrl> recues;
public slots:
    void ouvrir(const QUrl& url) { recues.append(url); }
};

namespace {

using test::fermerMenus;
using test::quandDialogue;

const char* const SCHEMAS[] = {"http", "https", "file"};
const std::string VERSION1 = std::string(ORV_EXEMPLES) + "/finances/Facturation.lgm";

const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/commandes/Cycle-commande.lgm";

using test::attendreExposition;

void bouger(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
}

void souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void presser(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { souris(w, QEvent::MouseButtonPress, p, b, b); }
void relacher(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    souris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}
void cliquer(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    bouger(w, p);
    presser(w, p, b);
    relacher(w, p, b);
}
void touche(QWidget* w, int code, QEvent::Type type) {
    QKeyEvent e(type, code, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
QStringList textes(const QMenu* menu) {
    QStringList l;
    for (const QAction* a : menu->actions()) l << a->text();
    return l;
}


struct FenetreLogigramme : test::CadreEssai {
    RecepteurAdressesLogigramme recepteur;

    void SetUp() override {
        preparer();
        enregistrerTypes();
        viderVisites();
        for (const char* s : SCHEMAS) QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recepteur, "ouvrir");
        montrerCadre(1000, 700);
    }
    void TearDown() override {
        wndCommentaire::Fermer();
        cadre.reset();
        QApplication::processEvents();
        for (const char* s : SCHEMAS) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        fermer(false);
        viderVisites();
    }
    FenetreDocument* ouvrir(const std::string& chemin = EXEMPLE) {
        cadre->chargerAvecLigneDeCommande(QString::fromStdString("\"" + chemin + "\""));
        QApplication::processEvents();
        return qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    }
    QStringList adresses() const {
        QStringList l;
        for (const QUrl& u : recepteur.recues) l << u.toString();
        return l;
    }
};

Logigramme& modele(FenetreDocument* f) { return static_cast<DocumentLogigramme&>(f->document()).logigramme; }

// The fill of the Client box (row 1) in the pane's picture, at its left edge.
QColor remplissageClient(FenetreDocument* f) {
    const Logigramme& l = modele(f);
    const Mapping m = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    const PointL bas = m.versPhysique({0, l.lHauteurActeur / 2 - 3});
    const QImage image = f->picPanneau->grab().toImage();
    return image.pixelColor(f->picPanneau->width() / 20 + 4, bas.y);
}

}  // namespace

TEST_F(FenetreLogigramme, SOuvreAvecSaColonneDesActeurs) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Logigramme [LG-COM-000 - Rév C - Cycle complet de la commande]"));
    EXPECT_EQ(f->Tag(), QStringLiteral("Logigramme"));
    const Logigramme& l = modele(f);
    ASSERT_TRUE(f->picPanneau->isVisible());
    EXPECT_EQ(f->picPanneau->width(), l.lLargeurColonneActeursStable);
    EXPECT_EQ(f->picPanneau->geometry().right() + 1, f->picCadre->geometry().left());
    EXPECT_EQ(remplissageClient(f), QColor(192, 224, 255));

    // The chart is wider than the area: scrolling sideways moves the chart, not the pane.
    ASSERT_GT(f->hscCadre->maximum(), 0);
    const QImage avant = f->picPanneau->grab().toImage();
    f->hscCadre->setValue(f->hscCadre->maximum() / 2);
    QApplication::processEvents();
    EXPECT_EQ(f->vue.origine.x, origineDepuisValeurLogigramme(l, f->hscCadre->value()));
    EXPECT_EQ(f->picPanneau->grab().toImage(), avant);

    // Zooming in widens the pane with the chart; the boxes keep their share of it.
    f->zoomAvant();
    f->zoomAvant();
    QApplication::processEvents();
    EXPECT_EQ(f->picPanneau->width(), std::int32_t(std::nearbyint(l.lLargeurColonneActeursStable * 1.2)));
    EXPECT_EQ(remplissageClient(f), QColor(192, 224, 255));
}

// Every way to zoom goes the same way: the pane takes the width of the new step and the chart
// the rest, whichever command brought the step. Each way reaches step 10 from step 0 in a fresh
// window on a chart that fits at that step (so that no scroll value tells the ways apart), and
// the window's picture is the menu bar's, pixel for pixel.
TEST_F(FenetreLogigramme, ChaqueFaconDeZoomerDonneLaMemeColonneEtLaMemeImage) {
    cadre->resize(2000, 1100);
    const std::string petit = std::string(ORV_FIXTURES) + "/logigramme/complet.lgm";
    auto molette = [](QWidget* zone, QPoint p) {
        QWheelEvent e(QPointF(p), QPointF(zone->mapToGlobal(p)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(zone, &e);
    };
    struct Facon {
        const char* nom;
        std::function<void(FenetreDocument*)> pas;  // one step in
    };
    const Facon facons[] = {
        {"barre de menus", [](FenetreDocument* f) { f->mnuAffichage[1]->trigger(); }},
        {"Ctrl+Z",
         [](FenetreDocument* f) {
             QKeyEvent appui(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
             QApplication::sendEvent(f->picCadre, &appui);
             QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
             QApplication::sendEvent(f->picCadre, &relache);
         }},
        {"menu flottant", [](FenetreDocument* f) { f->mnuFlottant[1]->trigger(); }},
        {"molette sur le logigramme",
         [&](FenetreDocument* f) { molette(f->picCadre, QPoint(f->picCadre->width() / 3, f->picCadre->height() / 3)); }},
        {"molette sur la colonne",
         [&](FenetreDocument* f) { molette(f->picPanneau, QPoint(f->picPanneau->width() / 2, 30)); }},
        {"vue generale",
         [](FenetreDocument* f) {
             // Into the overview and back at each step: the pane comes back as the zoom wants it.
             f->zoomAvant();
             f->btnVue_Click();
             QApplication::processEvents();
             f->btnVue_Click();
         }},
    };
    QImage reference;
    int largeurReference = 0;
    for (const Facon& facon : facons) {
        FenetreDocument* f = ouvrir(petit);
        ASSERT_NE(f, nullptr) << facon.nom;
        const Logigramme& l = modele(f);
        for (int i = 0; i < 10; ++i) facon.pas(f);
        QApplication::processEvents();
        EXPECT_EQ(f->vue.lIndiceZoom, 10) << facon.nom;
        EXPECT_FALSE(f->vue.bVue) << facon.nom;
        // The pane is as wide as step 10 wants, the chart starts right after it, and it fits.
        EXPECT_EQ(f->picPanneau->width(), std::int32_t(std::nearbyint(l.lLargeurColonneActeursStable * 2.0))) << facon.nom;
        EXPECT_EQ(f->picPanneau->geometry().right() + 1, f->picCadre->geometry().left()) << facon.nom;
        EXPECT_EQ(f->hscCadre->maximum(), 0) << facon.nom;
        EXPECT_EQ(f->vscCadre->maximum(), 0) << facon.nom;
        // The actor boxes span the pane's width as at step 0.
        EXPECT_EQ(remplissageClient(f), QColor(204, 255, 255)) << facon.nom;
        f->AfficherMessage("");
        const QImage image = f->grab().toImage();
        if (reference.isNull()) {
            reference = image;
            largeurReference = f->picPanneau->width();
        } else {
            EXPECT_EQ(f->picPanneau->width(), largeurReference) << facon.nom;
            EXPECT_TRUE(image == reference) << facon.nom;
            if (image != reference && std::getenv("ORV_CAPTURE"))
                image.save(QString(std::getenv("ORV_CAPTURE")) + "/zoom-" + QString::fromUtf8(facon.nom) + ".png");
        }
        cadre->sousFenetre(f)->close();
        QApplication::processEvents();
    }
}

TEST_F(FenetreLogigramme, LaColonneSuitLeDefilementVertical) {
    cadre->resize(1000, 350);  // less than the seven lanes
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->vscCadre->maximum(), 0);
    const Logigramme& l = modele(f);
    // Row 2's actor box and lane stay level whatever the vertical origin.
    for (int valeur : {0, f->vscCadre->maximum()}) {
        f->vscCadre->setValue(valeur);
        QApplication::processEvents();
        const PointL dansCadre = f->document().mapping(f->vue).versPhysique({0, l.lHauteurLigne});
        const PointL dansPanneau =
            mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height()).versPhysique({0, l.lHauteurLigne});
        EXPECT_EQ(dansCadre.y, dansPanneau.y) << valeur;
    }
}

TEST_F(FenetreLogigramme, SurvolDeLaColonne) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    const Mapping m = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    // "Service commercial" (row 2) has two references: its name.
    const PointL p2 = m.versPhysique({f->picPanneau->width() / 2, l.lHauteurLigne + l.lHauteurActeur / 2 - 4});
    bouger(f->picPanneau, QPoint(p2.x, p2.y));
    EXPECT_EQ(f->messageAffiche(), "Service commercial");
    // "Client" (row 1) has one: where it leads.
    const PointL p1 = m.versPhysique({f->picPanneau->width() / 2, l.lHauteurActeur / 2 - 4});
    bouger(f->picPanneau, QPoint(p1.x, p1.y));
    EXPECT_EQ(f->messageAffiche(), "Accéder : WEB - INTRA-CLI - Fiche des comptes clients");
}

namespace {

QPoint pixel(FenetreDocument* f, PointL p) {
    const PointL q = f->document().mapping(f->vue).versPhysique(p);
    return {q.x, q.y};
}

// Scrolls the chart so that the logical point is in the middle of the drawing area (as a search
// match is brought into view), and gives its pixel.
QPoint amener(FenetreDocument* f, PointL p) {
    const Logigramme& l = modele(f);
    const double z = f->vue.fRapportZoom, s = f->document().echelleDefilement();
    const double x = p.x - f->vue.lLargeurZone / 2.0 / z + (l.lLargeurTache + l.lEntreTachesX) / 2.0;
    const double y = p.y - f->vue.lHauteurZone / 2.0 / z + l.lHauteurTache + l.lEntreTachesY / 2.0;
    f->hscCadre->setValue(std::clamp(int(std::lround(x * s)), f->hscCadre->minimum(), f->hscCadre->maximum()));
    f->vscCadre->setValue(std::clamp(int(std::lround(y * s)), f->vscCadre->minimum(), f->vscCadre->maximum()));
    QApplication::processEvents();
    const QPoint q = pixel(f, p);
    EXPECT_TRUE(f->picCadre->rect().contains(q)) << p.x << ", " << p.y;
    return q;
}

QPoint centreTache(FenetreDocument* f, std::int32_t i) {
    const Tache& t = modele(f).tTaches[i];
    return amener(f, {t.lX + modele(f).lLargeurTache / 2, t.lY});
}

template <class Flux>
QPoint centreLibelle(FenetreDocument* f, const Flux& flux) {
    return amener(f, {flux.lXLibelle + flux.lLargeurTexte / 2, flux.lYLibelle + flux.lHauteurTexte / 2});
}

std::string acces(const Reference& r) { return "Accéder : " + legendeReference(r); }

}  // namespace

TEST_F(FenetreLogigramme, SurvolDesTachesConnecteursEtFlux) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);

    // A task with one reference: where it leads, and the link pointer.
    bouger(f->picCadre, centreTache(f, 3));
    EXPECT_EQ(f->messageAffiche(), acces(l.tTaches[3].tReferences[1]));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    EXPECT_EQ(f->strURL, l.tTaches[3].tReferences[1].strFichier);
    // Its comment marker shows its comment under the pointer; leaving it closes the pop-up.
    const Tache& t3 = l.tTaches[3];
    bouger(f->picCadre, pixel(f, {t3.lX + l.lLargeurTache - 1, t3.lY - l.lHauteurTache / 2 + 1}));
    ASSERT_TRUE(wndCommentaire::estVisible());
    EXPECT_EQ(wndCommentaire::instance()->texte(), t3.strCommentaire);
    bouger(f->picCadre, centreTache(f, 3));
    EXPECT_FALSE(wndCommentaire::estVisible());

    // Two targets: the link pointer, no target, an empty status line.
    bouger(f->picCadre, centreTache(f, 8));
    EXPECT_EQ(f->messageAffiche(), "");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    EXPECT_EQ(f->strURL, "");
    // A task without reference: the default pointer.
    bouger(f->picCadre, centreTache(f, 2));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);

    // The entry connector's bar.
    const Tache& c1 = l.tTaches[1];
    bouger(f->picCadre, amener(f, {c1.lX + l.lLargeurTache + 1, c1.lY + l.lHauteurTache / 2 - 3}));
    EXPECT_EQ(f->messageAffiche(), acces(c1.tReferences[1]));
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);

    // A horizontal flow's label and one of its polylines: its link.
    bouger(f->picCadre, centreLibelle(f, l.tFluxH[3]));
    EXPECT_EQ(f->messageAffiche(), "Accéder : PROCEDURE - MOD-DEV - Devis");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    std::int32_t route = 0;
    for (std::int32_t i = 1; i <= l.tFluxI.taille() && !route; ++i)
        if (l.tFluxI[i].lNumFluxH == 9) route = i;
    ASSERT_NE(route, 0);
    const FluxI& fi = l.tFluxI[route];
    // Its last segment (the first one runs along another polyline, which comes first).
    const std::int32_t n = fi.lNbPoints;
    bouger(f->picCadre, amener(f, {(fi.tPoints[n - 1].x + fi.tPoints[n].x) / 2, fi.tPoints[n].y + 2}));
    EXPECT_EQ(f->messageAffiche(), "Accéder : LOGIGRAMME - LG-LOG-200 - Ordre de préparation");
    EXPECT_EQ(f->survol.sorte, SORTE_FLUX_I);

    // A vertical flow without a link, with a comment around its ends.
    const FluxV& v = l.tFluxV[3];
    bouger(f->picCadre, amener(f, {v.lX2, (v.lY1 + v.lY2) / 2}));
    EXPECT_EQ(f->survol.sorte, SORTE_FLUX_V);
    EXPECT_EQ(f->messageAffiche(), "");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Defaut);
    EXPECT_FALSE(wndCommentaire::estVisible());
    bouger(f->picCadre, pixel(f, {v.lX2, v.lY2 - 1}));
    ASSERT_TRUE(wndCommentaire::estVisible());
    EXPECT_EQ(wndCommentaire::instance()->texte(), v.strCommentaire);

    // In the overview: the task and its kind, the flows' labels on one line, the space-bar hint.
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    bouger(f->picCadre, pixel(f, {l.tTaches[2].lX + l.lLargeurTache / 2, l.tTaches[2].lY}));
    const char* natures[] = {" (conception)", " (réalisation)", " (contrôle)", " (validation)", " (autres)"};
    EXPECT_EQ(f->messageAffiche(), l.tTaches[2].strLibelle + natures[l.tTaches[2].bNaturePresente ? l.tTaches[2].lNature : 0]);
    const FluxH& h4 = l.tFluxH[4];
    bouger(f->picCadre, pixel(f, {h4.lXLibelle + 1, h4.lYLibelle + 1}));
    EXPECT_EQ(f->messageAffiche(), "Bon de commande (devis accepté)");
    bouger(f->picCadre, pixel(f, {l.tTaches[2].lX - l.lEntreTachesX / 2 + 2, l.tTaches[2].lY}));
    EXPECT_EQ(f->messageAffiche(), "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>");
}

TEST_F(FenetreLogigramme, MenusFlottantsEtLiens) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);

    // A task with two references: the element pop-up lists both, each with its code.
    cliquer(f->picCadre, centreTache(f, 8), Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantElementPopup->isVisible());
    EXPECT_TRUE(f->mnuFlottantElement[1]->isEnabled());
    EXPECT_EQ(f->mnuReferenceListe->title(), QStringLiteral("&Accéder..."));
    EXPECT_EQ(textes(f->mnuReferenceListe),
              (QStringList{QString::fromStdString(legendeReference(l.tTaches[8].tReferences[1])),
                           QString::fromStdString(legendeReference(l.tTaches[8].tReferences[2]))}));
    fermerMenus();
    // A later task with one reference leaves one item.
    cliquer(f->picCadre, centreTache(f, 3), Qt::RightButton);
    EXPECT_EQ(f->mnuReferenceListe->actions().size(), 1);
    fermerMenus();

    // A flow with a link: the flow pop-up, its item captioned from the blank after "Accéder :".
    cliquer(f->picCadre, centreLibelle(f, l.tFluxH[3]), Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantFluxPopup->isVisible());
    EXPECT_TRUE(f->mnuFlottantFlux[1]->isEnabled());
    EXPECT_TRUE(f->mnuFlottantFlux[3]->isEnabled());
    EXPECT_EQ(f->mnuReferenceListeFluxElement->text(), QStringLiteral(" PROCEDURE - MOD-DEV - Devis"));
    fermerMenus();
    auto description = quandDialogue<dlgDescription>([](dlgDescription* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Description Flux"));
    });
    f->mnuFlottantFlux[1]->trigger();
    EXPECT_TRUE(*description);
    // A flow without a link: the pop-up, nothing to follow.
    cliquer(f->picCadre, centreLibelle(f, l.tFluxH[2]), Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantFluxPopup->isVisible());
    EXPECT_FALSE(f->mnuFlottantFlux[3]->isEnabled());
    fermerMenus();

    // A text beside a connector: the access pop-up.
    const Tache& c = l.tTaches[29];
    auto mesure = creerSurfaceMesure();
    mesure->choisirPolice(policeFenetre());
    const std::vector<TexteConnecteur> t = textesConnecteur(l, c, f->document().drapeauxAffichage(), *mesure);
    ASSERT_EQ(t.size(), 2u);
    const QPoint surTexte = amener(f, {t[1].x + 2, c.lY + l.lHauteurTache / 2 + l.lHauteurLibelle * 3 / 2});
    cliquer(f->picCadre, surTexte, Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantAccesPopup->isVisible());
    EXPECT_EQ(f->mnuFlottantAcces->text().toStdString(), acces(c.tReferences[2]));
    fermerMenus();

    // Empty space: the general pop-up.
    cliquer(f->picCadre, amener(f, {l.tTaches[2].lX - l.lEntreTachesX / 2 + 2, l.tTaches[2].lY}), Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantpopup->isVisible());
    fermerMenus();

    // A left click on a task with two references opens its description, links in front.
    const QPoint tache8 = centreTache(f, 8);
    auto vu = quandDialogue<dlgDescription>([](dlgDescription* d) { d->reject(); });
    cliquer(f->picCadre, tache8);
    EXPECT_TRUE(*vu);
    EXPECT_TRUE(adresses().isEmpty());
}

TEST_F(FenetreLogigramme, PremierFormatAuLienEtClicSurUnFlux) {
    FenetreDocument* f = ouvrir(VERSION1);
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    ASSERT_TRUE(l.bLogigrammeVersion1);
    const FluxH& facture = l.tFluxH[4];

    // Over the flow: its label, its link.
    bouger(f->picCadre, centreLibelle(f, facture));
    EXPECT_EQ(f->messageAffiche(), "Facture");
    EXPECT_EQ(f->formePointeur(), FormePointeur::Main);
    cliquer(f->picCadre, centreLibelle(f, facture), Qt::RightButton);
    ASSERT_TRUE(f->mnuFlottantFluxPopup->isVisible());
    EXPECT_EQ(f->mnuReferenceListeFluxElement->text(), QStringLiteral("au lien"));
    fermerMenus();
    // Followed from the menu: the drawing area is repainted at once, even when the visit
    // changes no mark any more.
    f->mnuReferenceListeFlux_Click();
    ASSERT_EQ(adresses().size(), 1);
    EXPECT_EQ(adresses()[0].toUpper(), QString::fromStdString(facture.strFichier));
    const int peintures = f->picCadre->nbPeintures;
    f->mnuReferenceListeFlux_Click();
    EXPECT_EQ(f->picCadre->nbPeintures, peintures + 1);
    recepteur.recues.removeLast();

    // A left click on it hands the same address on.
    cliquer(f->picCadre, centreLibelle(f, facture));
    ASSERT_EQ(adresses().size(), 2);
    EXPECT_EQ(adresses()[1], adresses()[0]);

    // A task's references all read "au lien".
    cliquer(f->picCadre, centreTache(f, 6), Qt::RightButton);
    EXPECT_EQ(textes(f->mnuReferenceListe), QStringList{"au lien"});
    fermerMenus();
}

TEST_F(FenetreLogigramme, ColonneDesActeursCliquee) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    const Mapping m = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    auto acteur = [&](std::int32_t r) {
        const PointL p = m.versPhysique({f->picPanneau->width() / 2, (r - 1) * l.lHauteurLigne + l.lHauteurActeur / 2 - 4});
        return QPoint(p.x, p.y);
    };
    // Two references: the element pop-up lists them; a left click opens the description.
    cliquer(f->picPanneau, acteur(2), Qt::RightButton);
    ASSERT_TRUE(f->mnuFlottantElementPopup->isVisible());
    EXPECT_EQ(f->mnuReferenceListe->actions().size(), 2);
    fermerMenus();
    auto vu = quandDialogue<dlgDescription>([](dlgDescription* d) { d->reject(); });
    cliquer(f->picPanneau, acteur(2));
    EXPECT_TRUE(*vu);
    // One reference: a left click follows it.
    cliquer(f->picPanneau, acteur(1));
    EXPECT_EQ(adresses(), QStringList{"http://intranet.keldra.fr/CLIENTS/INDEX.HTML"});
    // Nowhere near an actor: the general pop-up.
    cliquer(f->picPanneau, QPoint(1, f->picPanneau->height() - 2), Qt::RightButton);
    EXPECT_TRUE(f->mnuFlottantpopup->isVisible());
    fermerMenus();

    // In the overview: the actor's name, or the space-bar hint.
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    const Mapping vue = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height());
    const PointL client = vue.versPhysique({f->picPanneau->width() / 2, 0});
    bouger(f->picPanneau, QPoint(client.x, client.y));
    EXPECT_EQ(f->messageAffiche(), "Client");
    bouger(f->picPanneau, QPoint(1, f->picPanneau->height() - 2));
    EXPECT_EQ(f->messageAffiche(), "<Appuyez sur la barre d'espace pour pouvoir déplacer la vue>");
}

TEST_F(FenetreLogigramme, LaMoletteSurLaColonneDefileLeLogigramme) {
    cadre->resize(1000, 350);
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->vscCadre->maximum(), 0);
    const int h = f->hscCadre->value(), v = f->vscCadre->value();
    const QPoint p(10, 10);
    QWheelEvent e(QPointF(p), QPointF(f->picPanneau->mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f->picPanneau, &e);
    EXPECT_EQ(f->vscCadre->value(), v + f->vscCadre->singleStep());
    EXPECT_EQ(f->hscCadre->value(), h);
}

TEST_F(FenetreLogigramme, VueGeneraleDeplacementEtEchappement) {
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    const PointL depart = f->vue.origine;
    f->btnVue_Click();
    ASSERT_TRUE(f->vue.bVue);
    const QPoint dedans = QRect(pixel(f, {f->vue.lGaucheVue, f->vue.lHautVue}), pixel(f, {f->vue.lDroiteVue, f->vue.lBasVue})).center();
    touche(f->picCadre, Qt::Key_Space, QEvent::KeyPress);
    bouger(f->picCadre, dedans);
    EXPECT_EQ(f->formePointeur(), FormePointeur::Deplacer);

    // Drag, then Escape: the origin comes back.
    presser(f->picCadre, dedans);
    EXPECT_TRUE(f->bDeplacementRectVue);
    souris(f->picCadre, QEvent::MouseMove, dedans + QPoint(15, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(f->vue.origine == depart);
    touche(f->picCadre, Qt::Key_Escape, QEvent::KeyPress);
    EXPECT_TRUE(f->vue.origine == depart);
    relacher(f->picCadre, dedans + QPoint(15, 10));
    EXPECT_TRUE(f->vue.bVue);
    touche(f->picCadre, Qt::Key_Space, QEvent::KeyRelease);

    // Drag far beyond the chart's edge, then release: the rectangle stopped at the edge, and the
    // normal view opens there.
    touche(f->picCadre, Qt::Key_Space, QEvent::KeyPress);
    bouger(f->picCadre, dedans);
    presser(f->picCadre, dedans);
    souris(f->picCadre, QEvent::MouseMove, QPoint(f->picCadre->width() * 3, dedans.y()), Qt::NoButton, Qt::LeftButton);
    const PointL traine = f->vue.origine;
    relacher(f->picCadre, QPoint(f->picCadre->width() * 3, dedans.y()));
    touche(f->picCadre, Qt::Key_Space, QEvent::KeyRelease);
    EXPECT_FALSE(f->vue.bVue);
    EXPECT_GT(traine.x, depart.x);
    EXPECT_EQ(f->hscCadre->value(), f->hscCadre->maximum());
    EXPECT_EQ(f->vue.origine.x, origineDepuisValeurLogigramme(l, f->hscCadre->value()));
}

TEST_F(FenetreLogigramme, UneRechercheAmeneLElementALaVue) {
    cadre->resize(1000, 350);
    FenetreDocument* f = ouvrir();
    ASSERT_NE(f, nullptr);
    const Logigramme& l = modele(f);
    // The last task, far right: the chart scrolls to it and the point is on it.
    ASSERT_EQ(f->hscCadre->value(), 0);
    const std::optional<QPoint> ecran = f->PointerSurRechercher("Tache", 30);
    ASSERT_TRUE(ecran);
    EXPECT_GT(f->hscCadre->value(), 0);
    const QPoint local = f->picCadre->mapFromGlobal(*ecran);
    EXPECT_TRUE(f->picCadre->rect().contains(local));
    EXPECT_EQ(local, pixel(f, {l.tTaches[30].lX + l.lLargeurTache / 2, l.tTaches[30].lY}));
    // The last actor, in the pane: only the vertical bar moves, the point is on its box.
    f->hscCadre->setValue(0);
    f->vscCadre->setValue(0);
    const std::optional<QPoint> surActeur = f->PointerSurRechercher("Acteur", 7);
    ASSERT_TRUE(surActeur);
    EXPECT_GT(f->vscCadre->value(), 0);
    EXPECT_EQ(f->hscCadre->value(), 0);
    const QPoint dansPanneau = f->picPanneau->mapFromGlobal(*surActeur);
    EXPECT_TRUE(f->picPanneau->rect().contains(dansPanneau));
    const PointL attendu = mappingActeurs(l, f->vue, f->picPanneau->width(), f->picPanneau->height())
                               .versPhysique({0, 6 * l.lHauteurLigne});
    EXPECT_EQ(dansPanneau, QPoint(int(std::nearbyint(f->picPanneau->width() / 2.0)), attendu.y));
}

#include "test_fenetre_logigramme.moc"
