#include "diagramme/DessinDiagramme.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "diagramme/DispositionDiagramme.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"
#include "view/Outils.h"
#include "view/TramePixels.h"

namespace orv {

namespace {

// Marks comments (the process marker and the link heads) in colour mode; in black and white they
// are black.
constexpr Couleur ROUGE = rgb(255, 0, 0);

std::int32_t arrondi(double v) { return versEntier32(v); }

// Without a view in the context, a static default EtatVue is used, so the returned reference stays
// valid after the call.
const EtatVue& vueDe(const ContexteDessin& contexte) {
    static const EtatVue ecran;
    return contexte.vue ? *contexte.vue : ecran;
}

// The match on type and link is exact and case-sensitive.
bool principale(const Reference& r) { return r.strType == "LOGIGRAMME" && r.strLien == "PRINCIPAL"; }

// Orders the corners: {10, 5, 2, 8} gives {2, 5, 10, 8}.
RectL normaliser(const RectL& r) {
    return {std::min(r.gauche, r.droite), std::min(r.haut, r.bas), std::max(r.gauche, r.droite),
            std::max(r.haut, r.bas)};
}

// Pens and brushes selected for one element and put back when it is drawn.
class Crayons {
public:
    // Keeps the pen and brush that choisirPlume and choisirBrosse return. The destructor selects
    // them again (brush, then pen), so each element leaves the surface as it found it.
    explicit Crayons(Surface& s) : surface_(s), plume_(s.choisirPlume(Plume{})), brosse_(s.choisirBrosse(Brosse{})) {}
    ~Crayons() {
        surface_.choisirBrosse(brosse_);
        surface_.choisirPlume(plume_);
    }
    Crayons(const Crayons&) = delete;
    Crayons& operator=(const Crayons&) = delete;
    void plume(StylePlume style, std::int32_t largeur, Couleur c) { surface_.choisirPlume(Plume{style, largeur, c}); }
    void brosse(Couleur c) { surface_.choisirBrosse(Brosse{false, c}); }
    void brosseVide() { surface_.choisirBrosse(Brosse{true, BLANC}); }

private:
    Surface& surface_;
    Plume plume_;
    Brosse brosse_;
};

// The link font around the texts of one reference or element.
class PoliceLien {
public:
    // Installs the link font only when actif is set. The destructor releases it, so texts drawn
    // while the object lives are in the link font.
    PoliceLien(Surface& s, const EtatVue& vue, bool actif, bool visite, const std::optional<Police>& impression)
        : surface_(s), vue_(vue), actif_(actif) {
        if (actif_) AFF_InstallerFontURL(surface_, vue_, precedente_, creee_, visite, impression);
    }
    ~PoliceLien() {
        if (actif_) AFF_LibererFontURL(surface_, vue_, precedente_, creee_);
    }
    PoliceLien(const PoliceLien&) = delete;
    PoliceLien& operator=(const PoliceLien&) = delete;

private:
    Surface& surface_;
    const EtatVue& vue_;
    bool actif_;
    // Filled by AFF_InstallerFontURL and handed back to AFF_LibererFontURL.
    std::optional<Police> precedente_, creee_;
};

// Indices i in [0, n] whose position debut + i x pas lies in [bas, haut]; false when none.
bool plageIndices(double debut, double pas, std::int64_t n, double bas, double haut, std::int64_t& i0,
                  std::int64_t& i1) {
    // Example with debut=10, pas=5, n=100, bas=22 and haut=41: a=ceil(12/5)=3 and b=floor(31/5)=6,
    // which gives the lines at 25, 30, 35 and 40.
    if (n < 0) return false;
    double a, b;
    if (pas > 0) {
        a = std::ceil((bas - debut) / pas);
        b = std::floor((haut - debut) / pas);
    } else if (pas < 0) {
        // A negative step swaps the roles of the bounds. With debut=100, pas=-10, bas=55 and
        // haut=82: a=ceil(1.8)=2 and b=floor(4.5)=4, which gives 80, 70 and 60.
        a = std::ceil((haut - debut) / pas);
        b = std::floor((bas - debut) / pas);
    } else {
        // Every line at the same place: one is enough.
        if (debut < bas || debut > haut) return false;
        a = b = 0;
    }
    a = std::max(a, 0.0);
    b = std::min(b, double(n));
    // Written as !(a <= b) so that a NaN from the division also gives false.
    if (!(a <= b)) return false;
    i0 = std::int64_t(a);
    i1 = std::int64_t(b);
    return true;
}

class Dessin {
public:
    Dessin(const Diagramme& d, Surface& surface, const ContexteDessin& contexte)
        : d_(d),
          drapeaux_(contexte.drapeaux),
          g_(geometrie(d)),
          surface_(surface),
          contexte_(contexte),
          vue_(vueDe(contexte)),
          couleur_(vue_.enCouleur()),
          impression_(vue_.bImpressionEnCours),
          copie_(vue_.bExportationEnCours),
          metafichier_(vue_.bCopieEnCours && !vue_.bImpressionEnCours),
          ecran_(!vue_.bImpressionEnCours && !vue_.bExportationEnCours),
          trame_(ecran_ ? contexte.trame : nullptr),
          hL_(d.lHauteurLibelle),
          cote_(coteCommentaire(d)) {
        // Without a visible zone, zone_ stays empty and every element is drawn.
        if (contexte.zoneVisible) zone_ = normaliser(*contexte.zoneVisible);
        // Texts measured on the window's drawing area are measured in the font being drawn.
        if (metafichier_ && contexte.surfaceMesure && contexte.surfaceMesure != &surface) {
            // The state of the measuring surface is saved for as long as this Dessin lives.
            etatMesure_.emplace(*contexte.surfaceMesure);
            contexte.surfaceMesure->choisirPolice(surface.police());
        }
        // The height of "T" serves as the line height for fallback sizes. It is 0 when measuring
        // fails.
        cy1_ = protegerEnSilence(std::int32_t(0), [&] { return mesure().mesurerTexte("T").cy; });
    }

    // The elements of a list to draw: those the index finds in the visible rectangle, or all.
    template <class F>
    void pourChaque(const IndexCellules& index, std::int32_t nombre, F&& dessiner) {
        // Each element is drawn under its own protection, so a failure on one skips only that one.
        auto un = [&](std::int32_t i) { protegerEnSilence([&] { dessiner(i); }); };
        // The index is trusted only when its size equals the list's count; otherwise all elements
        // from 1 to nombre are drawn. trouves_ is reused between calls.
        if (zone_ && index.taille() == nombre) {
            index.chercher(*zone_, trouves_);
            for (std::int32_t i : trouves_) un(i);
        } else {
            for (std::int32_t i = 1; i <= nombre; ++i) un(i);
        }
    }

    // ---- Grid -------------------------------------------------------------------------------------

    void grille() {
        if (!drapeaux_.bPresenceGrille) return;
        // The grid is drawn in the button face colour on a white background, and in white
        // otherwise.
        const Couleur c = contexte_.valeurs().glCouleurFond == BLANC ? contexte_.valeurs().glCouleurFaceBouton : BLANC;
        Crayons outils(surface_);
        outils.plume(StylePlume::Solide, 0, c);
        outils.brosse(c);
        const double yT = g_.yT(), xL = g_.xL();
        const double xFin = xL + g_.nC * g_.cW, yFin = yT + g_.nL * g_.rH;
        // Without a visible zone, the grid's own extent plus 2 units on each side is used.
        const RectL z = zone_ ? *zone_
                              : normaliser({arrondi(std::min(xL, xFin)) - 2, arrondi(std::min(yT, yFin)) - 2,
                                            arrondi(std::max(xL, xFin)) + 2, arrondi(std::max(yT, yFin)) + 2});
        // The zone's size in pixels decides whether the lines are denser than the pixels.
        const PointL p0 = surface_.versPhysique({z.gauche, z.haut}), p1 = surface_.versPhysique({z.droite, z.bas});
        // The horizontal lines sit at yT + i x rH for rows 0 to lNbLignes and run from xL to xFin;
        // the vertical lines are drawn the same way on the next line.
        lignesGrille(false, yT, g_.rH, d_.lNbLignes, xL, xFin, z, std::abs(double(p1.y) - p0.y));
        lignesGrille(true, xL, g_.cW, d_.lNbColonnes, yT, yFin, z, std::abs(double(p1.x) - p0.x));
    }

    // The lines of one direction: at debut + i x pas (i = 0 to n), each from a to b across.
    void lignesGrille(bool verticales, double debut, double pas, std::int64_t n, double a, double b, const RectL& z,
                      double pixels) {
        const double bas = verticales ? z.gauche : z.haut, haut = verticales ? z.droite : z.bas;
        std::int64_t i0 = 0, i1 = 0;
        if (!plageIndices(debut, pas, n, bas, haut, i0, i1)) return;
        // Across, only the visible part (its ends outside the rectangle do not show).
        const double travLo = verticales ? z.haut : z.gauche, travHi = verticales ? z.bas : z.droite;
        const double lo = std::min(a, b), hi = std::max(a, b);
        // Nothing is drawn when the span across lies wholly outside the zone.
        if (hi < travLo || lo > travHi) return;
        // The lines are clipped to the zone with 2 units of margin, so their ends stay out of
        // sight.
        const std::int32_t e0 = arrondi(std::max(lo, travLo - 2.0)), e1 = arrondi(std::min(hi, travHi + 2.0));
        // Example: 1000 lines over 300 pixels is more than 2 x 300 + 8 = 608, so one rectangle
        // filled with the line colour replaces them.
        if (double(i1 - i0) > 2.0 * pixels + 8.0) {
            // More lines than pixels: together they cover the whole band.
            const std::int32_t q0 = arrondi(debut + double(i0) * pas), q1 = arrondi(debut + double(i1) * pas);
            surface_.rectangle(verticales ? normaliser({q0, e0, q1, e1}) : normaliser({e0, q0, e1, q1}));
            return;
        }
        for (std::int64_t i = i0; i <= i1; ++i) {
            const std::int32_t q = arrondi(debut + double(i) * pas);
            if (verticales)
                surface_.ligne({q, e0}, {q, e1});
            else
                surface_.ligne({e0, q}, {e1, q});
        }
    }

    // ---- Phases ------------------------------------------------------------------------------------

    void phase(const Phase& p) {
        const std::vector<PointL> hexagone = hexagonePhase(d_, p);
        // When the raster takes in the whole hexagon, the phase is done and its label is not
        // drawn.
        if (trame_ && trame_->absorberPolygone(hexagone, couleur_ ? couleurDocument(p.lCouleurContour) : NOIR)) return;
        {
            Crayons outils(surface_);
            outils.plume(StylePlume::Solide, 0, couleur_ ? couleurDocument(p.lCouleurContour) : NOIR);
            outils.brosse(couleur_ ? couleurDocument(p.lCouleurFond) : BLANC);
            surface_.polygone(hexagone);
        }
        // In the overview on the screen, labels are left out.
        if (vue_.bVue && ecran_) return;
        const RectL boite = boiteTextePhase(d_, p);
        ecrireLibelleCentre(p.strLibelle, boite, hL_, cy1_);
    }

    // A label word-wrapped and centred in its box, vertically centred; too tall for `limite`, it
    // takes `repli` and, printing or copying, is shortened at a blank.
    void ecrireLibelleCentre(const std::string& libelleEntier, const RectL& boite, double limite, std::int32_t repli) {
        Surface& mes = mesure();
        std::string libelle = debutAffichable(mes, libelleEntier, boite, limite);
        RectL calcul = boite;
        // Measures the label's height on a copy of the box without drawing it.
        std::int32_t h = mes.dessinerTexte(libelle, calcul, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
        // A label taller than the limit is centred as if repli tall. When printing or copying, it
        // is also shortened so that it fits.
        if (h > limite) {
            h = repli;
            if (impression_ || copie_) libelle = raccourcirLibelle(mes, libelle, boite, limite, &h);
        }
        RectL r = boite;
        // Example: a box from 100 to 160 with h=20 gives r.haut = 100 + 30 - 10 = 120 and r.bas =
        // 141.
        r.haut = arrondi(boite.haut + (double(boite.bas) - boite.haut) / 2.0 - h / 2.0);
        r.bas = arrondi(double(r.haut) + h + 1);
        // When recording a metafile, text is placed with the window's measuring surface, so line
        // breaks match the screen.
        if (metafichier_)
            AFF_EcrireTexteCentre(surface_, libelle, r, mes, vue_);
        else
            surface_.dessinerTexte(libelle, r, DT_COUPURE_MOTS | DT_CENTRE);
    }

    // ---- Processes -------------------------------------------------------------------------------

    void processus(Processus& p) {
        const RectL b = boiteProcessus(g_, p);
        const std::int32_t m = cote_;
        // The comment marker is a square of side cote_ in the box's top-right corner.
        const RectL marqueur{b.droite - m, b.haut, b.droite, b.haut + m};
        // The double frame is drawn only for a LOGIGA process with at least one reference, and
        // only when the setting asks for it.
        const bool doubleCadre = p.bLOGIGA && contexte_.valeurs().gbPresenceDoubleCadre && p.nNbReferences >= 1;
        // The raster takes the box widened by the 4-unit offset of the double frame, if there is
        // one.
        if (trame_ && trame_->absorber(doubleCadre ? RectL{b.gauche, b.haut, b.droite + 4, b.bas + 4} : b,
                                       couleur_ ? couleurDocument(p.lCouleurContour) : NOIR)) {
            // Too small for its label to show; the comment marker, when there is one, on top.
            if (!p.strCommentaire.empty()) trame_->absorber(marqueur, couleur_ ? ROUGE : NOIR);
            return;
        }
        {
            Crayons outils(surface_);
            outils.plume(StylePlume::Solide, 0, couleur_ ? couleurDocument(p.lCouleurContour) : NOIR);
            outils.brosse(couleur_ ? couleurDocument(p.lCouleurFond) : BLANC);
            if (p.bMISA || p.bLOGIGA) {
                if (doubleCadre)
                    surface_.rectangle({b.gauche + 4, b.haut + 4, b.droite + 4, b.bas + 4});
                surface_.rectangle(b);
            } else {
                // Processes that are neither MISA nor LOGIGA are octagons with cut corners.
                surface_.polygone(octogone(b, coupeCoin(d_)));
            }
        }
        // The marker is drawn after the box, so it is on top.
        if (!p.strCommentaire.empty()) {
            const Couleur c = couleur_ ? ROUGE : NOIR;
            Crayons outils(surface_);
            outils.plume(StylePlume::Solide, 0, c);
            outils.brosse(c);
            surface_.rectangle(marqueur);
        }
        if (vue_.bVue && ecran_) return;

        // The label, in the link font when a reference has a target.
        {
            const bool lien = OUT_CompterURLFichier(p.nNbReferences, p.tReferences) > 0;
            bool visite = false;
            if (lien && ecran_) {
                // The "all visited" result is kept on the process: once true, it is not computed
                // again. This only happens on the screen.
                if (!p.bToutVisite) p.bToutVisite = OUT_ToutVisite(p.nNbReferences, p.tReferences);
                visite = p.bToutVisite;
            }
            PoliceLien police(surface_, vue_, lien, visite, contexte_.policeLienImpression);
            // The label box is inset by 1 unit on each side.
            const RectL boite{b.gauche + 1, b.haut, b.droite - 1, b.bas};
            // The limit is the box height Hp. The fallback height is lNbLignesProcessus lines of
            // cy1_: 3 x 14 gives 42.
            ecrireLibelleCentre(p.strLibelle, boite, g_.Hp, arrondi(double(d_.lNbLignesProcessus) * cy1_));
        }

        const std::string debut = debutAnnotation(p, drapeaux_);
        // In a metafile copy, the annotations are written as plain texts by annotationsCopie.
        if (metafichier_ && drapeaux_.bPresenceLiens) {
            annotationsCopie(p, debut);
            return;
        }
        // The annotations start Hp/2 + 3 units below lY.
        const std::int32_t y = arrondi(p.lY + g_.Hp / 2.0 + 3.0);
        if (!debut.empty()) surface_.ecrireTexte({p.lX, y}, debut);
        if (drapeaux_.bPresenceLiens) annotations(p, debut, y);
    }

    // The main references under the box, on the screen and when printing.
    void annotations(const Processus& p, const std::string& debut, std::int32_t y) {
        // Bounded by both the declared count and the stored count.
        const std::int32_t n = std::min(p.nNbReferences, p.tReferences.taille());
        std::int32_t premiere = 0, nbPrincipales = 0;
        for (std::int32_t i = 1; i <= n; ++i)
            if (principale(p.tReferences[i])) {
                if (premiere == 0) premiere = i;
                ++nbPrincipales;
            }
        // No main reference: nothing to write (the first index is then "none").
        if (premiere == 0) return;
        // The references start after the coordinate prefix.
        const std::int32_t gauche = arrondi(double(p.lX) + OUT_LargeurTexte(surface_, debut));
        double haut = y;

        // One text at x on the current line, in the link font when the reference has a target;
        // returns its width.
        auto ecrire = [&](const std::string& texte, double x, const Reference* r) {
            PoliceLien police(surface_, vue_, r && !r->strFichier.empty(), r && r->bDejaVisite,
                              contexte_.policeLienImpression);
            const std::int32_t largeur = OUT_LargeurTexte(surface_, texte);
            // Left-aligned on one line (a box as wide as the text, with room for rounding).
            RectL boite{arrondi(x), arrondi(haut), arrondi(x + largeur + hL_), arrondi(haut + hL_)};
            surface_.dessinerTexte(texte, boite, DT_GAUCHE);
            return largeur;
        };

        // The references flag overrides both label modes.
        const bool libelles = drapeaux_.bPresenceLibelles && !drapeaux_.bPresenceReferences;
        const bool referencesLibelles = drapeaux_.bPresenceReferencesLibelles && !drapeaux_.bPresenceReferences;
        if (libelles || referencesLibelles) {
            for (std::int32_t i = premiere; i <= n; ++i) {
                const Reference& r = p.tReferences[i];
                if (principale(r)) {
                    if (libelles) {
                        ecrire(r.strLibelle, gauche, &r);
                    } else {
                        // One link font covers the code and the label; the inner calls pass
                        // nullptr so they do not install their own.
                        PoliceLien police(surface_, vue_, !r.strFichier.empty(), r.bDejaVisite,
                                          contexte_.policeLienImpression);
                        const std::int32_t l = ecrire(r.strReference + " - ", gauche, nullptr);
                        ecrire(r.strLibelle, double(gauche) + l, nullptr);
                    }
                }
                // haut moves down one line for every index from the first main reference on.
                haut += hL_;
            }
            return;
        }
        // References: one line, separated by commas.
        double x = gauche;
        std::int32_t ecrites = 0;
        for (std::int32_t i = premiere; i <= n; ++i) {
            const Reference& r = p.tReferences[i];
            if (!principale(r) || r.strReference.empty()) continue;
            x += ecrire(r.strReference, x, &r);
            ++ecrites;
            if (ecrites != nbPrincipales) x += ecrire(",", x, nullptr);
        }
    }

    // The annotations of the copy: plain texts, one line per main reference in the label modes.
    void annotationsCopie(const Processus& p, std::string texte) {
        const std::int32_t n = std::min(p.nNbReferences, p.tReferences.taille());
        // The references mode applies when its flag is set or when neither label mode is chosen.
        const bool references = drapeaux_.bPresenceReferences ||
                                (!drapeaux_.bPresenceLibelles && !drapeaux_.bPresenceReferencesLibelles);
        const bool libelles = !references && drapeaux_.bPresenceLibelles;
        const double demiHp = g_.Hp / 2.0;
        double y = p.lY;
        double x = p.lX;
        // Further lines start after the coordinate label.
        const double suite = double(p.lX) + OUT_LargeurTexte(mesure(), texte);
        bool ecrit = false;
        for (std::int32_t i = 1; i <= n; ++i) {
            const Reference& r = p.tReferences[i];
            if (!principale(r)) continue;
            if (references) {
                // The codes pile up as "A,B,", and finAnnotationReferences removes the last comma.
                if (!r.strReference.empty()) texte += r.strReference + ",";
                continue;
            }
            if (libelles)
                texte += r.strLibelle.empty() ? std::string(" - ") : r.strLibelle;
            else
                texte += r.strReference.empty() ? " - " + r.strLibelle : r.strReference + " - " + r.strLibelle;
            // "; " is left out only after the reference at index n, the last one overall.
            if (i != n) texte += "; ";
            // The first line begins with the coordinate prefix at p.lX; each next line starts at
            // suite.
            surface_.ecrireTexte({arrondi(x), arrondi(y + demiHp)}, texte);
            ecrit = true;
            texte.clear();
            y += hL_;
            x = suite;
        }
        if (references) {
            surface_.ecrireTexte({p.lX, arrondi(p.lY + demiHp)}, finAnnotationReferences(std::move(texte)));
        } else if (!ecrit && !texte.empty()) {
            // Without a main reference the coordinate label is still written.
            surface_.ecrireTexte({p.lX, arrondi(p.lY + demiHp)}, texte);
        }
    }

    // ---- Links -------------------------------------------------------------------------------------

    void lienI(const LienI& l) {
        const Couleur couleurLien = couleur_ ? couleurDocument(d_.lCouleurLienH) : NOIR;
        // A negative lNbPoints counts as no points.
        const std::size_t n = std::min<std::size_t>(l.tPoints.size(), std::size_t(std::max(0, l.lNbPoints)));
        // A route too thin to show apart is one line of the raster.
        const bool routeTramee =
            trame_ && n >= 2 && trame_->absorberTrait(std::span<const PointL>(l.tPoints.data(), n), 3, couleurLien);
        // Otherwise the segments too small to show apart go to the raster; the pen is chosen for
        // the others.
        std::optional<Crayons> trait;
        // Segments outside the zone or taken by the raster are skipped. The pen is chosen only
        // when a segment is actually drawn.
        for (std::size_t i = 1; i < n && !routeTramee; ++i) {
            if (!segmentVisible(l.tPoints[i - 1], l.tPoints[i]) ||
                (trame_ && trame_->absorberSegment(l.tPoints[i - 1], l.tPoints[i], 3, couleurLien)))
                continue;
            if (!trait) {
                trait.emplace(surface_);
                trait->plume(StylePlume::Solide, 3, couleurLien);
            }
            surface_.ligne(l.tPoints[i - 1], l.tPoints[i]);
        }
        // Puts back the pen before the head is drawn.
        trait.reset();
        // A route of fewer than two points, or for an H link that does not exist, has no head.
        if (n < 2 || !d_.tLiensH.contient(l.nNumLienH) || l.nNumLienH > d_.nNbLiensH) return;
        const PointL L = l.tPoints[n - 1], P = l.tPoints[n - 2];
        const bool commentaire = !d_.tLiensH[l.nNumLienH].strCommentaire.empty();
        // The head is red when its H link has a comment.
        const Couleur c = couleur_ ? (commentaire ? ROUGE : couleurLien) : NOIR;
        const std::int32_t t = tailleMarqueur(d_);
        // The head's base lies on the side of the previous point. With t=5, L=(100,50) and
        // P=(80,50), the points are (100,50), (95,45) and (95,55).
        const std::int32_t dx = P.x < L.x ? -t : t;
        const PointL tete[] = {L, {L.x + dx, L.y - t}, {L.x + dx, L.y + t}};
        if (trame_ && trame_->absorberPolygone(tete, c)) return;
        Crayons outils(surface_);
        outils.plume(StylePlume::Solide, 1, c);
        outils.brosse(c);
        surface_.polygone({std::begin(tete), std::end(tete)});
    }

    // Leader, marker and label of an H link or a V link; `marqueur` is the marker's size.
    void etiquette(const LienEtiquete& l, std::int32_t marqueur, bool coupureMots) {
        if (trame_) {
            // Too small to show apart, the leader, the marker and the label's box are one black
            // line or point.
            const std::optional<RectL> tout = empriseEtiquette(l, marqueur);
            // Only reached with a raster. An empty extent means nothing is drawn at all.
            if (!tout) return;  // nothing to draw
            if (trame_->absorber(*tout, NOIR)) return;
        }
        const RectL boite = boiteLibelleLien(l);
        const PointL ancre{l.lXPoint, l.lYPoint};
        Crayons outils(surface_);
        outils.plume(StylePlume::Solide, 1, NOIR);
        // The leader is drawn only when there is a label and the anchor lies outside its box.
        if (l.lLargeurTexte != 0 &&
            (ancre.x < boite.gauche || ancre.x > boite.droite || ancre.y < boite.haut || ancre.y > boite.bas)) {
            const PointL depart = departAmorce(l);
            if (!(trame_ && trame_->absorberSegment(depart, ancre, 1, NOIR))) surface_.ligne(depart, ancre);
        }
        const std::int32_t m = marqueur;
        // A condition shows a white diamond with half-diagonal m. Otherwise a labelled link shows
        // a circle, shrunk by 1 unit for markers above 4, or of fixed radius 3 for smaller ones.
        if (l.bCondition) {
            const std::vector<PointL> losange{{ancre.x - m, ancre.y}, {ancre.x, ancre.y - m}, {ancre.x + m, ancre.y}, {ancre.x, ancre.y + m}};
            if (!(trame_ && trame_->absorberPolygone(losange, NOIR))) {
                outils.brosse(BLANC);
                surface_.polygone(losange);
            }
        } else if (!l.strLibelle.empty()) {
            const RectL rond = m > 4 ? RectL{ancre.x - m + 1, ancre.y - m + 1, ancre.x + m - 1, ancre.y + m - 1}
                                     : RectL{ancre.x - 3, ancre.y - 3, ancre.x + 3, ancre.y + 3};
            if (!(trame_ && trame_->absorber(rond, NOIR))) {
                outils.brosse(couleur_ ? contexte_.valeurs().glCouleurFaceBouton : BLANC);
                surface_.ellipse(rond);
            }
        }
        if (l.lLargeurTexte == 0) return;
        // In the overview on the screen, only the outline of the label box is drawn.
        if (vue_.bVue && ecran_) {
            if (trame_ && trame_->absorber(boite, NOIR)) return;
            outils.brosseVide();
            surface_.rectangle(boite);
            return;
        }
        // A label smaller than a pixel cannot be read.
        if (trame_ && trame_->sousSeuil(boite)) return;
        PoliceLien police(surface_, vue_, !l.URLLien.strFichier.empty(), l.URLLien.bDejaVisite,
                          contexte_.policeLienImpression);
        // The text box is twice the text's width wide and one text height tall.
        RectL texte{l.lXLibelle, l.lYLibelle, arrondi(double(l.lXLibelle) + 2.0 * l.lLargeurTexte),
                    arrondi(double(l.lYLibelle) + l.lHauteurTexte)};
        // Print, metafile and screen each use their own writer. Only the screen writer uses
        // coupureMots.
        if (impression_)
            AFF_EcrireLignes(surface_, l.strLibelle, texte);
        else if (metafichier_)
            AFF_EcrireLignesMetafichier(surface_, l.strLibelle, texte, mesure());
        else
            surface_.dessinerTexte(l.strLibelle, texte, coupureMots ? DT_COUPURE_MOTS : DT_GAUCHE);
    }

    void lienV(const LienV& l) {
        const std::int32_t t = tailleMarqueur(d_);
        const Couleur couleurLien = couleur_ ? couleurDocument(d_.lCouleurLienV) : NOIR;
        {
            Crayons outils(surface_);
            // The V link is a 3-unit line. The heads use a 1-unit pen, in red when the link has a
            // comment.
            outils.plume(StylePlume::Solide, 3, couleurLien);
            if (!(trame_ && trame_->absorberSegment({l.lX1, l.lY1}, {l.lX2, l.lY2}, 3, couleurLien)))
                surface_.ligne({l.lX1, l.lY1}, {l.lX2, l.lY2});
        }
        {
            const Couleur c = couleur_ ? (l.strCommentaire.empty() ? couleurLien : ROUGE) : NOIR;
            Crayons outils(surface_);
            outils.plume(StylePlume::Solide, 1, c);
            outils.brosse(c);
            // The head at the first end has its tip on that end and its base t below. The head at
            // the second end has its base t above.
            for (const std::vector<PointL>& tete :
                 {std::vector<PointL>{{l.lX1, l.lY1}, {l.lX1 + t, l.lY1 + t}, {l.lX1 - t, l.lY1 + t}},
                  std::vector<PointL>{{l.lX2, l.lY2}, {l.lX2 - t, l.lY2 - t}, {l.lX2 + t, l.lY2 - t}}})
                if (!(trame_ && trame_->absorberPolygone(tete, c))) surface_.polygone(tete);
        }
        // The label is word-wrapped only on the screen.
        etiquette(l, t, ecran_);
    }

private:
    // The surface on which texts are measured: the window's drawing area when recording.
    Surface& mesure() const {
        // Texts are measured on the window's drawing area only while recording a metafile with a
        // measuring surface.
        return (metafichier_ && contexte_.surfaceMesure) ? *contexte_.surfaceMesure : surface_;
    }

    // Compares the segment's bounding box with the zone plus 4 units of margin. A segment is
    // dropped only when it lies wholly beyond one side.
    bool segmentVisible(PointL p, PointL q) const {
        if (!zone_) return true;
        const RectL& z = *zone_;
        const std::int32_t marge = 4;
        return !(std::max(p.x, q.x) < z.gauche - marge || std::min(p.x, q.x) > z.droite + marge ||
                 std::max(p.y, q.y) < z.haut - marge || std::min(p.y, q.y) > z.bas + marge);
    }

    const Diagramme& d_;
    const DrapeauxAffichage& drapeaux_;
    const Geometrie g_;
    Surface& surface_;
    const ContexteDessin& contexte_;
    const EtatVue& vue_;
    const bool couleur_;
    const bool impression_;
    const bool copie_;
    const bool metafichier_;
    const bool ecran_;
    TramePixels* const trame_;  // on the screen, the parts smaller than a pixel
    const std::int32_t hL_;
    const std::int32_t cote_;  // the side of a comment marker
    std::int32_t cy1_ = 0;
    std::optional<RectL> zone_;
    std::optional<EtatSauve> etatMesure_;
    std::vector<std::int32_t> trouves_;
};

}  // namespace

std::string debutAnnotation(const Processus& p, const DrapeauxAffichage& drapeaux) {
    // Empty when coordinates are not shown. Without links shown, the prefix is just the
    // coordinates.
    if (!drapeaux.bPresenceCoordonnees) return {};
    std::string t = p.strCoordonnees;
    if (!drapeaux.bPresenceLiens) return t;
    bool principaleTrouvee = false, principaleSansTexte = false;
    for (const Reference& r : p.tReferences)
        if (principale(r)) {
            principaleTrouvee = true;
            principaleSansTexte = principaleSansTexte || r.strReference.empty();
        }
    const bool optionLibelle = drapeaux.bChoixLibelles && drapeaux.bPresenceLibelles;
    // " - " follows the coordinates when there is a main reference, and either every main
    // reference has a code or the label option is on.
    if (principaleTrouvee && (!principaleSansTexte || optionLibelle)) t += " - ";
    return t;
}

// "12 - A,B," becomes "12 - A,B" and "12 - " becomes "12". Otherwise the text is returned as it
// is.
std::string finAnnotationReferences(std::string texte) {
    if (!texte.empty() && texte.back() == ',')
        texte.pop_back();
    else if (texte.size() >= 3 && texte.compare(texte.size() - 3, 3, " - ") == 0)
        texte.erase(texte.size() - 3);
    return texte;
}

void AFF_DessinerGrilleDiagramme(const Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] { Dessin(d, surface, contexte).grille(); });
}

void AFF_DessinerPhases(const Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        Dessin dessin(d, surface, contexte);
        dessin.pourChaque(d.indexPhases, d.tPhases.taille(), [&](std::int32_t i) { dessin.phase(d.tPhases[i]); });
    });
}

void AFF_DessinerProcessus(Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        Dessin dessin(d, surface, contexte);
        dessin.pourChaque(d.indexProcessus, d.tProcessus.taille(),
                          [&](std::int32_t i) { dessin.processus(d.tProcessus[i]); });
    });
}

void AFF_DessinerLiensHI(const Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        Dessin dessin(d, surface, contexte);
        dessin.pourChaque(d.indexLiensI, d.tLiensI.taille(), [&](std::int32_t i) { dessin.lienI(d.tLiensI[i]); });
        // H link labels use the marker size and are never word-wrapped.
        const std::int32_t t = tailleMarqueur(d);
        dessin.pourChaque(d.indexLiensH, d.tLiensH.taille(),
                          [&](std::int32_t i) { dessin.etiquette(d.tLiensH[i], t, false); });
    });
}

void AFF_DessinerLiensV(const Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        Dessin dessin(d, surface, contexte);
        dessin.pourChaque(d.indexLiensV, d.tLiensV.taille(), [&](std::int32_t i) { dessin.lienV(d.tLiensV[i]); });
    });
}

// The rectangle is drawn under the view's own mapping with a dotted blue pen; EtatSauve restores
// the surface's state.
void AFF_DessinerRectangleVue(const Diagramme& d, const EtatVue& vue, Surface& surface) {
    if (!vue.bVue) return;
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        appliquerMapping(surface, mappingVueDiagramme(d, vue));
        surface.choisirPlume(Plume{StylePlume::Pointille, 0, rgb(0, 0, 255)});
        surface.choisirBrosse(Brosse{true, BLANC});
        surface.rectangle({vue.lGaucheVue, vue.lHautVue, vue.lDroiteVue, vue.lBasVue});
    });
}

// The layer order sets the stacking: V links at the bottom, processes on top.
void dessinerElementsDiagramme(Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    // Each layer's pixels of a far-out paint lie over the layer and under the next ones.
    auto couche = [&](auto&& dessiner) {
        dessiner();
        if (contexte.trame) contexte.trame->finCouche(surface);
    };
    couche([&] { AFF_DessinerLiensV(d, surface, contexte); });
    couche([&] { AFF_DessinerLiensHI(d, surface, contexte); });
    couche([&] { AFF_DessinerPhases(d, surface, contexte); });
    couche([&] { AFF_DessinerProcessus(d, surface, contexte); });
}

// Draws no grid. The view rectangle is drawn only when the context has a view.
bool DessinerDiagramme(Diagramme& d, Surface& surface, const ContexteDessin& contexte) {
    dessinerElementsDiagramme(d, surface, contexte);
    if (contexte.vue) AFF_DessinerRectangleVue(d, *contexte.vue, surface);
    return true;
}

void peindreDiagramme(Diagramme& d, const EtatVue& vue, const EtatVue& vueRectangle, Surface& surface,
                      const ContexteDessin& base, const RectL& zonePixels) {
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        appliquerMapping(surface, mappingDiagramme(d, vue));
        surface.definirFondTransparent(true);
        surface.choisirPolice(policeFenetre());
        surface.choisirCouleurTexte(NOIR);

        ContexteDessin contexte = base;
        contexte.vue = &vue;
        // The visible zone is set only when the pixel rectangle is not empty; otherwise the zone
        // from base is kept.
        if (zonePixels.droite > zonePixels.gauche && zonePixels.bas > zonePixels.haut) {
            // The pixels to cover, two more on each side, in logical units.
            const PointL p1 = surface.versLogique({zonePixels.gauche - 2, zonePixels.haut - 2});
            const PointL p2 = surface.versLogique({zonePixels.droite + 2, zonePixels.bas + 2});
            contexte.zoneVisible = normaliser({p1.x, p1.y, p2.x, p2.y});
        }
        // On the screen, the parts smaller than a pixel are put in a raster.
        std::optional<TramePixels> trame;
        // The raster is built only on the screen, from the same mapping and pixel zone.
        if (!vue.bImpressionEnCours && !vue.bExportationEnCours) {
            trame.emplace(mappingDiagramme(d, vue), zonePixels);
            contexte.trame = &*trame;
        }
        AFF_DessinerGrilleDiagramme(d, surface, contexte);
        dessinerElementsDiagramme(d, surface, contexte);
        // The raster is emptied after every layer and before the view rectangle, so the rectangle
        // lies on top.
        if (trame) trame->vider(surface);
        // vueRectangle can differ from vue, as during a drag in the overview.
        AFF_DessinerRectangleVue(d, vueRectangle, surface);
    });
}

}  // namespace orv
