/*
 * Implements the window that shows a functional tree document inside the shared document frame.
 * OuvrirFichier reads the file into a separate tree, applies the display settings to it, then puts
 * it in place and sets charge_; the mouse handlers, MettreAJourCadre and dessinerCadre do nothing
 * until then. Each pointer move works out what lies under the pointer and stores it in
 * lIndiceMissionClic, bSurDeploye and strURL. MouseDown, Click and the Ctrl key handlers read
 * those fields, so their result depends on the last move. The frame's origin, scroll and drawing
 * hooks are passed on to the tree's own fields and layout functions. The pop-up menus are built
 * once in the constructor, and the element menu's reference items are rebuilt on each right-click
 * over a mission.
 */
#include "arbre/fenetres/wndArbreFonctionnel.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "arbre/ParametresArbre.h"
#include "arbre/DessinArbre.h"
#include "arbre/Disposition.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "navigation/fenetres/wndCommentaire.h"
#include "platform/Curseur.h"
#include "platform/Export.h"
#include "view/Outils.h"
#include "navigation/Acces.h"

namespace orv {

namespace {

// Shown in the status line only while the overview is on and the pointer is over no mission.
constexpr const char* MESSAGE_VUE_SURVOL = "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>";

// Strips spaces and tabs from both ends only, so inner blanks stay: "  a b\t" gives "a b". Other
// whitespace such as newlines is kept.
std::string sansBlancs(const std::string& t) {
    const auto debut = t.find_first_not_of(" \t");
    // npos here means the text is empty or made only of blanks, and both cases give an empty
    // string.
    if (debut == std::string::npos) return {};
    const auto fin = t.find_last_not_of(" \t");
    // fin cannot be before debut, because a non-blank character was found at debut.
    return t.substr(debut, fin - debut + 1);
}

// A text of the document as a menu caption: its "&" are shown, not taken as accelerators.
QString libelleMenu(const std::string& texte) {
    return QString::fromStdString(texte).replace('&', QStringLiteral("&&"));
}

}  // namespace

// ---- Window -------------------------------------------------------------------------------------

wndArbreFonctionnel::wndArbreFonctionnel(QWidget* parent) : FenetreDocument(parent) {
    // The measuring surface is created first, because opening a file and drawing both dereference
    // mesure_.
    mesure_ = creerSurfaceMesure();
    prendreParametresAffichage();
    creerMenusArbre();
}

wndArbreFonctionnel::~wndArbreFonctionnel() = default;

// The display flags of a new tree window come from the settings.
void wndArbreFonctionnel::prendreParametresAffichage() { prendreParametresAffichageArbre(parametres(), arbre); }

void wndArbreFonctionnel::creerMenusArbre() {
    mnuFlottantElementPopup = new QMenu(this);
    mnuFlottantElementPopup->setObjectName(QStringLiteral("mnuFlottantElementPopup"));
    // Slot 0 holds nullptr so that entries 1 to 3 match the item numbers given in the header.
    // MettreAJourMenuFlottantElement reads [1] and [3] directly.
    mnuFlottantElement.assign(1, nullptr);
    QAction* description = mnuFlottantElementPopup->addAction(QStringLiteral("&Description..."));
    description->setEnabled(DESCRIPTION_DISPONIBLE);
    mnuFlottantElement.push_back(description);
    mnuFlottantElement.push_back(mnuFlottantElementPopup->addSeparator());
    mnuReferenceListe = new QMenu(QStringLiteral("&Accéder ..."), this);
    mnuReferenceListe->setObjectName(QStringLiteral("mnuReferenceListe"));
    mnuFlottantElementPopup->addMenu(mnuReferenceListe);
    mnuFlottantElement.push_back(mnuReferenceListe->menuAction());
    // Slot 0 holds nullptr here too. Entry 1 is the permanent first item of the submenu: it is
    // relabelled on each use and never removed.
    elementsReferenceListe.assign(1, nullptr);
    QAction* premier = mnuReferenceListe->addAction(QString());
    // The data of each submenu item is its index in elementsReferenceListe, as the ajouter lambda
    // also sets for items added later.
    premier->setData(1);
    elementsReferenceListe.push_back(premier);

    mnuFlottantAccesPopup = new QMenu(this);
    mnuFlottantAccesPopup->setObjectName(QStringLiteral("mnuFlottantAccesPopup"));
    mnuFlottantAcces = mnuFlottantAccesPopup->addAction(QStringLiteral("Accéder : TYPE - REF - Libellé"));
    mnuFlottantAcces->setEnabled(SUIVI_REFERENCES_DISPONIBLE);
}

bool wndArbreFonctionnel::OuvrirFichier(const std::string& strNomFichierArbre) {
    // Kept alive for the whole call, including the read and the layout of the frame.
    CurseurSablier sablier;
    return proteger("OuvrirFichier", false, [&]() -> bool {
        Arbre lu;
        // Reads into the local tree, so a failed read leaves the current tree, the title, the file
        // name and charge_ as they were.
        const ResultatOuverture resultat = ouvrirArbre(strNomFichierArbre, lu, *mesure_);
        if (!resultat.ok) return false;  // the reader has shown its box, if any
        // The settings are applied before the new tree replaces the current one, so the window
        // never shows it without its display flags.
        prendreParametresAffichageArbre(parametres(), lu);
        arbre = std::move(lu);
        setWindowTitle(QString::fromStdString(legendeArbre(arbre)));
        definirTag(QString::fromUtf8(TAG));
        strNomFichier = strNomFichierArbre;
        // The file name is kept both on the window and on the tree itself.
        arbre.strNomFichier = strNomFichierArbre;
        // Must be set before MettreAJourCadre, which returns at once while charge_ is false.
        charge_ = true;
        // The scroll bars are set without a redraw; Form_ReSize then lays out the frame for them.
        MettreAJourCadre(false, false);
        Form_ReSize();
        return true;
    });
}

void wndArbreFonctionnel::MettreAJourCadre(bool bMAJRepere, bool bMAJGraphique) {
    if (!charge_) return;
    proteger("MettreAJourCadre", [&] {
        // In the overview the origin is the one being shown or dragged.
        const PointL origine = origineVue();
        const BarresArbre barres =
            calculerBarresArbre(arbre, vue, hscCadre->value(), vscCadre->value(), bMAJRepere);
        const BarreDefilement& h = barres.horizontale;
        const BarreDefilement& v = barres.verticale;
        definirBarre(hscCadre, h.min, h.max, h.petitPas, h.grandPas, h.valeur);
        definirBarre(vscCadre, v.min, v.max, v.petitPas, v.grandPas, v.valeur);
        if (vue.bVue) {
            // The origin was read before calculerBarresArbre and is written back after it.
            // Whatever that call does to lTeteArbreX/Y, in the overview the origin in use stays,
            // and the view rectangle is recomputed from it.
            definirOrigineVue(origine);
            calculerRectangleVueArbre(arbre, vue);
        }
        // A redraw happens only on request. apresPeinture passes false, so updating the bars after
        // a paint does not start another paint.
        if (bMAJGraphique) redessiner();
    });
}

// ---- The kind's part of the frame ------------------------------------------------------------------

PointL wndArbreFonctionnel::origineVue() const { return {arbre.lTeteArbreX, arbre.lTeteArbreY}; }

void wndArbreFonctionnel::definirOrigineVue(PointL origine) {
    arbre.lTeteArbreX = origine.x;
    arbre.lTeteArbreY = origine.y;
}

PointL wndArbreFonctionnel::origineSauvee() const { return {arbre.lTeteArbreXOrigine, arbre.lTeteArbreYOrigine}; }

void wndArbreFonctionnel::definirOrigineSauvee(PointL origine) {
    arbre.lTeteArbreXOrigine = origine.x;
    arbre.lTeteArbreYOrigine = origine.y;
}

double wndArbreFonctionnel::echelleDefilement() const { return echelleDefilementArbre(arbre); }

// The vertical flag is ignored: both axes use the same conversion.
std::int32_t wndArbreFonctionnel::origineDepuisValeur(bool, std::int32_t valeur) const {
    return origineDepuisValeurArbre(arbre, valeur);
}

Mapping wndArbreFonctionnel::mappingCadre() const { return mappingArbre(arbre, vue); }

void wndArbreFonctionnel::calculerRectangleVue() { calculerRectangleVueArbre(arbre, vue); }

// Gives the range of pointer positions over which the view rectangle may be dragged, each edge
// being the tree's extent shifted by the pointer-to-rectangle offset. Vertically the extent
// reaches past the tree by one box height (h), but never less than half the zone height. Example
// with H=1000 and h=100: nHDessusArbre=300 gives dessus=400, which is under 500, so T=-500. With
// nHDessusArbre=600, dessus=700 and T=-700.
RectL wndArbreFonctionnel::etendueDeplacementRectVue() const {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission;
    const double H = vue.lHauteurZone;
    const double dessus = double(arbre.nHDessusArbre) + h, dessous = double(arbre.nHDessousArbre) + h;
    const double T = dessus > H / 2 ? -dessus : -arrondir(H / 2);
    const double B = dessous > H / 2 ? dessous : arrondir(H / 2);
    RectL r;
    // The left limit allows half a box width beyond the tree's left part. The right limit allows
    // one and a half box widths beyond its right part.
    r.gauche = versEntier32Borne(-w / 2 - arbre.lLGaucheArbre + lXSouris - vue.lGaucheVue);
    r.haut = versEntier32Borne(T + lYSouris - vue.lHautVue);
    r.droite = versEntier32Borne(arbre.lLDroiteArbre + 3 * w / 2 + lXSouris - vue.lDroiteVue);
    r.bas = versEntier32Borne(B + lYSouris - vue.lBasVue);
    return r;
}

void wndArbreFonctionnel::dessinerCadre(Surface& surface, const QRect& zone, const EtatVue& vueRectangle) {
    if (!charge_) return;
    ContexteDessin contexte;
    contexte.parametres = &parametres();
    contexte.surfaceMesure = mesure_.get();
    // QRect's right() and bottom() are inclusive, hence the +1 to get exclusive bounds.
    dessinerVueArbre(arbre, vue, vueRectangle, surface, contexte,
                     RectL{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1});
}

// Brings the scroll bars in line after each paint, without a redraw.
void wndArbreFonctionnel::apresPeinture() { MettreAJourCadre(false, false); }

// ---- Pointer ------------------------------------------------------------------------------------------

std::string wndArbreFonctionnel::texteAcces(const std::string& cible) {
    // Over a mission, only that mission's references are searched, and the result is not cached.
    // Elsewhere the first match across all missions is used and cached by target.
    const Reference* trouvee = nullptr;
    if (arbre.tMissions.contient(lIndiceMissionClic)) {
        // Among the references of the mission under the pointer.
        for (const Reference& r : arbre.tMissions[lIndiceMissionClic].tReferences)
            if (r.strFichier == cible) {
                trouvee = &r;
                break;
            }
    } else {
        // Among those of all missions, in their order (kept for the target last met).
        if (cible == cibleTexteAcces_) return texteAcces_;
        for (const Mission& m : arbre.tMissions) {
            for (const Reference& r : m.tReferences)
                if (r.strFichier == cible) {
                    trouvee = &r;
                    break;
                }
            if (trouvee) break;
        }
        cibleTexteAcces_ = cible;
        // The text is empty when no reference has this target. The code of the reference goes into
        // the caption only when it has one.
        texteAcces_ = trouvee ? "Accéder : " + legendeReference(*trouvee, !trouvee->strReference.empty()) : std::string();
        return texteAcces_;
    }
    return trouvee ? "Accéder : " + legendeReference(*trouvee, !trouvee->strReference.empty()) : std::string();
}

void wndArbreFonctionnel::montrerCommentaire(const Mission& mission, QPointF position) {
    wndCommentaire::Afficher(mission.strCommentaire);
    // The comment pop-up is placed 20 pixels below the pointer, converted to screen coordinates.
    const QPoint point(versEntier32Borne(position.x()), versEntier32Borne(position.y()) + 20);
    SYS_AfficherCommentaire(picCadre->mapToGlobal(point));
}

// Acts only over an expand/collapse glyph of an existing mission. With Ctrl the shape announces
// expanding the whole subtree; without Ctrl it shows what a click would do (collapse when
// expanded, expand otherwise), matching picCadre_Click.
void wndArbreFonctionnel::formeSurGlyphe() {
    if (!bSurDeploye || !arbre.tMissions.contient(lIndiceMissionClic)) return;
    if (bBoutonControlEnfonce)
        definirFormePointeur(FormePointeur::DeployerTout);
    else
        definirFormePointeur(arbre.tMissions[lIndiceMissionClic].bDeploye ? FormePointeur::Replier
                                                                           : FormePointeur::Deployer);
}

void wndArbreFonctionnel::picCadre_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers touches, QPointF position) {
    // Moves are ignored while this window is not the current document.
    if (!charge_ || !estDocumentCourant()) return;
    proteger("picCadre_MouseMove", [&] {
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        // The physical position is kept so that picCadre_Click can replay a move at the same spot
        // after the layout changes.
        fXSourisPhysique = float(position.x());
        fYSourisPhysique = float(position.y());
        // Every hit flag is cleared, so a move over empty space leaves none set from an earlier
        // move.
        bSurURL = false;
        strURL.clear();
        bSurDeploye = false;
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;

        // While the view rectangle is being dragged, no hit testing is done.
        if (vue.bVue && bDeplacementRectVue) {
            etapeDeplacementRectVue();
            return;
        }

        bool surCommentaire = false;
        // strURL and bSurDeploye, cleared above, are passed to the search together with the
        // logical position.
        lIndiceMissionClic =
            GES_RechercherMissionClic(arbre, vue, *mesure_, lXSouris, lYSouris, arbre.nIndDebut, strURL, bSurDeploye);
        if (vue.bVue && bDeplacementRectVuePossible) suivreRectangleVue();
        if (arbre.tMissions.contient(lIndiceMissionClic)) {
            const Mission& m = arbre.tMissions[lIndiceMissionClic];
            // The pop-up is opened only if it is not already visible, so it stays where it first
            // appeared while the pointer is on the marker.
            if (GES_RechercherCommentaireMissionClic(arbre, lXSouris, lYSouris, lIndiceMissionClic)) {
                surCommentaire = true;
                if (!wndCommentaire::estVisible()) montrerCommentaire(m, position);
            }
            // In the overview the status line names the mission; otherwise any message left there
            // is cleared.
            if (vue.bVue)
                AfficherMessage(m.strLibelle);
            else if (!messageAffiche().empty())
                AfficherMessage("");
        } else if (vue.bVue) {
            AfficherMessage(MESSAGE_VUE_SURVOL);
        }

        // Pointer shape and status line. Inside the armed view rectangle a press drags the
        // rectangle whatever lies under it, so the move shape stays over glyphs and references too.
        const bool garderDeplacer = vue.bVue && bDansDeplacementRectVue;
        // Priority runs glyph, then reference text, then mission box, then nothing. Each branch
        // sets the shape unless the armed view rectangle keeps the move shape.
        if (bSurDeploye) {
            if (!garderDeplacer) formeSurGlyphe();
        } else if (!strURL.empty()) {
            bSurURL = true;
            const std::string texte = texteAcces(strURL);
            // The status line is rewritten only when its text changes, and never in the overview,
            // where the mission label or the hint is shown.
            if (!vue.bVue && !texte.empty() && messageAffiche() != texte) AfficherMessage(texte);
            if (!garderDeplacer) definirFormePointeur(FormePointeur::Main);
        } else if (arbre.tMissions.contient(lIndiceMissionClic)) {
            if (!garderDeplacer) {
                if (!vue.bVue) AfficherMessage("");
                definirFormePointeur(FormePointeur::Defaut);
            }
        } else if (!garderDeplacer && formePointeur() != FormePointeur::Defaut) {
            if (!vue.bVue) AfficherMessage("");
            definirFormePointeur(FormePointeur::Defaut);
        }

        // The pop-up closes as soon as a move does not land on a comment marker.
        if (wndCommentaire::estVisible() && !surCommentaire) wndCommentaire::Fermer();
    });
}

void wndArbreFonctionnel::ouvrirMenu(QMenu* menu, QPointF position) {
    // QMenu::popup returns at once, so the handler does not wait for the menu's choice.
    menu->popup(picCadre->mapToGlobal(QPoint(versEntier32Borne(position.x()), versEntier32Borne(position.y()))));
}

void wndArbreFonctionnel::picCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseDown", [&] {
        bBoutonControlEnfonce = touches.testFlag(Qt::ControlModifier);
        // The start of the press is kept in physical pixels, unlike lXSouris, which is logical.
        lXDepartSouris = versEntier32Borne(position.x());
        lYDepartSouris = versEntier32Borne(position.y());
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        // All button and click flags start cleared on each press. MouseUp turns a press with no
        // drag into a click.
        bBoutonGaucheEnfonce = bBoutonDroitEnfonce = bClicBoutonGauche = bClicBoutonDroit = false;
        bDeplacementBoutonGaucheEffectue = bDeplacementBoutonDroitEffectue = false;

        // A press inside the armed view rectangle starts a drag, whatever lies under it.
        if (vue.bVue && bDansDeplacementRectVue) {
            commencerDeplacementRectVue();
            return;
        }
        if (bouton == Qt::LeftButton) {
            bBoutonGaucheEnfonce = true;
            bBoutonDroitEnfonce = false;
            // A mission with several references opens its description: that comes with the
            // description dialog.
        } else if (bouton == Qt::RightButton) {
            bBoutonGaucheEnfonce = false;
            bBoutonDroitEnfonce = true;
            // The index is stored as 16-bit: 40000 becomes 32767 and -1 becomes 0.
            nIndiceMissionClicMenuFlottant = std::int16_t(std::clamp(lIndiceMissionClic, 0, 32767));
            // The menu follows what the last move found: a mission, else a reference text, else
            // the general menu.
            if (arbre.tMissions.contient(lIndiceMissionClic)) {
                MettreAJourMenuFlottantElement();
                ouvrirMenu(mnuFlottantElementPopup, position);
            } else if (!strURL.empty() && bSurURL) {
                MettreAJourMenuFlottantLiens(strURL);
                ouvrirMenu(mnuFlottantAccesPopup, position);
            } else {
                MettreAJourMenuFlottant();
                ouvrirMenu(mnuFlottantpopup, position);
            }
            // Cleared once the menu's contents have been prepared from it. The index kept for the
            // menu is nIndiceMissionClicMenuFlottant.
            lIndiceMissionClic = 0;
        }
    });
}

void wndArbreFonctionnel::picCadre_MouseUp(Qt::MouseButton bouton, Qt::KeyboardModifiers, QPointF position) {
    if (!charge_) return;
    proteger("picCadre_MouseUp", [&] {
        const PointL logique = versLogique(position);
        lXSouris = logique.x;
        lYSouris = logique.y;
        if (bouton == Qt::LeftButton && bBoutonGaucheEnfonce) {
            // A release counts as a click only when no drag with that button was recorded since
            // the press.
            if (!bDeplacementBoutonGaucheEffectue) bClicBoutonGauche = true;
            bBoutonGaucheEnfonce = false;
        } else if (bouton == Qt::RightButton && bBoutonDroitEnfonce) {
            if (!bDeplacementBoutonDroitEffectue) bClicBoutonDroit = true;
            bBoutonDroitEnfonce = false;
        }
        // A view rectangle drag ends on release of any button.
        if (bDeplacementRectVue) deposerRectVue();
    });
}

void wndArbreFonctionnel::picCadre_Click() {
    if (!charge_) return;
    // A failure while expanding or collapsing ends the click silently.
    protegerEnSilence([this] {
        if (bSurDeploye && arbre.tMissions.contient(lIndiceMissionClic)) {
            Mission& m = arbre.tMissions[lIndiceMissionClic];
            // Without Ctrl an expanded mission collapses. Its subtree from the first child also
            // goes to GES_ReplierSousArbre, unless the tree keeps its architecture.
            if (m.bDeploye && !bBoutonControlEnfonce) {
                m.bDeploye = false;
                if (!arbre.bSauvegarderArchitectureArbre) GES_ReplierSousArbre(arbre, m.lPremierFils);
            } else {
                // With Ctrl the whole subtree is expanded, even when the mission is already
                // expanded.
                if (bBoutonControlEnfonce) GES_DeployerSousArbre(arbre, m.lPremierFils);
                m.bDeploye = true;
            }
            // The layout is recomputed before the bars and the redraw, which both depend on the
            // new positions.
            redisposerArbre(arbre);
            MettreAJourCadre(false, false);
            redessiner();
            // The missions moved under the pointer, which has not: what lies under it now (another
            // glyph, a box, nothing) gives the pointer shape, the status line and the next click.
            picCadre_MouseMove(Qt::NoButton, bBoutonControlEnfonce ? Qt::ControlModifier : Qt::NoModifier,
                               QPointF(fXSourisPhysique, fYSourisPhysique));
        } else if (!strURL.empty()) {
            // Following a reference comes with the navigation module.
        }
    });
}

bool wndArbreFonctionnel::toucheEnfoncee(int code, Qt::KeyboardModifiers) {
    // Only Ctrl is handled; for any other key the method returns false.
    if (code != Qt::Key_Control) return false;
    bBoutonControlEnfonce = true;
    // Inside the armed view rectangle the move shape stays.
    if (vue.bVue && bDansDeplacementRectVue) return true;
    // The shape is reset first; formeSurGlyphe then overrides it only over a glyph.
    definirFormePointeur(FormePointeur::Defaut);
    formeSurGlyphe();
    return true;
}

bool wndArbreFonctionnel::toucheRelachee(int code, Qt::KeyboardModifiers) {
    if (code != Qt::Key_Control) return false;
    // Mirrors toucheEnfoncee, so the glyph shape follows the Ctrl state while the pointer stays
    // still.
    bBoutonControlEnfonce = false;
    if (vue.bVue && bDansDeplacementRectVue) return true;
    definirFormePointeur(FormePointeur::Defaut);
    formeSurGlyphe();
    return true;
}

void wndArbreFonctionnel::pointeurSorti() {
    // The pointer cannot rest on a marker outside the drawing area.
    if (wndCommentaire::estVisible()) wndCommentaire::Fermer();
}

// ---- Pop-up menus ----------------------------------------------------------------------------------

void wndArbreFonctionnel::MettreAJourMenuFlottantElement() {
    proteger("MettreAJourMenuFlottantElement", [this] {
        // Only the first item of the submenu stays.
        for (std::size_t i = 2; i < elementsReferenceListe.size(); ++i) {
            mnuReferenceListe->removeAction(elementsReferenceListe[i]);
            // deleteLater lets Qt delete the removed items once control returns to the event loop.
            elementsReferenceListe[i]->deleteLater();
        }
        // Keeps slot 0 (nullptr) and slot 1 (the permanent first item).
        elementsReferenceListe.resize(2);
        nNbAccesMenuFlottant = 1;
        // Entry 3 is the submenu's own action in the element menu.
        QAction* acceder = mnuFlottantElement[3];
        acceder->setVisible(true);
        mnuFlottantElement[1]->setEnabled(DESCRIPTION_DISPONIBLE);
        if (!arbre.tMissions.contient(lIndiceMissionClic)) {
            acceder->setEnabled(false);
            return;
        }
        const Mission& m = arbre.tMissions[lIndiceMissionClic];
        const std::int32_t n = m.tReferences.taille();
        if (n == 0) {
            acceder->setEnabled(false);
            return;
        }
        acceder->setEnabled(SUIVI_REFERENCES_DISPONIBLE);
        auto ajouter = [this](QAction* a) {
            // The item's data is its position in elementsReferenceListe, so a triggered item can
            // be mapped back to its entry.
            a->setData(int(elementsReferenceListe.size()));
            elementsReferenceListe.push_back(a);
        };
        // k names the main flowchart reference. When it is a valid index, that reference comes
        // first, then a separator, then the others in order without k.
        const std::int32_t k = m.lIndiceLogigrammePrincipal;
        QAction* premier = elementsReferenceListe[1];
        if (k >= 1 && k <= n) {
            const Reference& r = m.tReferences[k];
            premier->setText(libelleMenu(legendeReference(r, !r.strReference.empty())));
            // Here an item is enabled when the target is not empty as stored. The other branch
            // trims blanks first.
            premier->setEnabled(!r.strFichier.empty());
            if (n > 1) {
                QAction* separateur = mnuReferenceListe->addSeparator();
                separateur->setEnabled(true);
                ajouter(separateur);
                for (std::int32_t i = 1; i <= n; ++i) {
                    if (i == k) continue;
                    const Reference& ri = m.tReferences[i];
                    QAction* a = mnuReferenceListe->addAction(libelleMenu(legendeReference(ri, !ri.strReference.empty())));
                    a->setEnabled(!ri.strFichier.empty());
                    ajouter(a);
                }
            }
            // Counts the separator as an entry. Example with n=3 and k=2: ref 2, separator, ref 1
            // and ref 3 make the list size 5, so the count is 4.
            nNbAccesMenuFlottant = std::int16_t(std::min<std::size_t>(32767, elementsReferenceListe.size() - 1));
        } else {
            // Without a valid main index, all references are listed in order, captions without the
            // reference code. Reference 1 reuses the permanent first item.
            for (std::int32_t i = 1; i <= n; ++i) {
                const Reference& ri = m.tReferences[i];
                QAction* a = i == 1 ? premier : mnuReferenceListe->addAction(QString());
                a->setText(libelleMenu(legendeReference(ri, false)));
                a->setEnabled(!sansBlancs(ri.strFichier).empty());
                if (i > 1) ajouter(a);
            }
            // Here the count is the number of references, capped to fit in 16 bits.
            nNbAccesMenuFlottant = std::int16_t(std::min<std::int32_t>(32767, n));
        }
    });
}

void wndArbreFonctionnel::MettreAJourMenuFlottantLiens(const std::string& strURLRef) {
    // Takes the first reference with this target, in mission order. If none matches, the caption
    // keeps its previous text.
    for (const Mission& m : arbre.tMissions)
        for (const Reference& r : m.tReferences)
            if (r.strFichier == strURLRef) {
                mnuFlottantAcces->setText(libelleMenu("Accéder : " + legendeReference(r, !r.strReference.empty())));
                return;
            }
}

}  // namespace orv
