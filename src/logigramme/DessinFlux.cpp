// The flows: vertical flows (a double-headed arrow between two lanes), the polylines of the
// horizontal flows with their arrow heads, and for every flow its leader, the marker at its
// anchor point and its label.

#include <cmath>
#include <limits>
#include <string>

#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/OutilsDessin.h"
#include "view/Outils.h"

namespace orv {

using namespace dessin;

namespace {

// The size of arrow heads and markers.
std::int32_t tailleMarqueur(const Logigramme& l) { return arrondi(l.lHauteurLibelle / 4.0); }

// True when neither end of a vertical flow is in a tool lane. Row 0 is the empty actor, an
// ordinary lane; a row past the lanes (or above row 0) makes the test fail: False.
bool OUT_FluxVHorsOutils(const Logigramme& l, std::int32_t y1, std::int32_t y2) {
    static const Acteur acteurVide;
    auto horsOutils = [&](std::int32_t y) {
        const std::int64_t r = ligneSousOrdonnee(l, y);
        if (r < 0 || r > l.lNbLignes) return false;
        const Acteur& a = r == 0 ? acteurVide : l.tActeurs[std::int32_t(r)];
        return a.lType != ACTEUR_OUTILS;
    };
    return horsOutils(y1) && horsOutils(y2);
}

// The leader from the nearest of the eight anchors of the label box to the anchor point P, when
// P lies outside the box; the marker at P; then the label.
template <class Flux>
void dessinerRepereEtLibelle(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, const Flux& f,
                             bool retourLigne) {
    const Modes m = modesDe(contexte);
    const std::int32_t d = tailleMarqueur(l);
    const PointL p{f.lXPoint, f.lYPoint};
    const bool boite = f.lLargeurTexte != 0;
    const std::int64_t L = f.lXLibelle, T = f.lYLibelle, w = f.lLargeurTexte, h = f.lHauteurTexte;

    surface.choisirPlume({StylePlume::Solide, 0, NOIR});
    if (boite && (p.x < L || p.x > L + w || p.y < T || p.y > T + h)) {
        const std::int64_t candidats[8][2] = {{L, T},
                                              {arrondi(L + w / 2.0), T},
                                              {L + w, T},
                                              {L + w, arrondi(T + h / 2.0)},
                                              {L + w, T + h},
                                              {arrondi(L + w / 2.0), T + h},
                                              {L, T + h},
                                              {L, arrondi(T + h / 2.0)}};
        double plusPetite = 16777215.0;
        int choisi = 0;
        for (int k = 0; k < 8; ++k) {
            const double dx = double(candidats[k][0] - p.x), dy = double(candidats[k][1] - p.y);
            const double distance = std::nearbyint(std::sqrt(dx * dx + dy * dy));
            if (distance < plusPetite) {
                plusPetite = distance;
                choisi = k;
            }
        }
        surface.ligne({arrondi(double(candidats[choisi][0])), arrondi(double(candidats[choisi][1]))}, p);
    }

    if (f.bCondition) {
        const Brosse brosse = surface.choisirBrosse({false, BLANC});
        surface.polygone({{arrondi(double(p.x) - d), p.y},
                          {p.x, arrondi(double(p.y) - d)},
                          {arrondi(double(p.x) + d), p.y},
                          {p.x, arrondi(double(p.y) + d)}});
        surface.choisirBrosse(brosse);
    } else if (!f.strLibelle.empty()) {
        const Brosse brosse = surface.choisirBrosse({false, m.couleur ? contexte.valeurs().glCouleurFaceBouton : BLANC});
        const double k = d > 4 ? d - 1.0 : 3.0;
        surface.ellipse({arrondi(p.x - k), arrondi(p.y - k), arrondi(p.x + k), arrondi(p.y + k)});
        surface.choisirBrosse(brosse);
    }

    if (!boite) return;
    if (m.vueGeneraleEcran()) {
        surface.choisirBrosse({true, BLANC});
        surface.rectangle({arrondi(double(L)), arrondi(double(T)), arrondi(double(L + w)), arrondi(double(T + h))});
        return;
    }
    std::optional<Police> precedente, creee;
    const bool lien = !f.strFichier.empty();
    if (lien) AFF_InstallerFontURL(surface, *m.vue, precedente, creee, f.bVisite, contexte.policeLienImpression);
    // Twice the measured width, so that the measured text is never cut.
    const RectL texte{arrondi(double(L)), arrondi(double(T)), arrondi(double(L + 2 * w)), arrondi(double(T + h))};
    if (m.impression) {
        AFF_EcrireLignes(surface, f.strLibelle, texte);
    } else if (m.metafichier) {
        AFF_EcrireLignesMetafichier(surface, f.strLibelle, texte, surfaceMesure(contexte, surface));
    } else {
        RectL r = texte;
        surface.dessinerTexte(f.strLibelle, r, retourLigne ? unsigned(DT_COUPURE_MOTS) : unsigned(DT_GAUCHE));
    }
    if (lien) AFF_LibererFontURL(surface, *m.vue, precedente, creee);
}

void dessinerFluxV(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, const FluxV& f) {
    const Modes m = modesDe(contexte);
    const std::int32_t d = tailleMarqueur(l);
    const Couleur c = couleurDocument(OUT_FluxVHorsOutils(l, f.lY1, f.lY2) ? l.lCouleurFluxV : l.lCouleurFluxVInterneOutils);
    surface.choisirPlume({StylePlume::Solide, 0, m.couleur ? c : NOIR});
    surface.ligne({f.lX1, f.lY1}, {f.lX2, f.lY2});
    surface.choisirBrosse({false, m.couleur ? (f.strCommentaire.empty() ? c : ROUGE) : NOIR});
    auto X = [](std::int32_t a, std::int32_t b) { return arrondi(double(a) + b); };
    surface.polygone({{f.lX1, f.lY1}, {X(f.lX1, d), X(f.lY1, d)}, {X(f.lX1, -d), X(f.lY1, d)}});
    surface.polygone({{f.lX2, f.lY2}, {X(f.lX2, -d), X(f.lY2, -d)}, {X(f.lX2, d), X(f.lY2, -d)}});
    surface.choisirBrosse({false, BLANC});
    dessinerRepereEtLibelle(surface, contexte, l, f, true);
}

void dessinerFluxI(Surface& surface, const ContexteDessin& contexte, const Logigramme& l, const FluxI& f) {
    const Modes m = modesDe(contexte);
    // The horizontal flow it draws; 0 is the empty flow, another number that names none has
    // nothing to draw.
    static const FluxH fluxVide;
    if (f.lNumFluxH != 0 && !l.tFluxH.contient(f.lNumFluxH)) throw Echec::indiceHorsLimites();
    const FluxH& h = f.lNumFluxH == 0 ? fluxVide : l.tFluxH[f.lNumFluxH];
    const std::int32_t n = std::min(f.lNbPoints, f.tPoints.taille());
    if (n < 1) throw Echec::indiceHorsLimites();  // a route without a point

    const Couleur c = couleurDocument(h.bDocumentAssocie ? l.lCouleurFluxHAssocie : l.lCouleurFluxH);
    surface.choisirPlume({StylePlume::Solide, 0, m.couleur ? c : NOIR});
    const std::optional<RectL> zone = zoneDe(contexte);
    for (std::int32_t k = 1; k < n; ++k)
        if (segmentVisible(f.tPoints[k], f.tPoints[k + 1], zone)) surface.ligne(f.tPoints[k], f.tPoints[k + 1]);

    // The arrow head at the last point, pointing right when the last segment runs to the right.
    const std::int32_t d = tailleMarqueur(l);
    const PointL fin = f.tPoints[n];
    const PointL avant = n >= 2 ? f.tPoints[n - 1] : PointL{0, 0};
    surface.choisirBrosse({false, m.couleur ? (h.strCommentaire.empty() ? c : ROUGE) : NOIR});
    const std::int32_t dx = avant.x < fin.x ? -d : d;
    surface.polygone({fin, {arrondi(double(fin.x) + dx), arrondi(double(fin.y) - d)},
                      {arrondi(double(fin.x) + dx), arrondi(double(fin.y) + d)}});
}

// ---- Far out: flows too small to show apart ---------------------------------------------------

// The leader, the marker and the label's box of a flow: one black line or point.
template <class Flux>
void tramerRepere(TramePixels& trame, const Logigramme& l, const Flux& f) {
    if (const std::optional<RectL> tout = empriseEtiquette(f, tailleMarqueur(l))) trame.prendre(*tout, NOIR);
}

// The pixels of an arrow head (or marker) at p.
void tramerTete(TramePixels& trame, const Logigramme& l, PointL p, Couleur c) {
    const std::int64_t d = tailleMarqueur(l);
    trame.prendre({versEntier32Borne(double(p.x - d)), versEntier32Borne(double(p.y - d)), versEntier32Borne(double(p.x + d)), versEntier32Borne(double(p.y + d))}, c);
}

void tramerFluxV(TramePixels& trame, const ContexteDessin& contexte, const Logigramme& l, const FluxV& f) {
    const Modes m = modesDe(contexte);
    const Couleur c = couleurDocument(OUT_FluxVHorsOutils(l, f.lY1, f.lY2) ? l.lCouleurFluxV : l.lCouleurFluxVInterneOutils);
    trame.prendre({f.lX1, f.lY1, f.lX2, f.lY2}, m.couleur ? c : NOIR);
    const Couleur tete = m.couleur ? (f.strCommentaire.empty() ? c : ROUGE) : NOIR;
    tramerTete(trame, l, {f.lX1, f.lY1}, tete);
    tramerTete(trame, l, {f.lX2, f.lY2}, tete);
    tramerRepere(trame, l, f);
}

void tramerFluxI(TramePixels& trame, const ContexteDessin& contexte, const Logigramme& l, const FluxI& f) {
    if (f.lNumFluxH != 0 && !l.tFluxH.contient(f.lNumFluxH)) return;  // nothing to draw
    static const FluxH fluxVide;
    const FluxH& h = f.lNumFluxH == 0 ? fluxVide : l.tFluxH[f.lNumFluxH];
    const std::int32_t n = std::min(f.lNbPoints, f.tPoints.taille());
    if (n < 1) return;
    const Modes m = modesDe(contexte);
    const Couleur c = couleurDocument(h.bDocumentAssocie ? l.lCouleurFluxHAssocie : l.lCouleurFluxH);
    for (std::int32_t k = 1; k < n; ++k) {
        const PointL p = f.tPoints[k], q = f.tPoints[k + 1];
        trame.prendre({p.x, p.y, q.x, q.y}, m.couleur ? c : NOIR);
    }
    tramerTete(trame, l, f.tPoints[n], m.couleur ? (h.strCommentaire.empty() ? c : ROUGE) : NOIR);
}

// Walks the visible elements of a list: those whose extent is too small to show apart go to the
// raster (on the screen), the others are drawn.
template <class Tramer, class Dessiner>
void parcourirFlux(const IndexCellules& index, std::int32_t n, const ContexteDessin& contexte, Surface& surface,
                   Tramer&& tramer, Dessiner&& dessiner) {
    TramePixels* trame = trameDe(contexte);
    for (std::int32_t i : elementsVisibles(index, n, contexte)) {
        if (trame && trame->sousSeuil(index.etendue(i))) {
            protegerEnSilence([&] { tramer(*trame, i); });
            continue;
        }
        dessinerElement(surface, [&] { dessiner(i); });
    }
}

}  // namespace

void AFF_DessinerFluxV(const Logigramme& l, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        parcourirFlux(
            l.indexFluxV, l.tFluxV.taille(), contexte, surface,
            [&](TramePixels& trame, std::int32_t i) { tramerFluxV(trame, contexte, l, l.tFluxV[i]); },
            [&](std::int32_t i) { dessinerFluxV(surface, contexte, l, l.tFluxV[i]); });
    });
}

void AFF_DessinerFluxHI(const Logigramme& l, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        parcourirFlux(
            l.indexFluxI, l.tFluxI.taille(), contexte, surface,
            [&](TramePixels& trame, std::int32_t i) { tramerFluxI(trame, contexte, l, l.tFluxI[i]); },
            [&](std::int32_t i) { dessinerFluxI(surface, contexte, l, l.tFluxI[i]); });
        parcourirFlux(
            l.indexFluxH, l.tFluxH.taille(), contexte, surface,
            [&](TramePixels& trame, std::int32_t i) { tramerRepere(trame, l, l.tFluxH[i]); },
            [&](std::int32_t i) { dessinerRepereEtLibelle(surface, contexte, l, l.tFluxH[i], false); });
    });
}

}  // namespace orv
