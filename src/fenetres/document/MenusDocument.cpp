// The menus of a document window: the menu bar, the general pop-up, the element pop-ups
// and the window menu with its arrangement commands.

#include "fenetres/document/FenetreDocument.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "docread/Nombres.h"
#include "fenetres/dialogues/Acceder.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "platform/Curseur.h"
#include "platform/FormesPointeur.h"
#include "fenetres/document/FenetreDocumentInterne.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

using namespace fenetre;

void FenetreDocument::creerMenus() {
    // "&Fichier"
    menuFichier = new QMenu(QStringLiteral("&Fichier"), this);
    // Slot 0 of each index list stays empty, so items are counted from 1, and each separator and
    // sub-menu takes a slot. Here that gives 1 Ouvrir, 2 separator, 3 Imprimer, 4 separator, 5
    // Propriétés, 6 separator, 7 Rechercher, 8 separator and 9 Quitter. The numbers 5 and 7 used
    // below depend on this order.
    mnuFichier.assign(1, nullptr);
    QAction* ouvrir = ajouterElement(menuFichier, mnuFichier, "&Ouvrir...", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    ajouterSeparateur(menuFichier, mnuFichier);
    menuImprimer = new QMenu(QStringLiteral("&Imprimer"), this);
    menuFichier->addMenu(menuImprimer);
    // The sub-menu's own action fills slot 3 by hand, so the slots after it keep the order the
    // index lookups expect.
    mnuFichier.push_back(menuImprimer->menuAction());
    ajouterSeparateur(menuFichier, mnuFichier);
    QAction* proprietes = ajouterElement(menuFichier, mnuFichier, "&Propriétés...");
    ajouterSeparateur(menuFichier, mnuFichier);
    ajouterElement(menuFichier, mnuFichier, "&Rechercher", {QKeySequence(Qt::CTRL | Qt::Key_F)});
    ajouterSeparateur(menuFichier, mnuFichier);
    QAction* quitter = ajouterElement(menuFichier, mnuFichier, "&Quitter");

    // Print items 1 to 8 come from the calls below, with the separator in slot 5. The preview is
    // slot 9 and its separator slot 10; both are pushed last so that items 1 to 8 keep their
    // numbers.
    mnuImprimer.assign(1, nullptr);
    ajouterElement(menuImprimer, mnuImprimer, "&Avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "&Sans interprétation de la couleur", {QKeySequence(Qt::CTRL | Qt::Key_P)});
    ajouterElement(menuImprimer, mnuImprimer, "Vue avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "Vue sans interprétation de la couleur");
    ajouterSeparateur(menuImprimer, mnuImprimer);
    ajouterElement(menuImprimer, mnuImprimer, "Mosaïque avec interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "Mosaïque sans interprétation de la couleur");
    ajouterElement(menuImprimer, mnuImprimer, "&Choisir l'imprimante");
    // Item 9, the preview, stands before item 8 with a separator (item 10) above it.
    QAction* apercu = new QAction(texteQ("Aperçu avant impression..."), menuImprimer);
    mnuImprimer.push_back(apercu);
    // insertSeparator puts the separator before item 8 (Choisir l'imprimante) and returns it, and
    // it is stored as slot 10. The preview then goes between it and item 8, so the menu shows 7,
    // separator, preview, 8.
    mnuImprimer.push_back(menuImprimer->insertSeparator(mnuImprimer[8]));
    menuImprimer->insertAction(mnuImprimer[8], apercu);
    // Items 3 to 7 (the view and mosaic prints and the separator between them) stay in the list
    // but are hidden, so the other slots keep their numbers.
    for (int i = 3; i <= 7; ++i) mnuImprimer[i]->setVisible(false);

    // Every print slot except the two separators (5 and 10) is routed to mnuFichierImprimer_Click
    // with its slot number, and the preview arrives as 9. The hidden items are connected too.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9})
        connect(mnuImprimer[i], &QAction::triggered, this, [this, i] { mnuFichierImprimer_Click(i); });

    // The search comes with its own window; until then its item is there but cannot be chosen.
    // The properties can be chosen once a document with a title block is open.
    mnuFichier[5]->setEnabled(false);
    mnuFichier[7]->setEnabled(false);
    connect(proprietes, &QAction::triggered, this, [this] { EtablirProprietes(); });

    // When there is no frame the command does nothing. The work runs under proteger with the menu
    // handler's procedure name.
    connect(ouvrir, &QAction::triggered, this, [] {
        proteger("mnuFichier_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->Ouvrir();
        });
    });
    connect(quitter, &QAction::triggered, this, [] {
        proteger("mnuFichier_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->FermerTout();
        });
    });

    // "&Edition"
    menuEdition = new QMenu(QStringLiteral("&Edition"), this);
    // Slot 1 is the Copier sub-menu, 2 a separator and 3 Rechercher (F3), which is why the handler
    // below looks it up as mnuEdition[3].
    mnuEdition.assign(1, nullptr);
    menuCopier = new QMenu(QStringLiteral("&Copier"), this);
    menuEdition->addMenu(menuCopier);
    mnuEdition.push_back(menuCopier->menuAction());
    ajouterSeparateur(menuEdition, mnuEdition);
    ajouterElement(menuEdition, mnuEdition, "&Rechercher", {QKeySequence(Qt::Key_F3)});
    mnuCopier.assign(1, nullptr);
    ajouterElement(menuCopier, mnuCopier, "&avec la couleur", {QKeySequence(Qt::CTRL | Qt::Key_C)});
    ajouterElement(menuCopier, mnuCopier, "&sans la couleur");
    // Both copy items share one handler and are told apart by slot: 1 copies with the colour, 2
    // without it.
    for (int i : {1, 2}) connect(mnuCopier[i], &QAction::triggered, this, [this, i] { mnuEditionCopier_Click(i); });
    connect(mnuEdition[3], &QAction::triggered, this, [this] {
        proteger("mnuEdition_Click", [this] { dlgRechercher::ouvrir(this); });
    });

    // "&Affichage"
    menuAffichage = new QMenu(QStringLiteral("&Affichage"), this);
    mnuAffichage.assign(1, nullptr);
    // Each zoom item carries several shortcuts. Ctrl+Z, Ctrl++ and Ctrl+= zoom in, Ctrl+N and
    // Ctrl+0 give the normal view, and Ctrl+A and Ctrl+- zoom out.
    QAction* zoomPlus = ajouterElement(menuAffichage, mnuAffichage, "&Zoom avant",
                                       {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                        QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomNul = ajouterElement(menuAffichage, mnuAffichage, "Vue &normale",
                                      {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_0)});
    QAction* zoomMoins = ajouterElement(menuAffichage, mnuAffichage, "Zoom &arrière",
                                        {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    // There is one ajouterCache call for each of slots 4 to 7, so the separator, Couleur, the
    // second separator and Paramètres fall in slots 8 to 11.
    for (int i = 4; i <= 7; ++i) ajouterCache(menuAffichage, mnuAffichage);
    ajouterSeparateur(menuAffichage, mnuAffichage);
    menuCouleur = new QMenu(QStringLiteral("&Couleur"), this);
    menuAffichage->addMenu(menuCouleur);
    mnuAffichage.push_back(menuCouleur->menuAction());
    ajouterSeparateur(menuAffichage, mnuAffichage);
    QAction* parametresAffichage = ajouterElement(menuAffichage, mnuAffichage, "&Paramètres...");
    mnuCouleur.assign(1, nullptr);
    QAction* systeme = ajouterElement(menuCouleur, mnuCouleur, "&Système");
    QAction* blanc = ajouterElement(menuCouleur, mnuCouleur, "&Blanc");

    // Zoom steps are taken from the current zoom index, one up or one down, and index 0 is the
    // normal view.
    connect(zoomPlus, &QAction::triggered, this, [this] { zoomer(vue.lIndiceZoom + 1); });
    connect(zoomNul, &QAction::triggered, this, [this] { zoomer(0); });
    connect(zoomMoins, &QAction::triggered, this, [this] { zoomer(vue.lIndiceZoom - 1); });
    // Both colour commands go through choisirCouleurFond: false for the system background, true
    // for white.
    connect(systeme, &QAction::triggered, this,
            [this] { proteger("mnuAffichage_Click", [this] { choisirCouleurFond(false); }); });
    connect(blanc, &QAction::triggered, this,
            [this] { proteger("mnuAffichage_Click", [this] { choisirCouleurFond(true); }); });
    connect(parametresAffichage, &QAction::triggered, this,
            [this] { proteger("mnuAffichage_Click", [this] { EtablirParametres(); }); });
    // The zoom items' states are refreshed each time the menu is about to open, so they reflect
    // any zoom made meanwhile by wheel, keys or the pop-up.
    connect(menuAffichage, &QMenu::aboutToShow, this, [this] { mettreAJourEtatsZoom(); });

    // "Fe&nêtre"
    menuFenetre = new QMenu(QStringLiteral("Fe&nêtre"), this);
    // The four arrangement commands take slots 1 to 4. mettreAJourListeFenetres depends on this
    // when it cuts the list back to 5 entries before adding the open windows.
    mnuFenetre.assign(1, nullptr);
    QAction* horizontale = ajouterElement(menuFenetre, mnuFenetre, "Mosaïque &horizontale");
    QAction* verticale = ajouterElement(menuFenetre, mnuFenetre, "Mosaïque &verticale");
    QAction* cascade = ajouterElement(menuFenetre, mnuFenetre, "&En cascade");
    QAction* icones = ajouterElement(menuFenetre, mnuFenetre, "&Réorganiser les icônes");
    // Commands 1 to 4 of arrangerFenetres are horizontal tiling, vertical tiling, cascade and icon
    // arrangement, in that order.
    connect(horizontale, &QAction::triggered, this, [this] { arrangerFenetres(1); });
    connect(verticale, &QAction::triggered, this, [this] { arrangerFenetres(2); });
    connect(cascade, &QAction::triggered, this, [this] { arrangerFenetres(3); });
    connect(icones, &QAction::triggered, this, [this] { arrangerFenetres(4); });
    // The window list is rebuilt each time the menu opens, so it lists the sub-windows open at
    // that moment.
    connect(menuFenetre, &QMenu::aboutToShow, this, [this] { mettreAJourListeFenetres(); });

    // "&?"
    menuAide = new QMenu(QStringLiteral("&?"), this);
    // Slots are 1 Index (F1), 2 Utiliser l'aide, 3 to 5 the ajouterCache entries, 6 a separator
    // and 7 A propos.
    mnuAide.assign(1, nullptr);
    QAction* index = ajouterElement(menuAide, mnuAide, "&Index", {QKeySequence(Qt::Key_F1)});
    QAction* utiliser = ajouterElement(menuAide, mnuAide, "&Utiliser l'aide");
    for (int i = 3; i <= 5; ++i) ajouterCache(menuAide, mnuAide);
    ajouterSeparateur(menuAide, mnuAide);
    QAction* apropos = ajouterElement(menuAide, mnuAide, "&A propos...");
    connect(index, &QAction::triggered, this, [] {
        proteger("mnuAide_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->ouvrirAide();
        });
    });
    connect(utiliser, &QAction::triggered, this, [] {
        proteger("mnuAide_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->aideSurAide();
        });
    });
    connect(apropos, &QAction::triggered, this, [] {
        proteger("mnuAbout_Click", [] {
            if (ServicesCadre* cadre = servicesCadre()) cadre->aPropos();
        });
    });

    // The general pop-up of the drawing area.
    mnuFlottantpopup = new QMenu(this);
    mnuFlottantpopup->setObjectName(QStringLiteral("mnuFlottantpopup"));
    // The general pop-up's slots are 1 Zoom avant, 2 Zoom normal, 3 Zoom arrière, 4 separator, 5
    // Couleur, 6 separator and 7 Paramètres. MettreAJourMenuFlottant shows or hides 6 and 7
    // together.
    mnuFlottant.assign(1, nullptr);
    QAction* fPlus = ajouterElement(mnuFlottantpopup, mnuFlottant, "&Zoom avant");
    QAction* fNul = ajouterElement(mnuFlottantpopup, mnuFlottant, "Zoom &normal");
    QAction* fMoins = ajouterElement(mnuFlottantpopup, mnuFlottant, "Zoom &arrière");
    ajouterSeparateur(mnuFlottantpopup, mnuFlottant);
    menuFlottantCouleur = new QMenu(QStringLiteral("&Couleur"), this);
    mnuFlottantpopup->addMenu(menuFlottantCouleur);
    mnuFlottant.push_back(menuFlottantCouleur->menuAction());
    ajouterSeparateur(mnuFlottantpopup, mnuFlottant);
    QAction* fParametres = ajouterElement(mnuFlottantpopup, mnuFlottant, "&Paramètres...");
    mnuFlottantCouleur.assign(1, nullptr);
    QAction* fSysteme = ajouterElement(menuFlottantCouleur, mnuFlottantCouleur, "&Système");
    QAction* fBlanc = ajouterElement(menuFlottantCouleur, mnuFlottantCouleur, "&Blanc");
    // Each pop-up command runs under proteger with TITRE_FLOTTANT as its procedure name, whichever
    // command it is.
    connect(fPlus, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(vue.lIndiceZoom + 1); }); });
    connect(fNul, &QAction::triggered, this, [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(0); }); });
    connect(fMoins, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { zoomer(vue.lIndiceZoom - 1); }); });
    connect(fSysteme, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { choisirCouleurFond(false); }); });
    connect(fBlanc, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { choisirCouleurFond(true); }); });
    connect(fParametres, &QAction::triggered, this,
            [this] { proteger(TITRE_FLOTTANT, [this] { EtablirParametres(); }); });
    // As in the Affichage menu, the zoom entries are brought up to date just before each opening.
    connect(mnuFlottantpopup, &QMenu::aboutToShow, this, [this] { mettreAJourEtatsZoom(); });
}

// The steps of loading a document window, before its file is read.

// ---- Window menu ---------------------------------------------------------------------------------------

void FenetreDocument::arrangerFenetres(int commande) {
    protegerEnSilence([&] {
        // The MDI area is looked up again before use. If there is none, the lambda returns early,
        // so neither the windows nor the clipping flags at the end are touched.
        relierZoneMDI();
        QMdiArea* zone = zoneMdi_;
        if (!zone) return;
        const QRect espace = zone->viewport()->rect();
        QList<QMdiSubWindow*> ouvertes, icones;
        // Hidden sub-windows are left out. Minimized ones are set apart as icons, and the rest, in
        // creation order, are the windows to tile or cascade.
        for (QMdiSubWindow* s : zone->subWindowList(QMdiArea::CreationOrder)) {
            if (!s->isVisible()) continue;
            (s->isMinimized() ? icones : ouvertes).append(s);
        }
        // Icons keep a row at the bottom.
        int hauteurIcones = 0;
        for (QMdiSubWindow* s : icones) hauteurIcones = std::max(hauteurIcones, s->height());
        // The height left above the icon row is at least 1 pixel, so the divisions below never
        // work on a zero or negative height, even when icons fill the area.
        const QRect libre(espace.left(), espace.top(), espace.width(), std::max(1, espace.height() - hauteurIcones));
        switch (commande) {
            case 1:
            case 2: {
                const int n = int(ouvertes.size());
                if (n == 0) break;
                for (int i = 0; i < n; ++i) {
                    QMdiSubWindow* s = ouvertes[i];
                    // A maximized window is first brought back to normal so that it takes its
                    // tile's geometry.
                    if (s->isMaximized()) s->showNormal();
                    if (commande == 1) {
                        // One above another, the whole width.
                        const int haut = libre.top() + libre.height() * i / n;
                        const int bas = libre.top() + libre.height() * (i + 1) / n;
                        s->setGeometry(libre.left(), haut, libre.width(), bas - haut);
                    } else {
                        // Side by side, the whole height.
                        const int gauche = libre.left() + libre.width() * i / n;
                        // Columns are cut from the width in the same way; a width of 100 for 3
                        // windows gives widths 33, 33 and 34.
                        const int droite = libre.left() + libre.width() * (i + 1) / n;
                        s->setGeometry(gauche, libre.top(), droite - gauche, libre.height());
                    }
                }
                break;
            }
            case 3: {
                // Each window a title bar lower and to the right of the previous one, at two
                // thirds of the workspace, so that every drawing area keeps a useful size.
                const int n = int(ouvertes.size());
                if (n == 0) break;
                // The cascade step is a title bar's height plus 4, and at least 16 pixels.
                const int pas = std::max(16, zone->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
                // Windows get two thirds of the free size, at least 320 by 240, but never more
                // than the free size. Widths of 900, 400 and 300 give 600, 320 and 300.
                const int largeur = std::min(libre.width(), std::max(libre.width() * 2 / 3, 320));
                const int hauteur = std::min(libre.height(), std::max(libre.height() * 2 / 3, 240));
                // libreX and libreY count the offsets at which a window of that size still fits,
                // at least 1, and the offsets wrap modulo them. For example, with a free width of
                // 900, a window of 600 and a step of 24, window i = 13 starts at 312 % 301 = 11.
                const int libreX = std::max(1, libre.width() - largeur + 1);
                const int libreY = std::max(1, libre.height() - hauteur + 1);
                for (int i = 0; i < n; ++i) {
                    QMdiSubWindow* s = ouvertes[i];
                    if (s->isMaximized()) s->showNormal();
                    s->setGeometry(libre.left() + (i * pas) % libreX, libre.top() + (i * pas) % libreY, largeur,
                                   hauteur);
                    // Raising windows in creation order leaves the last one on top. The active
                    // window is then raised again so that it stays in front.
                    s->raise();
                }
                if (QMdiSubWindow* active = zone->activeSubWindow(); active && ouvertes.contains(active))
                    active->raise();
                break;
            }
            case 4: {
                // Icons are laid out from the bottom-left corner, left to right. y is the bottom
                // of the current row and starts one past bottom(), which is the last row inside
                // the area.
                int x = espace.left(), y = espace.bottom() + 1;
                int hauteurRangee = 0;
                for (QMdiSubWindow* s : icones) {
                    // A row wraps only when it already holds an icon and the next one would pass
                    // the right edge, so an icon wider than the area still gets a row of its own.
                    if (x > espace.left() && x + s->width() > espace.right() + 1) {
                        x = espace.left();
                        // Each new row goes above the previous one, raised by the height of that
                        // row's tallest icon.
                        y -= hauteurRangee;
                        hauteurRangee = 0;
                    }
                    hauteurRangee = std::max(hauteurRangee, s->height());
                    // Icons in a row line up on their bottom edges.
                    s->move(x, y - s->height());
                    x += s->width();
                }
                break;
            }
            default:
                break;
        }
        // Whatever command ran, the clipping flags are cleared on every document window the frame
        // lists. This window is added when the frame does not list it or there is no frame.
        QList<FenetreDocument*> fenetres;
        if (ServicesCadre* cadre = servicesCadre()) fenetres = cadre->fenetresDocument();
        if (!fenetres.contains(this)) fenetres.append(this);
        for (FenetreDocument* f : fenetres) f->bClippingX = f->bClippingY = f->bClippingXY = false;
    });
}

void FenetreDocument::mettreAJourListeFenetres() {
    // The window entries added at the previous opening, separator included, are taken out of the
    // menu. deleteLater defers their deletion until control returns to the event loop.
    for (QAction* a : actionsListeFenetres_) {
        menuFenetre->removeAction(a);
        a->deleteLater();
    }
    actionsListeFenetres_.clear();
    // This keeps slot 0 and the four arrangement commands and drops the slots pushed for windows
    // last time.
    mnuFenetre.resize(5);
    relierZoneMDI();
    if (!zoneMdi_) return;
    const QList<QMdiSubWindow*> liste = zoneMdi_->subWindowList(QMdiArea::CreationOrder);
    // With no sub-windows, no separator is added and the menu ends with the arrangement commands.
    if (liste.isEmpty()) return;
    QAction* separateur = menuFenetre->addSeparator();
    actionsListeFenetres_.append(separateur);
    QMdiSubWindow* active = zoneMdi_->activeSubWindow();
    int numero = 0;
    for (QMdiSubWindow* s : liste) {
        ++numero;
        QString titre = s->windowTitle();
        titre.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
        // Doubling '&' makes it show as a character instead of a mnemonic. The '&' before each
        // number ('&1', '&2', …) is what gives the entry its mnemonic.
        titre.replace('&', QStringLiteral("&&"));
        QAction* a = menuFenetre->addAction(QStringLiteral("&%1 %2").arg(numero).arg(titre));
        a->setCheckable(true);
        // Only the active sub-window's entry is checked.
        a->setChecked(s == active);
        // The QPointer guards make an entry do nothing if its window or the area has been closed
        // before the entry is chosen.
        QPointer<QMdiSubWindow> cible(s);
        QPointer<QMdiArea> zone(zoneMdi_);
        connect(a, &QAction::triggered, this, [cible, zone] {
            protegerEnSilence([&] {
                if (!cible || !zone) return;
                // A minimized window is restored before it is made active.
                if (cible->isMinimized()) cible->showNormal();
                zone->setActiveSubWindow(cible);
            });
        });
        actionsListeFenetres_.append(a);
        mnuFenetre.push_back(a);
    }
}

// ---- Pop-up ------------------------------------------------------------------------------------------------

void FenetreDocument::MettreAJourMenuFlottant() {
    proteger("MettreAJourMenuFlottant", [this] {
        mettreAJourEtatsZoom();
        mettreAJourMenusCouleur();
        // Slots 6 (separator) and 7 (Paramètres) appear only when parameters are present, so the
        // pop-up never ends with a lone separator.
        const bool parametresVisibles = parametres().gbPresenceParametres;
        mnuFlottant[6]->setVisible(parametresVisibles);
        mnuFlottant[7]->setVisible(parametresVisibles);
    });
}


// ---- Pop-up menus of the elements -----------------------------------------------------------------------

void FenetreDocument::creerMenusElement() {
    mnuFlottantElementPopup = new QMenu(this);
    mnuFlottantElementPopup->setObjectName(QStringLiteral("mnuFlottantElementPopup"));
    // The element pop-up's slots are 1 Description, 2 separator and 3 the Accéder sub-menu, whose
    // entries MettreAJourMenuFlottantElement rebuilds at each opening.
    mnuFlottantElement.assign(1, nullptr);
    QAction* description = mnuFlottantElementPopup->addAction(QStringLiteral("&Description..."));
    mnuFlottantElement.push_back(description);
    connect(description, &QAction::triggered, this, [this] { EtablirDescription(true); });
    mnuFlottantElement.push_back(mnuFlottantElementPopup->addSeparator());
    mnuReferenceListe = new QMenu(QStringLiteral("&Accéder ..."), this);
    mnuReferenceListe->setObjectName(QStringLiteral("mnuReferenceListe"));
    mnuFlottantElementPopup->addMenu(mnuReferenceListe);
    mnuFlottantElement.push_back(mnuReferenceListe->menuAction());
    // elementsReferenceListe and referencesMenuAcces_ run in parallel from slot 1, and slot 0 is
    // empty in both.
    elementsReferenceListe.assign(1, nullptr);

    mnuFlottantAccesPopup = new QMenu(this);
    mnuFlottantAccesPopup->setObjectName(QStringLiteral("mnuFlottantAccesPopup"));
    // This pop-up has a single entry. MettreAJourMenuFlottantLiens replaces its placeholder text
    // with the kind's caption when there is one.
    mnuFlottantAcces = mnuFlottantAccesPopup->addAction(QStringLiteral("Accéder : TYPE - REF - Libellé"));
    connect(mnuFlottantAcces, &QAction::triggered, this, [this] { mnuFlottantAcces_Click(); });
    referencesMenuAcces_.assign(1, 0);

    mnuFlottantFluxPopup = new QMenu(this);
    mnuFlottantFluxPopup->setObjectName(QStringLiteral("mnuFlottantFluxPopup"));
    // The layout matches the element pop-up (1 Description, 2 separator, 3 Accéder), but here
    // Accéder holds one fixed entry.
    mnuFlottantFlux.assign(1, nullptr);
    QAction* descriptionFlux = mnuFlottantFluxPopup->addAction(QStringLiteral("&Description..."));
    mnuFlottantFlux.push_back(descriptionFlux);
    connect(descriptionFlux, &QAction::triggered, this, [this] { EtablirDescription(true); });
    mnuFlottantFlux.push_back(mnuFlottantFluxPopup->addSeparator());
    mnuReferenceListeFlux = new QMenu(QStringLiteral("&Accéder"), this);
    mnuReferenceListeFlux->setObjectName(QStringLiteral("mnuReferenceListeFlux"));
    mnuFlottantFluxPopup->addMenu(mnuReferenceListeFlux);
    mnuFlottantFlux.push_back(mnuReferenceListeFlux->menuAction());
    mnuReferenceListeFluxElement = mnuReferenceListeFlux->addAction(QStringLiteral("Accéder : TYPE - REF - Libellé"));
    connect(mnuReferenceListeFluxElement, &QAction::triggered, this, [this] { mnuReferenceListeFlux_Click(); });
}

void FenetreDocument::MettreAJourMenuFlottantElement() {
    proteger("MettreAJourMenuFlottantElement", [this] {
        // The entries from the previous opening are removed, keeping slot 0, and both parallel
        // lists are cut back to that slot. The count stays 1 until the new entries are known.
        for (std::size_t i = 1; i < elementsReferenceListe.size(); ++i) {
            mnuReferenceListe->removeAction(elementsReferenceListe[i]);
            elementsReferenceListe[i]->deleteLater();
        }
        elementsReferenceListe.resize(1);
        referencesMenuAcces_.assign(1, 0);
        nNbAccesMenuFlottant = 1;
        QAction* acceder = mnuFlottantElement[3];
        acceder->setVisible(true);
        CapaciteReferences* references = document_->references();
        // Without a references capability the sub-menu keeps its title, Description is disabled,
        // and Accéder is shown but disabled.
        if (references) mnuReferenceListe->setTitle(QString::fromStdString(references->legendeSousMenuAcces()));
        // Description is enabled only when the kind has a description for the element under the
        // right click.
        mnuFlottantElement[1]->setEnabled(references && references->description(survolMenuFlottant).has_value());
        const std::vector<ElementMenu> elements =
            references ? references->menuAcces(survolMenuFlottant) : std::vector<ElementMenu>();
        if (elements.empty()) {
            acceder->setEnabled(false);
            return;
        }
        acceder->setEnabled(true);
        for (const ElementMenu& e : elements) {
            // Separators are enabled and store reference 0, while other entries follow the kind's
            // actif flag. Each action stores its slot, which the click passes to
            // mnuReferenceListe_Click to find the reference at the same slot of
            // referencesMenuAcces_.
            QAction* a = e.separateur ? mnuReferenceListe->addSeparator() : mnuReferenceListe->addAction(libelleMenu(e.texte));
            a->setEnabled(e.separateur || e.actif);
            const int i = int(elementsReferenceListe.size());
            a->setData(i);
            if (!e.separateur) connect(a, &QAction::triggered, this, [this, i] { mnuReferenceListe_Click(i); });
            elementsReferenceListe.push_back(a);
            referencesMenuAcces_.push_back(e.separateur ? 0 : e.reference);
        }
        // The count includes separators and is capped at 32767 to fit 16 bits. For example, three
        // entries give a list size of 4 and a count of 3.
        nNbAccesMenuFlottant = std::int16_t(std::min<std::size_t>(32767, elementsReferenceListe.size() - 1));
    });
}

void FenetreDocument::mnuReferenceListe_Click(int i) {
    proteger("mnuReferenceListe_Click", [&] {
        // strURL is cleared first, so an out-of-range slot or a reference no longer in the list
        // leaves it empty and nothing is followed.
        strURL.clear();
        if (i < 1 || i >= int(referencesMenuAcces_.size())) return;
        const CapaciteReferences* references = document_->references();
        // The list is asked again for the element captured at the right press, and the stored
        // number must still be in that list before it is read.
        const ListeReferences* liste = references ? references->referencesElement(survolMenuFlottant) : nullptr;
        const std::int32_t k = referencesMenuAcces_[std::size_t(i)];
        if (!liste || !liste->contient(k)) return;
        strURL = (*liste)[k].strFichier;
        if (!strURL.empty()) accederDepuisMenu(strURL);
    });
}

void FenetreDocument::mnuFlottantAcces_Click() {
    proteger("mnuFlottantAcces_Click", [&] {
        // The reference the right click was on, whatever the pointer crossed since.
        strURL = survolMenuFlottant.cible;
        if (!strURL.empty()) accederDepuisMenu(strURL);
    });
}

void FenetreDocument::mnuReferenceListeFlux_Click() {
    proteger("mnuReferenceListeFlux_Click", [&] {
        // The link the right click was on, whatever the pointer crossed since.
        strURL = survolMenuFlottant.cible;
        if (!strURL.empty()) accederDepuisMenu(strURL);
    });
}

void FenetreDocument::accederDepuisMenu(const std::string& cible) {
    // The guard shows whether this window still exists after the reference is followed, before any
    // repaint is tried on it.
    QPointer<FenetreDocument> garde(this);
    const CapaciteReferences* references = document_->references();
    // Whether to repaint is read from the kind's references before the reference is followed.
    const bool redessinerEnsuite = references && references->redessinerApresVisiteMenu();
    GES_AccederReference(cible, strURLPathCourant);
    if (garde && redessinerEnsuite && charge_) {
        // repaint draws at once instead of waiting for the event loop; the pane is repainted only
        // when it is shown.
        picCadre->repaint();
        if (picPanneau->isVisible()) picPanneau->repaint();
    }
}

void FenetreDocument::MettreAJourMenuFlottantFluxLiens(const MenuLien& menu) {
    proteger("MettreAJourMenuFlottant", [&] {
        // Slot 1 is Description and slot 3 the Accéder sub-menu. An empty caption leaves the
        // single entry with its previous text.
        mnuFlottantFlux[1]->setEnabled(menu.description);
        mnuFlottantFlux[3]->setEnabled(menu.acceder);
        if (!menu.legende.empty()) mnuReferenceListeFluxElement->setText(libelleMenu(menu.legende));
    });
}

void FenetreDocument::MettreAJourMenuFlottantLiens(const std::string& strURLRef) {
    const CapaciteReferences* references = document_->references();
    // When there are no references or the caption is empty, the entry keeps the text from its last
    // opening, or the placeholder it was created with.
    const std::string legende = references ? references->legendeAcces(strURLRef) : std::string();
    if (!legende.empty()) mnuFlottantAcces->setText(libelleMenu(legende));
}


}  // namespace orv
