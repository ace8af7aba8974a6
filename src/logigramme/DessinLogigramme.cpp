// The chart: lane frames, tasks and connectors with their texts, the grid, the overview's view
// rectangle, and the paints of the drawing area and of the actors pane. The flows are drawn in
// DessinFlux.cpp, the actors in DessinActeurs.cpp.

#include "logigramme/DessinLogigramme.h"

#include <cmath>
#include <string>
#include <vector>

#include "logigramme/DispositionLogigramme.h"
#include "logigramme/OutilsDessin.h"
#include "view/Outils.h"

namespace orv {

using namespace dessin;

namespace {

// ---- Connectors ------------------------------------------------------------------------------

using Morceau = MorceauConnecteur;
using LigneTextes = LigneTextesConnecteur;

// One text of a line beside a connector: in the link font when its reference has a target, in
// the box from (x0 + decalage, y) as wide as the text; the offset moves past it and its comma.
void OUT_EcrireTexteLien(Surface& surface, const Modes& m, const Logigramme& l, const Morceau& morceau,
                         std::int32_t x0, std::int32_t y, std::int32_t& decalage,
                         const std::optional<Police>& policeLienImpression) {
    // The reference counts as a link only when it exists and names a file; its visited flag picks
    // the font.
    std::optional<Police> precedente, creee;
    const bool lien = morceau.reference && !morceau.reference->strFichier.empty();
    if (lien) AFF_InstallerFontURL(surface, *m.vue, precedente, creee, morceau.reference->bDejaVisite, policeLienImpression);
    // The width is measured after the link font is installed, so the box fits the text as it is
    // drawn.
    const std::int32_t largeur = OUT_LargeurTexte(surface, morceau.texte());
    // The box is exactly the text's width and one label line tall, starting at the current offset
    // from x0.
    RectL boite{arrondi(double(x0) + decalage), y, arrondi(double(x0) + decalage + largeur),
                arrondi(double(y) + l.lHauteurLibelle)};
    surface.dessinerTexte(morceau.texte(), boite, DT_COUPURE_MOTS);
    if (lien) AFF_LibererFontURL(surface, *m.vue, precedente, creee);
    // The offset moves past the text. When a comma follows, it is written after the link font is
    // released, so it appears in the ordinary font.
    decalage = arrondi(double(decalage) + largeur);
    if (morceau.virgule) {
        surface.ecrireTexte({arrondi(double(x0) + decalage), y}, ",");
        decalage = arrondi(double(decalage) + OUT_LargeurTexte(surface, ","));
    }
}

// Nothing is written unless the display flags show links, and nothing in the overview except in a
// metafile. Lines stack downwards from the task's bottom edge, one label height apart.
void ecrireTextesConnecteur(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, const Tache& t,
                            std::int32_t xb, bool aGauche) {
    const Modes m = modesDe(contexte);
    if (!contexte.drapeaux.bPresenceLiens) return;
    if (!m.metafichier && m.vueGenerale) return;
    const std::int32_t y0 = arrondi(t.lY + l.lHauteurTache / 2.0);
    const std::vector<LigneTextes> lignes = lignesTextesConnecteur(l, t, contexte.drapeaux, m.metafichier);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const std::int32_t y = arrondi(double(y0) + double(k) * l.lHauteurLibelle);
        const LigneTextes& ligne = lignes[k];
        if (m.metafichier) {
            // One plain text, right-aligned at the bar on the left side.
            std::string texte;
            for (const Morceau& p : ligne) texte += p.texte() + (p.virgule ? "," : "");
            const std::int32_t largeur = OUT_LargeurTexte(surfaceMesure(contexte, surface), texte);
            surface.ecrireTexte({aGauche ? arrondi(double(xb) - largeur) : xb, y}, texte);
            continue;
        }
        // Left of the bar, the offset starts at minus the line's whole width, so the line ends at
        // the bar. Example: pieces 40 and 30 wide with a comma 4 wide give −74. The first piece is
        // at xb − 74, the comma at xb − 34 and the second piece at xb − 30.
        std::int32_t decalage = 0;
        if (aGauche) {
            double largeur = 0;
            for (const Morceau& p : ligne)
                largeur += OUT_LargeurTexte(surface, p.texte()) + (p.virgule ? OUT_LargeurTexte(surface, ",") : 0);
            decalage = arrondi(-largeur);
        }
        for (const Morceau& p : ligne) OUT_EcrireTexteLien(surface, m, l, p, xb, y, decalage, contexte.policeLienImpression);
    }
}

// An entry or exit connector with the pen and fill already selected: the second bar when it has
// references, the triangle, the bar, then its reference texts.
bool dessinerConnecteur(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, const Tache& t,
                        bool entree) {
    // a, half a label height, is both the triangle's length and its height.
    const std::int32_t a = arrondi(l.lHauteurLibelle / 2.0);
    const std::int32_t haut = arrondi(t.lY - l.lHauteurTache / 2.0);
    const std::int32_t bas = arrondi(t.lY + l.lHauteurTache / 2.0);
    const std::int32_t xb = entree ? arrondi(double(t.lX) + l.lLargeurTache) : t.lX;
    const std::int32_t y1 = arrondi(t.lY - a / 2.0), y2 = arrondi(t.lY + a / 2.0);
    // A task with references gets a second bar 2 units from the first: inside the task's right
    // edge for an entry, and just right of its left edge for an exit.
    if (t.nNbReferences > 0) {
        const std::int32_t x2 = arrondi(double(xb) + (entree ? -2 : 2));
        surface.ligne({x2, haut}, {x2, bas});
    }
    // Both triangles point right. An entry's triangle ends at the bar on the task's right edge; an
    // exit's starts at the bar on its left edge.
    if (entree)
        surface.polygone({{arrondi(double(xb) - a), y1}, {xb, t.lY}, {arrondi(double(xb) - a), y2}});
    else
        surface.polygone({{xb, y1}, {arrondi(double(xb) + a), t.lY}, {xb, y2}});
    surface.ligne({xb, haut}, {xb, bas});
    // The texts go left of the bar except for an entry in column 0 and an exit in column
    // lNbColonnes or beyond.
    const bool aGauche = entree ? t.lColonne != 0 : t.lColonne < l.lNbColonnes;
    ecrireTextesConnecteur(surface, contexte, l, t, xb, aGauche);
    return true;
}

// ---- Tasks -------------------------------------------------------------------------------------

// The comment marker: a square in the task's top right corner.
RectL rectCommentaire(const Logigramme& l, const Tache& t) {
    // Drawing and rastering both use this rectangle, so a far-out marker covers the same place as
    // a drawn one.
    const std::int32_t cote = arrondi(l.lHauteurLibelle / 3.0);
    const std::int32_t droite = arrondi(double(t.lX) + l.lLargeurTache);
    return {arrondi(double(droite) - cote), arrondi(t.lY - l.lHauteurTache / 2.0), droite,
            arrondi(t.lY - l.lHauteurTache / 2.0 + cote)};
}

void marqueurCommentaire(Surface& surface, const Modes& m, const Logigramme& l, const Tache& t) {
    const Couleur c = m.couleur ? ROUGE : NOIR;
    const Plume plume = surface.choisirPlume({StylePlume::Solide, 0, c});
    const Brosse brosse = surface.choisirBrosse({false, c});
    surface.rectangle(rectCommentaire(l, t));
    surface.choisirBrosse(brosse);
    surface.choisirPlume(plume);
}

void ecrireLibelleTache(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, Tache& t,
                        std::int32_t haut, std::int32_t bas, std::int32_t droite) {
    const Modes m = modesDe(contexte);
    Surface& mesure = surfaceMesure(contexte, surface);
    std::optional<EtatSauve> etatMesure;
    if (&mesure != &surface) {
        etatMesure.emplace(mesure);
        mesure.choisirPolice(surface.police());
    }
    const std::int32_t cy = mesure.mesurerTexte("T").cy;
    RectL boite{arrondi(t.lX + 2.0), haut, arrondi(droite - 1.0), bas};
    std::string texte = debutAffichable(mesure, t.strLibelle, boite, l.lHauteurTache);
    RectL calcul = boite;
    std::int32_t h = mesure.dessinerTexte(texte, calcul, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
    // A label taller than the task is cut to lNbLignesTache lines of cy. It is shortened only when
    // printing or copying; on the screen and in a metafile the text stays whole and h alone limits
    // the box.
    if (h > l.lHauteurTache) {
        h = arrondi(double(l.lNbLignesTache) * cy);
        if (m.impression || m.copie) texte = raccourcirLibelle(mesure, texte, boite, l.lHauteurTache, &h);
    }
    // Centring example: haut 100, bas 160 and h 42 give a top of 100 + 30 − 21 = 109 and a bottom
    // of 152.
    boite.haut = arrondi(haut + (double(bas) - haut) / 2.0 - h / 2.0);
    boite.bas = arrondi(double(boite.haut) + h + 1);

    std::optional<Police> precedente, creee;
    const bool lien = OUT_CompterURLFichier(t.nNbReferences, t.tReferences) > 0;
    if (lien) {
        bool visite = false;
        // The visited look is computed only when neither printing nor writing a metafile, and
        // bToutVisite caches it once true.
        if (!m.impression && !m.metafichier) {
            if (!t.bToutVisite) t.bToutVisite = OUT_ToutVisite(t.nNbReferences, t.tReferences);
            visite = t.bToutVisite;
        }
        AFF_InstallerFontURL(surface, *m.vue, precedente, creee, visite, contexte.policeLienImpression);
    }
    if (m.impression) {
        AFF_EcrireTexteCentreImpression(surface, texte, boite);
    } else if (m.metafichier) {
        AFF_EcrireTexteCentre(surface, texte, boite, mesure, *m.vue);
    } else {
        RectL r = boite;
        surface.dessinerTexte(texte, r, DT_COUPURE_MOTS | DT_CENTRE);
    }
    if (lien) AFF_LibererFontURL(surface, *m.vue, precedente, creee);
}

// A task or connector too small to show apart: its outline's pixels (and its comment marker's)
// go to the raster, and true is returned; false when it is to be drawn.
bool absorberTache(TramePixels& trame, const ContexteDessin& contexte, const Logigramme& l, const Tache& t) {
    // A row past the actors is left to dessinerTache, which throws for it.
    if (t.lLigne != 0 && !l.tActeurs.contient(t.lLigne)) return false;  // the drawing reports it
    static const Acteur acteurVide;
    const Acteur& a = t.lLigne == 0 ? acteurVide : l.tActeurs[t.lLigne];
    const Modes m = modesDe(contexte);
    const double hTache = l.lHauteurTache;
    const std::int32_t haut = arrondi(t.lY - hTache / 2.0), bas = arrondi(t.lY + hTache / 2.0);
    RectL boite{t.lX, haut, arrondi(double(t.lX) + l.lLargeurTache), bas};
    // For a connector, only the triangle's width c beside the bar is taken: [xb − c, xb] for an
    // entry, [xb, xb + c] for an exit.
    if (t.lType != TACHE) {
        // A connector: its bar and its triangle.
        const bool entree = t.lType == CONNECTEUR_ENTREE;
        const std::int32_t xb = entree ? boite.droite : t.lX, c = arrondi(l.lHauteurLibelle / 2.0);
        boite.gauche = entree ? xb - c : xb;
        boite.droite = entree ? xb : xb + c;
    }
    // When the raster refuses the outline, the whole task is drawn. The comment marker is absorbed
    // only after the outline has been.
    if (!trame.absorber(boite, m.couleur ? couleurDocument(a.lCouleurContour) : NOIR)) return false;
    if (!t.strCommentaire.empty()) trame.absorber(rectCommentaire(l, t), m.couleur ? ROUGE : NOIR);
    return true;
}

void dessinerTache(Surface& surface, const ContexteDessin& contexte, Logigramme& l, Tache& t) {
    const Modes m = modesDe(contexte);
    // The task's lane; row 0 is the empty actor, a row past the lanes has none to draw with.
    static const Acteur acteurVide;
    // Row 0 uses a default actor. A row the actor list doesn't contain throws, and dessinerElement
    // receives that failure.
    if (t.lLigne != 0 && !l.tActeurs.contient(t.lLigne)) throw Echec::indiceHorsLimites();
    const Acteur& a = t.lLigne == 0 ? acteurVide : l.tActeurs[t.lLigne];
    const bool outils = a.lType == ACTEUR_OUTILS;
    const double hTache = l.lHauteurTache;
    const std::int32_t haut = arrondi(t.lY - hTache / 2.0);
    const std::int32_t bas = arrondi(t.lY + hTache / 2.0);
    const std::int32_t droite = arrondi(double(t.lX) + l.lLargeurTache);

    // Under a rounded task, the marker shows in the corner the shape leaves free.
    if (!t.strCommentaire.empty() && outils) marqueurCommentaire(surface, m, l, t);

    // The fill is white without colour. In colour it is the button face for a lane with no actor
    // name, and the actor's fill colour otherwise.
    const Couleur fond = !m.couleur ? BLANC : (a.strLibelle.empty() ? contexte.valeurs().glCouleurFaceBouton : couleurDocument(a.lCouleurFond));
    const Plume plume = surface.choisirPlume({StylePlume::Solide, 0, m.couleur ? couleurDocument(a.lCouleurContour) : NOIR});
    const Brosse brosse = surface.choisirBrosse({false, fond});
    if (t.lType == TACHE) {
        if (outils) {
            const std::int32_t coin = arrondi(hTache / 2.0);
            surface.rectangleArrondi({t.lX, haut, droite, bas}, coin, coin);
        } else if (t.bNaturePresente) {
            // The task's rectangle with a small tab under its bottom edge, placed by the kind.
            const std::int32_t w = arrondi((double(l.lLargeurTache) - 150.0) / 4.0);
            // The tab's slot is (lLargeurTache − 150) / 4 + 30 wide, times lNature. Example: a
            // width of 270 and nature 2 give x = lX + 120. The tab spans x to x + 30 and drops 7
            // units below the task. Its text goes in grey in a box 32 wide, from 5 above to 7
            // below that edge. The text colour is then set back to black.
            const std::int32_t x = arrondi(double(t.lX) + (double(w) + 30.0) * double(t.lNature));
            surface.polygone({{t.lX, haut},
                              {droite, haut},
                              {droite, bas},
                              {arrondi(x + 30.0), bas},
                              {arrondi(x + 27.0), arrondi(bas + 7.0)},
                              {arrondi(x + 3.0), arrondi(bas + 7.0)},
                              {x, bas},
                              {t.lX, bas}});
            if (m.textes() && !m.metafichier) {
                surface.choisirCouleurTexte(GRIS_NATURE);
                RectL boite{x, arrondi(bas - 5.0), arrondi(x + 32.0), arrondi(bas + 7.0)};
                surface.dessinerTexte(t.strNature, boite, DT_COUPURE_MOTS | DT_CENTRE);
                surface.choisirCouleurTexte(NOIR);
            }
        } else {
            surface.rectangle({t.lX, haut, droite, bas});
        }
    } else {
        // The connector is drawn with the lane's pen and fill chosen just above; both are restored
        // after it.
        dessinerConnecteur(surface, contexte, l, t, t.lType == CONNECTEUR_ENTREE);
    }
    surface.choisirBrosse(brosse);
    surface.choisirPlume(plume);

    if (!t.strCommentaire.empty() && !outils) marqueurCommentaire(surface, m, l, t);

    if (m.textes()) {
        ecrireLibelleTache(surface, contexte, l, t, haut, bas, droite);
        // Coordinates are written 1 unit below a plain task's bottom edge, only when the display
        // flags ask for them.
        if (contexte.drapeaux.bPresenceCoordonnees && t.lType == TACHE)
            surface.ecrireTexte({t.lX, arrondi(t.lY + hTache / 2.0 + 1.0)}, t.strCoordonnees);
    }
}

// Visible indices i = 0..n of lines at base + i x pas, within [a, b] (a margin of a unit for the
// rounding): premier > dernier when none.
void indicesVisibles(double base, double pas, std::int64_t n, const std::optional<RectL>& zone, bool vertical,
                     std::int64_t& premier, std::int64_t& dernier) {
    premier = 0;
    dernier = n;
    if (pas == 0.0) dernier = std::min<std::int64_t>(n, 0);  // every line at the same place
    if (!zone) return;
    const double a = (vertical ? zone->gauche : zone->haut) - 2.0;
    const double b = (vertical ? zone->droite : zone->bas) + 2.0;
    // With no step every line is at base: they are all kept or all dropped, depending on whether
    // base lies within the zone.
    if (pas == 0.0) {
        if (base < a || base > b) dernier = -1;
        return;
    }
    double i0 = (a - base) / pas, i1 = (b - base) / pas;
    if (i0 > i1) std::swap(i0, i1);
    premier = std::int64_t(std::max(0.0, std::ceil(i0)));
    dernier = std::int64_t(std::min(double(n), std::floor(i1)));
}

// Every how many lines one is drawn so that no two fall on the same device pixel: a chart of
// very many narrow columns (in the overview, say) draws at most about one grid line a pixel.
std::int64_t pasDesLignes(const Surface& surface, double pas, bool vertical) {
    // Pixels per step are measured over n steps, with n = 1e9 / |pas| and at least 1, so the
    // device rounding hardly counts. A span that maps to no pixel returns n + 1, which sends the
    // grid to a band. Otherwise the result is 1 at a pixel or more, else ceil(1 / pixels).
    // Example: 0.25 pixel a step gives 4.
    if (pas == 0.0) return 1;
    const double n = std::max(1.0, std::floor(1.0e9 / std::fabs(pas)));
    const PointL a = surface.versPhysique({0, 0});
    const PointL b = vertical ? surface.versPhysique({versEntier32Borne(pas * n), 0})
                              : surface.versPhysique({0, versEntier32Borne(pas * n)});
    const double pixels = std::fabs(vertical ? double(b.x) - a.x : double(b.y) - a.y) / n;
    if (!(pixels > 0.0)) return std::int64_t(n) + 1;
    return pixels >= 1.0 ? 1 : std::int64_t(std::ceil(1.0 / pixels));
}

}  // namespace

// ---- Texts beside a connector ----------------------------------------------------------------

std::vector<LigneTextesConnecteur> lignesTextesConnecteur(const Logigramme& l, const Tache& t,
                                                          const DrapeauxAffichage& drapeaux, bool metafichier) {
    std::vector<LigneTextesConnecteur> lignes;
    // References are 1-based. No more than nNbReferences are read, and no more than the table
    // holds.
    const std::int32_t n = std::min<std::int32_t>(t.nNbReferences, t.tReferences.taille());
    const ModeLiens mode = modeLiens(drapeaux);
    // In References mode the result is a single line of reference codes, with the comma flag set
    // on each piece that another follows. Codes that are empty are skipped, and in a metafile so
    // are references without a label. A reference list with nothing left gives no line at all.
    if (mode == ModeLiens::References) {
        LigneTextesConnecteur ligne;
        for (std::int32_t i = 1; i <= n; ++i) {
            const Reference& r = t.tReferences[i];
            if (r.strReference.empty() || (metafichier && r.strLibelle.empty())) continue;
            if (!ligne.empty()) ligne.back().virgule = true;
            ligne.push_back({&r.strReference, {}, &r, false});
        }
        if (!ligne.empty()) lignes.push_back(std::move(ligne));
        return lignes;
    }
    // Other modes give one line per reference, holding its label. In ReferencesLibelles mode a
    // non-empty code first adds a piece that carries its own text, "code - ", instead of pointing
    // to the reference's. A metafile skips references without a label.
    for (std::int32_t i = 1; i <= n; ++i) {
        const Reference& r = t.tReferences[i];
        if (metafichier && r.strLibelle.empty()) continue;
        LigneTextesConnecteur ligne;
        if (mode == ModeLiens::ReferencesLibelles && !r.strReference.empty())
            ligne.push_back({nullptr, r.strReference + " - ", &r, false});
        ligne.push_back({&r.strLibelle, {}, &r, false});
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

std::vector<TexteConnecteur> textesConnecteur(const Logigramme& l, const Tache& t, const DrapeauxAffichage& drapeaux,
                                              Surface& mesure) {
    // Gives each piece's line index, left x, text and reference, placed as ecrireTextesConnecteur
    // places them outside a metafile. A task that isn't a connector gives an empty list. The
    // comma's width is measured once on mesure.
    std::vector<TexteConnecteur> textes;
    if (t.lType != CONNECTEUR_ENTREE && t.lType != CONNECTEUR_SORTIE) return textes;
    const bool entree = t.lType == CONNECTEUR_ENTREE;
    const std::int32_t xb = entree ? arrondi(double(t.lX) + l.lLargeurTache) : t.lX;
    const bool aGauche = entree ? t.lColonne != 0 : t.lColonne < l.lNbColonnes;
    const std::vector<LigneTextesConnecteur> lignes = lignesTextesConnecteur(l, t, drapeaux, false);
    const std::int32_t virgule = OUT_LargeurTexte(mesure, ",");
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const LigneTextesConnecteur& ligne = lignes[k];
        // As the drawing places them: from the bar to the right, or ending at the bar.
        std::int32_t decalage = 0;
        if (aGauche) {
            double largeur = 0;
            for (const MorceauConnecteur& p : ligne) largeur += OUT_LargeurTexte(mesure, p.texte()) + (p.virgule ? virgule : 0);
            decalage = arrondi(-largeur);
        }
        for (const MorceauConnecteur& p : ligne) {
            textes.push_back({std::int32_t(k), arrondi(double(xb) + decalage), p.texte(), p.reference});
            decalage = arrondi(double(decalage) + OUT_LargeurTexte(mesure, p.texte()) + (p.virgule ? virgule : 0));
        }
    }
    return textes;
}

// ---------------------------------------------------------------------------------------------

void DessinerLogigramme(Logigramme& l, Surface& surface, const ContexteDessin& contexte) {
    // Each layer's pixels of a far-out paint lie over the layer and under the next ones.
    auto couche = [&](auto&& dessiner) {
        // After each layer, the raster's pixels gathered so far are flushed. This keeps them above
        // that layer and under the ones drawn after it.
        dessiner();
        if (contexte.trame) contexte.trame->finCouche(surface);
    };
    // Frames first, then vertical flows, then the horizontal flows with their labels, then tasks
    // on top.
    couche([&] { AFF_DessinerEncadresActeurs(l, surface, contexte); });
    couche([&] { AFF_DessinerFluxV(l, surface, contexte); });
    couche([&] { AFF_DessinerFluxHI(l, surface, contexte); });
    couche([&] { AFF_DessinerTaches(l, surface, contexte); });
}

// Each framed lane in view gets lines along its top and bottom edges. They run from 100 units left
// of the first column's half gap across nLongueurEncadre columns. A vertical line closes the right
// end; no left side is drawn here.
void AFF_DessinerEncadresActeurs(const Logigramme& l, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        const Modes m = modesDe(contexte);
        const std::optional<RectL> zone = zoneDe(contexte);
        std::int32_t premiere = 1, derniere = l.lNbLignes;
        if (zone) lignesVisibles(l, zone->haut, zone->bas, premiere, derniere);
        const double H = l.lHauteurLigne;
        for (std::int32_t r = premiere; r <= derniere; ++r) {
            const Acteur& a = l.tActeurs[r];
            if (!a.bEncadre) continue;
            dessinerElement(surface, [&] {
                const std::int32_t x0 = arrondi(-l.lEntreTachesX / 2.0 - 100.0);
                const std::int32_t x1 = arrondi(double(a.nLongueurEncadre) * l.lLargeurColonne - l.lEntreTachesX / 2.0);
                surface.choisirPlume({StylePlume::Solide, 2, m.couleur ? couleurDocument(a.lCouleurEncadre) : NOIR});
                const std::int32_t yHaut = arrondi((r - 1.0) * H - H / 2.0);
                const std::int32_t yBas = arrondi(double(r) * H - H / 2.0);
                surface.ligne({x0, yHaut}, {x1, yHaut});
                surface.ligne({x0, yBas}, {x1, yBas});
                surface.ligne({x1, yHaut}, {x1, arrondi((r - 1.0) * H + H / 2.0)});
            });
        }
    });
}

// Each visible task is either absorbed into the raster when it is too small to show apart, or
// drawn. Each drawing runs through dessinerElement.
void AFF_DessinerTaches(Logigramme& l, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        // Texts measured on the window's drawing area are measured in the font being drawn.
        Surface& mesure = surfaceMesure(contexte, surface);
        std::optional<EtatSauve> etatMesure;
        if (&mesure != &surface) {
            etatMesure.emplace(mesure);
            mesure.choisirPolice(surface.police());
        }
        TramePixels* trame = trameDe(contexte);
        for (std::int32_t i : elementsVisibles(l.indexTaches, l.tTaches.taille(), contexte)) {
            if (trame && absorberTache(*trame, contexte, l, l.tTaches[i])) continue;
            dessinerElement(surface, [&] { dessinerTache(surface, contexte, l, l.tTaches[i]); });
        }
    });
}

void AFF_DessinerGrilleLogigramme(const Logigramme& l, Surface& surface, std::int32_t lignes, std::int32_t colonnes,
                                  const ContexteDessin& contexte) {
    // Nothing is drawn unless the display flags ask for the grid. The pen is the button face on a
    // white background, and white otherwise.
    if (!contexte.drapeaux.bPresenceGrille) return;
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const bool fondBlanc = contexte.valeurs().glCouleurFond == BLANC;
        surface.choisirPlume({StylePlume::Solide, 0, fondBlanc ? contexte.valeurs().glCouleurFaceBouton : BLANC});
        const double w = l.lLargeurTache, h = l.lHauteurTache, gx = l.lEntreTachesX, gy = l.lEntreTachesY;
        const std::optional<RectL> zone = zoneDe(contexte);
        std::int64_t premier = 0, dernier = 0;

        // The grid spans from half a gap left of column 0 across lNbColonnes columns of task width
        // plus gap. Row lines start half a task and half a gap above row 1's centre.
        const std::int32_t x0 = arrondi(-gx / 2.0);
        const std::int32_t xFin = versEntier32Borne(double(x0) + double(l.lNbColonnes) * (w + gx));
        const double baseY = -h / 2.0 - gy / 2.0;
        // Lines closer than a pixel cover their whole band: it is filled instead.
        auto bande = [&](RectL r) {
            EtatSauve etatBande(surface);
            // Choosing an invisible pen returns the grid pen, and its colour fills the band, so
            // the band has no outline. etatBande puts the tools back.
            surface.choisirBrosse({false, surface.choisirPlume({StylePlume::Aucune, 0, NOIR}).couleur});
            surface.rectangle(r);
        };
        indicesVisibles(baseY, l.lHauteurLigne, lignes, zone, false, premier, dernier);
        const std::int64_t pasY = pasDesLignes(surface, l.lHauteurLigne, false);
        // Lines closer than a pixel fill one band from the first to the last visible line; the +1
        // takes in the last line's own pixel row. Otherwise every pasY-th line is drawn.
        if (pasY > 1 && premier < dernier) {
            bande({x0, arrondi(double(premier) * l.lHauteurLigne + baseY), xFin,
                   arrondi(double(dernier) * l.lHauteurLigne + baseY) + 1});
        } else {
            for (std::int64_t i = premier; i <= dernier; i += pasY) {
                const std::int32_t y = arrondi(double(i) * l.lHauteurLigne + baseY);
                surface.ligne({x0, y}, {xFin, y});
            }
        }

        const std::int32_t y0 = arrondi(baseY);
        const std::int32_t yFin = versEntier32Borne(double(y0) + double(l.lNbLignes) * l.lHauteurLigne);
        // The column lines follow the same choice between a band and individual lines, going down
        // across lNbLignes rows.
        indicesVisibles(-gx / 2.0, l.lLargeurColonne, colonnes, zone, true, premier, dernier);
        const std::int64_t pasX = pasDesLignes(surface, l.lLargeurColonne, true);
        if (pasX > 1 && premier < dernier) {
            bande({arrondi(double(premier) * l.lLargeurColonne - gx / 2.0), y0,
                   arrondi(double(dernier) * l.lLargeurColonne - gx / 2.0) + 1, yFin});
        } else {
            for (std::int64_t i = premier; i <= dernier; i += pasX) {
                const std::int32_t x = arrondi(double(i) * l.lLargeurColonne - gx / 2.0);
                surface.ligne({x, y0}, {x, yFin});
            }
        }
    });
}

void AFF_DessinerRectangleVueLogigramme(const Logigramme& l, const EtatVue& vue, Surface& surface) {
    // Draws nothing unless vue.bVue is set. The rectangle uses the chart's mapping for vue and a
    // dotted blue pen, with its corners taken from lGaucheVue, lHautVue, lDroiteVue and lBasVue.
    if (!vue.bVue) return;
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const Mapping m = mappingLogigramme(l, vue);
        surface.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
        surface.definirViewport(m.viewportOrigine, m.viewportEtendue);
        surface.choisirPlume({StylePlume::Pointille, 0, BLEU_RECTANGLE_VUE});
        surface.choisirBrosse({true, BLANC});
        surface.rectangle({vue.lGaucheVue, vue.lHautVue, vue.lDroiteVue, vue.lBasVue});
    });
}

namespace {

// The mapping, the window's font and a transparent text background, and the visible logical
// rectangle of the pixels to cover (two more on each side).
ContexteDessin preparerPeinture(Surface& surface, const Mapping& m, const EtatVue& vue, const ContexteDessin& base,
                                const RectL& physique) {
    surface.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
    surface.definirViewport(m.viewportOrigine, m.viewportEtendue);
    surface.definirFondTransparent(true);
    surface.choisirPolice(policeFenetre());
    surface.choisirCouleurTexte(NOIR);
    ContexteDessin contexte = base;
    contexte.vue = &vue;
    // The physical rectangle, widened by 2 pixels each way, is turned into logical units. min and
    // max order its corners whatever the mapping's direction. An empty physical rectangle leaves
    // zoneVisible as it was in base.
    if (physique.droite > physique.gauche && physique.bas > physique.haut) {
        const PointL p1 = surface.versLogique({physique.gauche - 2, physique.haut - 2});
        const PointL p2 = surface.versLogique({physique.droite + 2, physique.bas + 2});
        contexte.zoneVisible =
            RectL{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
    }
    return contexte;
}

}  // namespace

// Grid, chart layers, the raster's remaining pixels, then the view rectangle of vueRectangle on
// top. The raster exists only on the screen, where neither printing nor exporting is in progress.
void dessinerVueLogigramme(Logigramme& l, const EtatVue& vue, const EtatVue& vueRectangle, Surface& surface,
                           const ContexteDessin& base, const RectL& physique) {
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const Mapping mapping = mappingLogigramme(l, vue);
        ContexteDessin contexte = preparerPeinture(surface, mapping, vue, base, physique);
        // On the screen, the parts smaller than a pixel are put in a raster.
        std::optional<TramePixels> trame;
        if (!vue.bImpressionEnCours && !vue.bExportationEnCours) {
            trame.emplace(mapping, physique);
            contexte.trame = &*trame;
        }
        AFF_DessinerGrilleLogigramme(l, surface, l.lNbLignes, l.lNbColonnes, contexte);
        DessinerLogigramme(l, surface, contexte);
        if (trame) trame->vider(surface);
        AFF_DessinerRectangleVueLogigramme(l, vueRectangle, surface);
    });
}

// The pane has its own mapping for largeur × hauteur. With 0 columns the grid gives the row lines
// and only the column line at index 0. The actors are drawn over it.
void dessinerPanneauActeurs(Logigramme& l, const EtatVue& vue, Surface& surface, const ContexteDessin& base,
                            const RectL& physique, std::int32_t largeur, std::int32_t hauteur) {
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const ContexteDessin contexte =
            preparerPeinture(surface, mappingActeurs(l, vue, largeur, hauteur), vue, base, physique);
        AFF_DessinerGrilleLogigramme(l, surface, l.lNbLignes, 0, contexte);
        AFF_DessinerActeurs(l, surface, contexte, largeur);
    });
}

}  // namespace orv
