// Following references in the viewer, as a person does: a click on a mission, the element
// pop-up's access submenu, the access pop-up, the description and properties dialogs. A
// document of the three kinds opens in the viewer; every other address reaches the system's
// opener (caught here by URL handlers) and nothing else; the visited marks spread to every open
// window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "fenetres/dialogues/GrilleReferences.h"
#include "fenetres/dialogues/TouchesDialogue.h"
#include "fenetres/dialogues/dlgDescription.h"
#include "fenetres/dialogues/wndProprietes.h"
#include "navigation/Visites.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Export.h"
#include "platform/FichierIni.h"
#include "types/TypesEnregistres.h"
#include "support/CadreEssai.h"
#include "support/Fenetres.h"

using namespace orv;

// Receives the addresses handed to the system's opener.
class RecepteurAdresses : public QObject {
    Q_OBJECT
public:
    QList<QUrl> recues;
public slots:
    void ouvrir(const QUrl& url) { recues.append(url); }
};

namespace {

using test::fermerMenus;
using test::quandDialogue;

const char* const SCHEMAS[] = {"http", "https", "ftp", "mailto", "file"};

Arbre& arbreDe(FenetreDocument* f) { return static_cast<DocumentArbre&>(f->document()).arbre; }

using test::attendreExposition;

void souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void deplacer(QWidget* w, QPoint p) { souris(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
void cliquer(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    deplacer(w, p);
    souris(w, QEvent::MouseButtonPress, p, b, b);
    souris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}
void touche(QWidget* w, int code) {
    QKeyEvent appui(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
}


std::int32_t indiceDe(FenetreDocument* f, const std::string& libelle) {
    for (std::int32_t i = 1; i <= arbreDe(f).tMissions.taille(); ++i)
        if (arbreDe(f).tMissions[i].strLibelle == libelle) return i;
    return 0;
}
QPoint pixel(FenetreDocument* f, PointL p) {
    const PointL q = mappingArbre(arbreDe(f), f->vue).versPhysique(p);
    return {q.x, q.y};
}
QPoint centreBoite(FenetreDocument* f, std::int32_t i) {
    const Mission& m = arbreDe(f).tMissions[i];
    return pixel(f, {m.lX + arbreDe(f).lLargeurMission / 2, m.lY});
}
// On the main reference's code written under the box.
QPoint texteReference(FenetreDocument* f, std::int32_t i) {
    const Mission& m = arbreDe(f).tMissions[i];
    auto mesure = creerSurfaceMesure();
    mesure->choisirPolice(policeFenetre());
    const std::int32_t x = m.lX + mesure->mesurerTexte(m.strNumero + " - ").cx + 3;
    return pixel(f, {x, m.lY + arbreDe(f).lHauteurMission / 2 + arbreDe(f).lHauteurLibelle / 2 + 1});
}

// Pixels of the visited link colour in the box of a mission, as the window shows it.
int pixelsVisites(FenetreDocument* f, std::int32_t i) {
    QWidget* fenetre = f->picCadre->window();
    const QPoint coin = f->picCadre->mapTo(fenetre, QPoint(0, 0));
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(fenetre->winId(), coin.x(), coin.y(), f->picCadre->width(), f->picCadre->height())
                             .toImage();
    const Mission& m = arbreDe(f).tMissions[i];
    const QPoint a = pixel(f, {m.lX, m.lY - arbreDe(f).lHauteurMission / 2});
    const QPoint b = pixel(f, {m.lX + arbreDe(f).lLargeurMission, m.lY + arbreDe(f).lHauteurMission / 2});
    int n = 0;
    for (int y = std::max(0, a.y()); y <= std::min(image.height() - 1, b.y()); ++y)
        for (int x = std::max(0, a.x()); x <= std::min(image.width() - 1, b.x()); ++x)
            n += image.pixelColor(x, y) == QColor(128, 0, 255);
    return n;
}

struct FenetreNavigation : test::CadreEssai {
    RecepteurAdresses recepteur;

    void SetUp() override {
        preparer();
        enregistrerTypes();
        viderVisites();
        for (const char* s : SCHEMAS) QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recepteur, "ouvrir");
        copier("renvois.abf", "renvois.abf");
        copier("cible.abf", "Sous/cible.abf");
        montrerCadre(1000, 760);
    }
    void TearDown() override {
        wndCommentaire::Fermer();
        cadre.reset();
        QApplication::processEvents();
        for (const char* s : SCHEMAS) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
        fermer(false);
        viderVisites();
    }

    std::string racine() const { return QDir::cleanPath(dossier.path()).toStdString() + "/"; }
    std::string chemin(const char* nom) const { return racine() + nom; }
    void copier(const char* fixture, const char* nom) {
        const QString vers = dossier.filePath(QString::fromUtf8(nom));
        QDir().mkpath(QFileInfo(vers).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_FIXTURES "/navigation/") + fixture, vers));
    }
    FenetreDocument* ouvrir(const std::string& c) {
        if (!cadre->ouvrirChemin(c)) return nullptr;
        QApplication::processEvents();
        return cadre->fenDocumentCourant();
    }
    void activer(FenetreDocument* f) {
        cadre->zoneMDI()->setActiveSubWindow(cadre->sousFenetre(f));
        QApplication::processEvents();
        ASSERT_EQ(cadre->fenDocumentCourant(), f);
    }
    QStringList adresses() const {
        QStringList l;
        for (const QUrl& u : recepteur.recues) l << u.toString();
        return l;
    }
};

}  // namespace

// ---- Following a reference ------------------------------------------------------------------------

TEST_F(FenetreNavigation, UnClicSurLaReferencePrincipaleOuvreLeDocumentDansLaVisionneuse) {
    FenetreDocument* autre = ouvrir(chemin("renvois.abf"));
    copier("renvois.abf", "Sous/ailleurs.abf");
    FenetreDocument* ailleurs = ouvrir(chemin("Sous/ailleurs.abf"));
    copier("renvois.abf", "copie.abf");
    FenetreDocument* f = ouvrir(chemin("copie.abf"));
    ASSERT_TRUE(autre && ailleurs && f);
    // A document opened from the disk resolves its targets in its own folder.
    EXPECT_EQ(f->strURLPathCourant, racine());
    EXPECT_EQ(ailleurs->strURLPathCourant, racine() + "Sous/");
    f->arrangerFenetres(1);
    activer(f);
    QApplication::processEvents();

    // A visit repaints the windows whose marks it changed, and them only.
    const std::int32_t q = indiceDe(f, "Quatre");
    cliquer(f->picCadre, centreBoite(f, q), Qt::RightButton);
    fermerMenus();
    QApplication::processEvents();
    const int peinturesAutre = autre->picCadre->nbPeintures, peinturesAilleurs = ailleurs->picCadre->nbPeintures;
    f->mnuReferenceListe_Click(3);  // AUTRE.ABF, not on the disk: a box, nothing opened
    QApplication::processEvents();
    EXPECT_TRUE(arbreDe(autre).tMissions[q].tReferences[1].bDejaVisite);
    EXPECT_FALSE(arbreDe(ailleurs).tMissions[q].tReferences[1].bDejaVisite);
    EXPECT_GT(autre->picCadre->nbPeintures, peinturesAutre);
    EXPECT_EQ(ailleurs->picCadre->nbPeintures, peinturesAilleurs);
    EXPECT_EQ(boites->boites().size(), 1u);
    boites->effacer();
    viderVisites();

    const std::int32_t m = indiceDe(f, "Une seule");
    EXPECT_EQ(pixelsVisites(f, m), 0);
    EXPECT_EQ(pixelsVisites(autre, m), 0);
    deplacer(f->picCadre, centreBoite(f, m));
    EXPECT_EQ(f->strURL, "SOUS/CIBLE.ABF");
    cliquer(f->picCadre, centreBoite(f, m));
    QApplication::processEvents();

    // The visit is recorded against the document's folder...
    ASSERT_EQ(listeVisites().size(), 1u);
    EXPECT_EQ(listeVisites()[0].cible, "SOUS/CIBLE.ABF");
    EXPECT_EQ(listeVisites()[0].chemin, racine());
    // ...and marks the same reference, drawn in the visited colour, in this window and in the
    // other window of the folder; the document of another folder writes another place.
    EXPECT_TRUE(arbreDe(f).tMissions[m].tReferences[1].bDejaVisite);
    EXPECT_TRUE(arbreDe(autre).tMissions[m].tReferences[1].bDejaVisite);
    EXPECT_FALSE(arbreDe(ailleurs).tMissions[m].tReferences[1].bDejaVisite);
    EXPECT_GT(pixelsVisites(f, m), 0);
    EXPECT_GT(pixelsVisites(autre, m), 0);

    // The target, written in upper case, is found in its own letter case and opens here.
    FenetreDocument* cible = cadre->fenDocumentCourant();
    ASSERT_EQ(cadre->fenetresDocument().size(), 4);
    EXPECT_EQ(cible->strNomFichier, racine() + "Sous/cible.abf");
    EXPECT_TRUE(recepteur.recues.isEmpty());
    EXPECT_TRUE(boites->boites().empty());

    // Following it again brings that window forward instead of opening it twice.
    activer(f);
    cliquer(f->picCadre, centreBoite(f, m));
    QApplication::processEvents();
    EXPECT_EQ(cadre->fenetresDocument().size(), 4);
    EXPECT_EQ(cadre->fenDocumentCourant(), cible);
    EXPECT_EQ(listeVisites().size(), 2u);

    // A document opened afterwards takes the marks of the visits made so far.
    copier("renvois.abf", "apres.abf");
    FenetreDocument* apres = ouvrir(chemin("apres.abf"));
    ASSERT_NE(apres, nullptr);
    EXPECT_TRUE(arbreDe(apres).tMissions[m].tReferences[1].bDejaVisite);
    EXPECT_FALSE(arbreDe(apres).tMissions[indiceDe(apres, "Quatre")].tReferences[1].bDejaVisite);
}

TEST_F(FenetreNavigation, LArbreExempleMeneAuLogigrammeExemple) {
    // The root of the sample tree leads to the sample flowchart, written in upper case in the
    // tree and in its own letter case on the disk.
    const std::string exemples = QDir::cleanPath(QStringLiteral(ORV_EXEMPLES)).toStdString();
    FenetreDocument* f = ouvrir(exemples + "/Gestion des commandes.abf");
    ASSERT_NE(f, nullptr);
    const std::int32_t racine = arbreDe(f).nIndDebut;
    const Mission& m = arbreDe(f).tMissions[racine];
    ASSERT_EQ(m.lIndiceLogigrammePrincipal, 1);
    EXPECT_EQ(m.tReferences[1].strFichier, "COMMANDES/CYCLE-COMMANDE.LGM");
    cliquer(f->picCadre, centreBoite(f, racine));
    QApplication::processEvents();
    EXPECT_TRUE(m.tReferences[1].bDejaVisite);
    ASSERT_EQ(cadre->fenetresDocument().size(), 2);
    EXPECT_EQ(cadre->fenDocumentCourant()->strNomFichier, exemples + "/commandes/Cycle-commande.lgm");
    EXPECT_EQ(cadre->fenDocumentCourant()->Tag(), "Logigramme");
    EXPECT_TRUE(recepteur.recues.isEmpty());
    EXPECT_TRUE(boites->boites().empty());
}

TEST_F(FenetreNavigation, FenetreUniqueQuandLaReferenceOuvreUnAutreDocument) {
    // Started with a document and a single window allowed: the window that followed a
    // reference gives way to the document it opened, from a click as from the description.
    ecrireEntreeIni(cheminFichierParametres(), "Visible", "Présence multiFenêtres", "0");
    copier("renvois.abf", "Sous/renvois.abf");
    cadre->chargerAvecLigneDeCommande(QString::fromStdString("\"" + chemin("renvois.abf") + "\""));
    QPointer<FenetreDocument> f = cadre->fenDocumentCourant();
    ASSERT_FALSE(f.isNull());
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Une seule")));
    for (int i = 0; i < 100 && !f.isNull(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(cadre->fenetresDocument().size(), 1);
    EXPECT_EQ(cadre->fenDocumentCourant()->strNomFichier, racine() + "Sous/cible.abf");

    cadre->ouvrirChemin(chemin("renvois.abf"));
    for (int i = 0; i < 100 && cadre->fenetresDocument().size() > 1; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    f = cadre->fenDocumentCourant();
    ASSERT_FALSE(f.isNull());
    auto vu = quandDialogue<dlgDescription>([](dlgDescription* d) {
        // A double click on the row of the local tree.
        d->griReferences_DblClick(2);
    });
    arbreDe(f).tMissions[indiceDe(f, "Quatre")].tReferences[1].strFichier = "SOUS/RENVOIS.ABF";
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Quatre")));
    EXPECT_TRUE(*vu);
    for (int i = 0; i < 100 && !f.isNull(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(cadre->fenetresDocument().size(), 1);
    EXPECT_EQ(cadre->fenDocumentCourant()->strNomFichier, racine() + "Sous/renvois.abf");
}

TEST_F(FenetreNavigation, LeSousMenuDAccesSuitLaReferenceDeChaqueElement) {
    FenetreDocument* f = ouvrir(chemin("renvois.abf"));
    ASSERT_NE(f, nullptr);
    // The main reference is the third of four: item 1 is it, then a separator, then the others.
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Quatre")), Qt::RightButton);
    ASSERT_EQ(QApplication::activePopupWidget(), f->mnuFlottantElementPopup);
    fermerMenus();
    ASSERT_EQ(f->elementsReferenceListe.size(), 6u);
    EXPECT_TRUE(f->elementsReferenceListe[2]->isSeparator());
    EXPECT_TRUE(f->mnuFlottantElement[1]->isEnabled());
    EXPECT_TRUE(f->mnuFlottantElement[3]->isEnabled());

    f->elementsReferenceListe[1]->trigger();
    EXPECT_EQ(f->strURL, "HTTP://EXEMPLE.FR/PRINCIPAL.HTML");
    f->mnuReferenceListe_Click(4);
    f->mnuReferenceListe_Click(5);
    // Exactly these addresses reached the opener, scheme and host as the web writes them.
    EXPECT_EQ(adresses(), (QStringList{"http://exemple.fr/PRINCIPAL.HTML", "mailto:QUI@EXEMPLE.FR",
                                       "http://exemple.fr/WEB.HTML"}));

    // A missing local file is said so; nothing is opened.
    f->mnuReferenceListe_Click(3);
    EXPECT_EQ(f->strURL, "AUTRE.ABF");
    ASSERT_EQ(boites->boites().size(), 1u);
    EXPECT_EQ(boites->boites()[0].titre, "GES_AccederReference");
    // The file is named as the document wrote it.
    EXPECT_EQ(boites->boites()[0].texte, "Fichier introuvable : " + racine() + "autre.abf");
    EXPECT_EQ(recepteur.recues.size(), 3);
    EXPECT_EQ(cadre->fenetresDocument().size(), 1);
    // Every reference followed is a visit, in order.
    ASSERT_EQ(listeVisites().size(), 4u);
    EXPECT_EQ(listeVisites()[3].cible, "AUTRE.ABF");

    // A separator or an item beyond the list follows nothing.
    f->mnuReferenceListe_Click(2);
    f->mnuReferenceListe_Click(9);
    EXPECT_EQ(listeVisites().size(), 4u);

    // References without a target: their items are inactive and follow nothing.
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Sans cible")), Qt::RightButton);
    fermerMenus();
    ASSERT_EQ(f->elementsReferenceListe.size(), 3u);
    EXPECT_FALSE(f->elementsReferenceListe[1]->isEnabled());
    f->mnuReferenceListe_Click(1);
    EXPECT_TRUE(f->strURL.empty());
    EXPECT_EQ(listeVisites().size(), 4u);
}

TEST_F(FenetreNavigation, LeMenuDAccesSousUneBoiteSuitSaReference) {
    FenetreDocument* f = ouvrir(chemin("renvois.abf"));
    ASSERT_NE(f, nullptr);
    const QPoint p = texteReference(f, indiceDe(f, "Une seule"));
    cliquer(f->picCadre, p, Qt::RightButton);
    ASSERT_EQ(QApplication::activePopupWidget(), f->mnuFlottantAccesPopup);
    EXPECT_EQ(f->mnuFlottantAcces->text().toStdString(), "Accéder : LOGIGRAMME - L-1 - Cible");
    fermerMenus();
    // The pointer moved on: the item still follows what the right click was on.
    deplacer(f->picCadre, QPoint(2, 2));
    f->mnuFlottantAcces->trigger();
    QApplication::processEvents();
    ASSERT_EQ(cadre->fenetresDocument().size(), 2);
    EXPECT_EQ(cadre->fenDocumentCourant()->strNomFichier, racine() + "Sous/cible.abf");
}

// ---- The description dialog -------------------------------------------------------------------------

TEST_F(FenetreNavigation, DescriptionDUneMissionDepuisLeClicEtDepuisLeMenu) {
    FenetreDocument* f = ouvrir(chemin("renvois.abf"));
    ASSERT_NE(f, nullptr);
    const std::int32_t q = indiceDe(f, "Quatre");

    // A left click on a mission with several targets: the dialog opens on its references.
    auto vu = quandDialogue<dlgDescription>([&](dlgDescription* d) {
        EXPECT_EQ(d->windowTitle(), "Description Mission");
        EXPECT_EQ(d->tabElement->tabText(0), "Mission");
        EXPECT_EQ(d->tabElement->tabText(1), "Liens");
        EXPECT_TRUE(d->tabElement->isTabVisible(1));
        EXPECT_EQ(d->tabElement->currentIndex(), 1);
        EXPECT_EQ(d->ediLibelle->toPlainText(), "Quatre");
        EXPECT_EQ(d->strPathCourant, racine());
        ASSERT_EQ(d->griReferences->nbLignes(), 4);
        EXPECT_EQ(d->griReferences->texte(0, 1), "Type");
        EXPECT_EQ(d->griReferences->texte(0, 2), "Référence");
        EXPECT_EQ(d->griReferences->texte(0, 3), "Libellé");
        EXPECT_EQ(d->griReferences->texte(0, 4), "Lien");
        EXPECT_TRUE(d->griReferences->isColumnHidden(0));
        EXPECT_TRUE(d->griReferences->isColumnHidden(5));
        const QStringList codes = {d->griReferences->texte(1, 2), d->griReferences->texte(2, 2),
                                   d->griReferences->texte(3, 2), d->griReferences->texte(4, 2)};
        EXPECT_EQ(codes, (QStringList{"L-2", "A-1", "D-1", "W-1"}));
        EXPECT_EQ(d->griReferences->texte(1, 4), "PRINCIPAL");
        EXPECT_TRUE(d->griReferences->surlignee(1));
        EXPECT_FALSE(d->griReferences->surlignee(2));
        EXPECT_EQ(d->griReferences->currentRow(), 0);
        EXPECT_EQ(d->staLibelle->text(), "Principal");
        EXPECT_EQ(d->strURL, "HTTP://EXEMPLE.FR/PRINCIPAL.HTML");
        EXPECT_TRUE(d->btnAcces->isEnabled());
        if (const char* sortie = std::getenv("ORV_CAPTURE")) d->grab().save(QString(sortie) + "/description.png");
        // "Accès..." closes, then follows.
        d->btnAcces->click();
        EXPECT_FALSE(d->isVisible());
    });
    cliquer(f->picCadre, centreBoite(f, q));
    EXPECT_TRUE(*vu);
    EXPECT_EQ(adresses(), QStringList{"http://exemple.fr/PRINCIPAL.HTML"});
    ASSERT_EQ(listeVisites().size(), 1u);
    EXPECT_EQ(listeVisites()[0].chemin, racine());

    // "&Description..." of the pop-up: the same dialog on its first tab; a double click on
    // another row closes it and follows that row.
    cliquer(f->picCadre, centreBoite(f, q), Qt::RightButton);
    fermerMenus();
    vu = quandDialogue<dlgDescription>([&](dlgDescription* d) {
        EXPECT_EQ(d->tabElement->currentIndex(), 0);
        d->griReferences_DblClick(3);
    });
    EXPECT_TRUE(f->mnuFlottantElement[1]->isEnabled());
    f->mnuFlottantElement[1]->trigger();
    EXPECT_TRUE(*vu);
    EXPECT_EQ(adresses().last(), "mailto:QUI@EXEMPLE.FR");

    // A mission without references: the description tab alone, whatever the request.
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Sans renvoi")), Qt::RightButton);
    fermerMenus();
    vu = quandDialogue<dlgDescription>([&](dlgDescription* d) {
        EXPECT_FALSE(d->tabElement->isTabVisible(1));
        EXPECT_EQ(d->tabElement->currentIndex(), 0);
        EXPECT_FALSE(d->btnAcces->isEnabled());
    });
    EXPECT_TRUE(f->EtablirDescription(true));
    EXPECT_TRUE(*vu);

    // Two references without targets: a click opens nothing.
    vu = quandDialogue<dlgDescription>([](dlgDescription*) {});
    cliquer(f->picCadre, centreBoite(f, indiceDe(f, "Sans cible")));
    QApplication::processEvents();
    EXPECT_FALSE(*vu);
    EXPECT_EQ(recepteur.recues.size(), 2);
}

TEST_F(FenetreNavigation, LeDialogueDeDescriptionMontreChaqueSorteDElement) {
    Reference r;
    r.strType = "LOGIGRAMME";
    r.strReference = "C-1";
    r.strLibelle = "Suite";
    r.strFichier = "SUITE.LGM";
    Reference sansCible = r;
    sansCible.strReference = "C-2";
    sansCible.strFichier.clear();

    // An input connector: its direction in place of the label, every row highlighted.
    {
        DescriptionElement d;
        d.procedure = "EtablirDescriptionTache";
        d.titre = "Description Connecteur";
        d.titreOnglet = "Connecteur";
        d.disposition = DescriptionElement::Disposition::Connecteur;
        d.connecteurEntree = true;
        d.commentaire = "Arrivée\r\ndes commandes";
        d.lignes = {{r, true}, {sansCible, true}};
        dlgDescription dialogue;
        dialogue.remplir(d, "/d/", false);
        EXPECT_EQ(dialogue.windowTitle(), "Description Connecteur");
        EXPECT_EQ(dialogue.tabElement->tabText(0), "Connecteur");
        EXPECT_FALSE(dialogue.txtLibelle->isVisibleTo(&dialogue));
        EXPECT_FALSE(dialogue.ediLibelle->isVisibleTo(&dialogue));
        EXPECT_TRUE(dialogue.cadConnecteur->isVisibleTo(dialogue.ongletDescription));
        EXPECT_EQ(dialogue.cadConnecteur->title(), "Connecteur");
        EXPECT_TRUE(dialogue.optEntree->isChecked());
        EXPECT_TRUE(dialogue.optEntree->isEnabled());
        EXPECT_FALSE(dialogue.optSortie->isEnabled());
        EXPECT_EQ(dialogue.ediCommentaire->toPlainText(), "Arrivée\ndes commandes");
        EXPECT_TRUE(dialogue.griReferences->surlignee(1));
        EXPECT_TRUE(dialogue.griReferences->surlignee(2));
        EXPECT_EQ(dialogue.tabElement->currentIndex(), 1);
        // A click on a row without a target leaves "Accès..." inactive; the header row does
        // nothing; the keys move the active row and select it.
        dialogue.griReferences_Click(2);
        EXPECT_EQ(dialogue.staLibelle->text(), "Suite");
        EXPECT_FALSE(dialogue.btnAcces->isEnabled());
        dialogue.griReferences_Click(0);
        EXPECT_TRUE(dialogue.strURL.empty());
        dialogue.griReferences->setCurrentCell(1, 1);
        touche(dialogue.griReferences, Qt::Key_Up);
        EXPECT_EQ(dialogue.strURL, "SUITE.LGM");
        EXPECT_TRUE(dialogue.btnAcces->isEnabled());
    }
    // An output connector.
    {
        DescriptionElement d;
        d.disposition = DescriptionElement::Disposition::Connecteur;
        d.connecteurEntree = false;
        dlgDescription dialogue;
        dialogue.remplir(d, "", false);
        EXPECT_TRUE(dialogue.optSortie->isChecked());
        EXPECT_FALSE(dialogue.optEntree->isEnabled());
    }
    // Flows, with and without a condition: no "Liens" tab.
    for (const bool conditionnel : {false, true}) {
        DescriptionElement d;
        d.titre = "Description Flux";
        d.titreOnglet = "Description";
        d.disposition = DescriptionElement::Disposition::Flux;
        d.libelle = "Bon de commande";
        d.commentaire = "Transmis le jour même.";
        d.conditionnel = conditionnel;
        d.condition = "Si accord";
        d.ongletLiens = false;
        dlgDescription dialogue;
        dialogue.remplir(d, "", true);
        QWidget* onglet = dialogue.ongletDescription;
        EXPECT_EQ(dialogue.ediLibelle->toPlainText(), "Bon de commande");
        EXPECT_FALSE(dialogue.txtCommentaire->isVisibleTo(onglet));
        EXPECT_FALSE(dialogue.ediCommentaire->isVisibleTo(onglet));
        EXPECT_TRUE(dialogue.LblCommentaire->isVisibleTo(onglet));
        EXPECT_TRUE(dialogue.TxtCommentaireFlux->isVisibleTo(onglet));
        EXPECT_EQ(dialogue.TxtCommentaireFlux->toPlainText(), "Transmis le jour même.");
        EXPECT_TRUE(dialogue.ChkCondition->isVisibleTo(onglet));
        EXPECT_EQ(dialogue.ChkCondition->text(), "Condition: ");
        EXPECT_FALSE(dialogue.ChkCondition->isEnabled());
        EXPECT_EQ(dialogue.ChkCondition->isChecked(), conditionnel);
        EXPECT_EQ(dialogue.TxtCondition->isVisibleTo(onglet), conditionnel);
        if (conditionnel) {
            EXPECT_EQ(dialogue.TxtCondition->text(), "Si accord");
        }
        EXPECT_FALSE(dialogue.tabElement->isTabVisible(1));
    }
    // A phase: an empty "Liens" tab that stays, the description in front.
    {
        DescriptionElement d;
        d.titre = "Description Phase";
        d.titreOnglet = "Description";
        dlgDescription dialogue;
        dialogue.remplir(d, "", false);
        EXPECT_TRUE(dialogue.tabElement->isTabVisible(1));
        EXPECT_EQ(dialogue.tabElement->currentIndex(), 0);
        EXPECT_EQ(dialogue.griReferences->nbLignes(), 0);
        EXPECT_FALSE(dialogue.btnAcces->isEnabled());
        EXPECT_TRUE(dialogue.staLibelle->text().isEmpty());
        // Hidden controls of the other layouts stay hidden.
        EXPECT_FALSE(dialogue.cadConnecteur->isVisibleTo(dialogue.ongletDescription));
        EXPECT_FALSE(dialogue.ChkCondition->isVisibleTo(dialogue.ongletDescription));
        EXPECT_FALSE(dialogue.TxtCommentaireFlux->isVisibleTo(dialogue.ongletDescription));
    }
}

namespace {

// The colour of the background of a cell of the grid as it is drawn (its left margin, where no
// text stands), row r from 1.
QColor fondCellule(GrilleReferences* g, int r, int c) {
    const QImage image = g->viewport()->grab().toImage();
    const int x = g->columnViewportPosition(c) + 1;
    const int y = g->rowViewportPosition(r - 1) + g->rowHeight(r - 1) / 2;
    return image.pixelColor(x * image.width() / g->viewport()->width(), y * image.height() / g->viewport()->height());
}

// Every cell and header of the grid shows its text whole: the style draws a cell's text inside
// a margin on each side and elides what is wider.
void textesEntiers(GrilleReferences* g, const char* quoi) {
    const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const QFontMetrics mesure(g->font());
    for (int c = 1; c <= 4; ++c) {
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << quoi << " " << c;
        for (int r = 1; r <= g->nbLignes(); ++r)
            EXPECT_GE(g->columnWidth(c), mesure.horizontalAdvance(g->texte(r, c)) + 2 * marge)
                << quoi << " " << g->texte(r, c).toStdString();
    }
}

}  // namespace

// The description and properties dialogs on the screen: the grid shows the yellow of a main
// reference and no other highlight, whatever row is active and wherever the focus is; every
// cell and every caption is whole in the screen's font.
TEST_F(FenetreNavigation, LesDialoguesMontrentLeJauneSeulEtDesTextesEntiers) {
    Reference principal;
    principal.strType = "LOGIGRAMME";
    principal.strReference = "LG-LOG-200";
    principal.strLibelle = "Logigramme de la logistique";
    principal.strLien = "PRINCIPAL";
    principal.strFichier = "LOGISTIQUE.LGM";
    Reference page;
    page.strType = "WEB";
    page.strReference = "INTRA-LOG-2024";
    page.strLibelle = "Page";
    page.strFichier = "HTTP://EXEMPLE.FR/";
    const QColor jaune(255, 255, 0), blanc(255, 255, 255);

    // A process's main reference, row 1 active, the grid in front with the focus.
    {
        DescriptionElement d;
        d.titre = "Description Elément Processus";
        d.titreOnglet = "Description";
        d.lignes = {{principal, true}, {page, false}};
        d.ligneActive = true;
        dlgDescription dialogue;
        dialogue.remplir(d, "", false);
        dialogue.show();
        ASSERT_EQ(dialogue.tabElement->currentIndex(), 1);
        dialogue.griReferences->setFocus();
        QApplication::processEvents();
        if (const char* sortie = std::getenv("ORV_CAPTURE")) dialogue.grab().save(QString(sortie) + "/description-grille.png");
        EXPECT_EQ(dialogue.griReferences->currentRow(), 0);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 1, 1), jaune);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 1, 3), jaune);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 2, 1), blanc);
        // The keys move the active row: still no highlight of their own.
        touche(dialogue.griReferences, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(dialogue.griReferences->currentRow(), 1);
        EXPECT_EQ(dialogue.staLibelle->text(), "Page");
        EXPECT_EQ(fondCellule(dialogue.griReferences, 1, 1), jaune);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 2, 1), blanc);
        textesEntiers(dialogue.griReferences, "description");
        for (QWidget* w : std::initializer_list<QWidget*>{dialogue.btnAcces, dialogue.btnOK, dialogue.txtLibelle,
                                                          dialogue.txtCommentaire})
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        dialogue.reject();
    }
    // A flow with its condition, a connector: their captions whole, side by side.
    {
        DescriptionElement d;
        d.disposition = DescriptionElement::Disposition::Flux;
        d.conditionnel = true;
        d.condition = "Si accord";
        d.ongletLiens = false;
        dlgDescription dialogue;
        dialogue.remplir(d, "", true);
        dialogue.show();
        QApplication::processEvents();
        if (const char* sortie = std::getenv("ORV_CAPTURE")) dialogue.grab().save(QString(sortie) + "/description-flux.png");
        EXPECT_EQ(dialogue.ChkCondition->text(), "Condition: ");
        for (QWidget* w : std::initializer_list<QWidget*>{dialogue.ChkCondition, dialogue.LblCommentaire})
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        EXPECT_LT(dialogue.ChkCondition->geometry().right(), dialogue.TxtCondition->geometry().left());
        EXPECT_TRUE(dialogue.ongletDescription->rect().contains(dialogue.TxtCondition->geometry()));
    }
    {
        DescriptionElement d;
        d.disposition = DescriptionElement::Disposition::Connecteur;
        dlgDescription dialogue;
        dialogue.remplir(d, "", true);
        for (QWidget* w : std::initializer_list<QWidget*>{dialogue.optEntree, dialogue.optSortie}) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            EXPECT_TRUE(dialogue.cadConnecteur->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
    // The properties: no row drawn highlighted, the focus row included.
    {
        ProprietesDocument p;
        p.libelle = "Logistique";
        p.references.ajouter(principal);
        p.references.ajouter(page);
        wndProprietes dialogue;
        dialogue.remplir("Logigramme", p, "");
        dialogue.show();
        dialogue.SSTab1->setCurrentIndex(2);
        dialogue.griReferences->setFocus();
        QApplication::processEvents();
        if (const char* sortie = std::getenv("ORV_CAPTURE")) dialogue.grab().save(QString(sortie) + "/proprietes-grille.png");
        EXPECT_EQ(dialogue.nIndRowFocus, 1);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 1, 1), blanc);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 1, 2), blanc);
        EXPECT_EQ(fondCellule(dialogue.griReferences, 2, 1), blanc);
        textesEntiers(dialogue.griReferences, "proprietes");
        for (QWidget* w : std::initializer_list<QWidget*>{dialogue.btnAcces, dialogue.btnOK})
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        dialogue.reject();
    }
}

TEST_F(FenetreNavigation, LeDialogueDeDescriptionAuClavier) {
    DescriptionElement d;
    Reference sansCible;
    sansCible.strType = "ARBRE";
    d.lignes = {{sansCible, false}};
    // Its size in twips at the screen's resolution, centred on the screen.
    {
        dlgDescription dialogue;
        const double ppp = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        EXPECT_EQ(dialogue.size(), QSize(qRound(7065 * ppp / 1440), qRound(4455 * ppp / 1440)));
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((dialogue.geometry().center() - ecran.center()).manhattanLength(), 2);
        EXPECT_TRUE(dialogue.btnOK->isDefault());
        EXPECT_EQ(dialogue.btnOK->text(), "OK");
        EXPECT_EQ(dialogue.btnAcces->text(), "Accès...");
    }
    // Escape and Enter close it, from any control.
    for (const int code : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        dlgDescription dialogue;
        dialogue.remplir(d, "", true);
        dialogue.show();
        touche(dialogue.ediCommentaire, code);
        EXPECT_FALSE(dialogue.isVisible()) << code;
    }
    // A double click on the header row, or on a row without a target, only closes it.
    for (const int ligne : {0, 1}) {
        dlgDescription dialogue;
        dialogue.remplir(d, "", false);
        dialogue.show();
        dialogue.griReferences_DblClick(ligne);
        EXPECT_FALSE(dialogue.isVisible());
    }
    EXPECT_TRUE(listeVisites().empty());
    EXPECT_TRUE(recepteur.recues.isEmpty());
}

// ---- The properties dialog -----------------------------------------------------------------------------

// Escape and Enter as the description and properties dialogs take them before their controls.
TEST(TouchesDialogue, EchapFermeEtEntreeCliqueLeBoutonParDefaut) {
    struct Cas {
        const char* nom;
        int code;
        bool surBouton;  // sent to a button other than the default one
        bool prise;
        bool ferme;
        int resultat;  // once closed
    };
    const Cas cas[] = {
        {"Échap sur un champ", Qt::Key_Escape, false, true, true, QDialog::Rejected},
        {"Échap sur un bouton", Qt::Key_Escape, true, true, true, QDialog::Rejected},
        {"Entrée sur un champ", Qt::Key_Return, false, true, true, QDialog::Accepted},
        {"Entrée du pavé sur un champ", Qt::Key_Enter, false, true, true, QDialog::Accepted},
        {"Entrée sur un bouton: pour ce bouton", Qt::Key_Return, true, false, false, 0},
        {"une autre touche", Qt::Key_A, false, false, false, 0},
    };
    for (const Cas& c : cas) {
        QDialog dialogue;
        auto* champ = new QLineEdit(&dialogue);
        auto* autre = new QPushButton(QStringLiteral("Autre"), &dialogue);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialogue);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialogue, &QDialog::accept);
        dialogue.show();
        QKeyEvent appui(QEvent::KeyPress, c.code, Qt::NoModifier);
        QObject* objet = c.surBouton ? static_cast<QObject*>(autre) : static_cast<QObject*>(champ);
        EXPECT_EQ(traiterTouchesDialogue(dialogue, *ok, objet, &appui), c.prise) << c.nom;
        EXPECT_EQ(dialogue.isVisible(), !c.ferme) << c.nom;
        if (c.ferme) EXPECT_EQ(dialogue.result(), c.resultat) << c.nom;
        // A key released is never taken.
        QKeyEvent relache(QEvent::KeyRelease, c.code, Qt::NoModifier);
        EXPECT_FALSE(traiterTouchesDialogue(dialogue, *ok, objet, &relache)) << c.nom;
    }
    // The properties dialog closes on both from any control, as the description dialog does.
    for (const int code : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        wndProprietes proprietes;
        proprietes.show();
        touche(proprietes.ediLibelle, code);
        EXPECT_FALSE(proprietes.isVisible()) << code;
        EXPECT_EQ(proprietes.result(), code == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << code;
    }
}

TEST_F(FenetreNavigation, ProprietesDuDocument) {
    FenetreDocument* f = ouvrir(chemin("renvois.abf"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->mnuFichier[5]->isEnabled());
    auto vu = quandDialogue<wndProprietes>([&](wndProprietes* p) {
        EXPECT_EQ(p->windowTitle(), "Propriétés");
        if (const char* sortie = std::getenv("ORV_CAPTURE")) p->grab().save(QString(sortie) + "/proprietes.png");
        const double ppp = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        EXPECT_EQ(p->size(), QSize(qRound(6735 * ppp / 1440), qRound(4080 * ppp / 1440)));
        EXPECT_EQ(p->txtTypeFichier->text(), "Arbre Fonctionnel");
        EXPECT_TRUE(p->txtTypeFichier->font().bold());
        EXPECT_EQ(p->ediLibelle->text(), "Renvois");
        EXPECT_EQ(p->ediReference->text(), "AF-NAV");
        EXPECT_EQ(p->ediRevision->text(), "B");
        EXPECT_EQ(p->ediCommentaire->toPlainText(), "Commentaire du document,\nsur deux lignes.");
        EXPECT_TRUE(p->ediCommentaire->isEnabled());
        EXPECT_TRUE(p->ediCommentaire->isReadOnly());
        EXPECT_EQ(p->SSTab1->tabText(2), "Références");
        EXPECT_TRUE(p->SSTab1->isTabVisible(1));
        EXPECT_TRUE(p->SSTab1->isTabVisible(2));
        EXPECT_EQ(p->SSTab1->currentIndex(), 0);
        EXPECT_EQ(p->btnAcces->text(), "Accés...");
        ASSERT_EQ(p->griReferences->nbLignes(), 2);
        EXPECT_FALSE(p->griReferences->surlignee(1));
        // The first row has no target.
        EXPECT_EQ(p->nIndRowFocus, 1);
        EXPECT_EQ(p->staLibelle->text(), "Note sans cible");
        EXPECT_FALSE(p->btnAcces->isEnabled());
        // Down moves the focus row within the rows.
        touche(p->griReferences, Qt::Key_Down);
        EXPECT_EQ(p->nIndRowFocus, 2);
        EXPECT_EQ(p->staLibelle->text(), "Page du document");
        EXPECT_EQ(p->strURL, "HTTP://EXEMPLE.FR/DOCUMENT.HTML");
        EXPECT_TRUE(p->btnAcces->isEnabled());
        touche(p->griReferences, Qt::Key_Down);
        EXPECT_EQ(p->nIndRowFocus, 2);
        // "Accés..." hands the target on without a visit, and the dialog stays.
        p->btnAcces->click();
        EXPECT_TRUE(p->isVisible());
        touche(p->griReferences, Qt::Key_Up);
        EXPECT_EQ(p->nIndRowFocus, 1);
        // A click on a row shows it too.
        p->definirLigneFocus(2);
        EXPECT_EQ(p->staLibelle->text(), "Page du document");
        touche(p->griReferences, Qt::Key_Escape);
        EXPECT_FALSE(p->isVisible());
    });
    f->mnuFichier[5]->trigger();
    EXPECT_TRUE(*vu);
    EXPECT_EQ(adresses(), QStringList{"http://exemple.fr/DOCUMENT.HTML"});
    EXPECT_TRUE(listeVisites().empty());

    // Without comment and references: the "Description" tab alone.
    FenetreDocument* cible = ouvrir(chemin("Sous/cible.abf"));
    ASSERT_NE(cible, nullptr);
    vu = quandDialogue<wndProprietes>([&](wndProprietes* p) {
        EXPECT_FALSE(p->SSTab1->isTabVisible(1));
        EXPECT_FALSE(p->SSTab1->isTabVisible(2));
        EXPECT_EQ(p->ediLibelle->text(), "Cible");
        EXPECT_FALSE(p->btnAcces->isEnabled());
        EXPECT_EQ(p->nIndRowFocus, 0);
    });
    EXPECT_TRUE(cible->EtablirProprietes());
    EXPECT_TRUE(*vu);

    // The kind line of the other kinds; a flowchart's references in their order.
    struct Cas {
        const char* chemin;
        const char* type;
    };
    for (const Cas& c : {Cas{ORV_EXEMPLES "/Traitement des commandes.dge", "Diagramme D'Enchaînement"},
                         Cas{ORV_EXEMPLES "/commandes/Cycle-commande.lgm", "Logigramme"}}) {
        FenetreDocument* autre = ouvrir(c.chemin);
        ASSERT_NE(autre, nullptr) << c.chemin;
        EXPECT_TRUE(autre->mnuFichier[5]->isEnabled());
        vu = quandDialogue<wndProprietes>([&](wndProprietes* p) {
            EXPECT_EQ(p->txtTypeFichier->text().toStdString(), c.type);
            ASSERT_NE(autre->document().references(), nullptr);
            const std::optional<ProprietesDocument> attendues = autre->document().references()->proprietes();
            ASSERT_TRUE(attendues.has_value());
            EXPECT_EQ(p->ediLibelle->text().toStdString(), attendues->libelle);
            ASSERT_EQ(p->griReferences->nbLignes(), attendues->references.taille());
            for (int r = 1; r <= p->griReferences->nbLignes(); ++r)
                EXPECT_EQ(p->griReferences->texte(r, 5).toStdString(), attendues->references[r].strFichier);
        });
        autre->mnuFichier[5]->trigger();
        EXPECT_TRUE(*vu) << c.chemin;
    }
}

#include "test_fenetre_navigation.moc"
