// The actors column: one box per named actor, level with its lane, with its comment marker, the
// pane's part of its lane frame and its name; the column's background and separator on a page or
// a picture; and what lies under a point of the pane.
//
// On the screen outside the overview the pane's x axis is zoomed like the chart's; horizontal
// positions are divided by the zoom ratio z so that the boxes always span 5 % to 95 % of the
// column (less 3 pixels). In the overview, when printing and when copying, z is 1.

#include <cmath>
#include <string>

#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/OutilsDessin.h"
#include "view/Outils.h"

namespace orv {

using namespace dessin;

namespace {

// The ratio z by which the pane divides horizontal positions. It is the chart's zoom ratio only on
// the screen outside the overview. Printing, exporting or the overview give 1, so the boxes keep
// the column's own width there.
double rapportColonne(const EtatVue& vue) {
    const bool ecran = !vue.bImpressionEnCours && !vue.bExportationEnCours;
    return (ecran && !vue.bVue) ? rapportZoomLogigramme(vue) : 1.0;
}

// An actor box in logical units, measured from the column's left edge; callers add gauche to the
// horizontal sides.
struct BoiteActeur {
    std::int32_t gauche, haut, droite, bas;
};

// Row r is centred at (r − 1) × lHauteurLigne, so row 1 sits at y 0. The box is lHauteurActeur
// tall around that centre and runs from W/20 to 19W/20 − 3, both divided by z. Example with W 200,
// z 1, lHauteurLigne 100, lHauteurActeur 60 and row 3: left 10, right 187, top 170, bottom 230.
BoiteActeur boiteActeur(const Logigramme& l, std::int32_t r, double W, double z) {
    const double yCentre = (r - 1.0) * l.lHauteurLigne;
    return {arrondi(W / 20.0 / z), arrondi(-l.lHauteurActeur / 2.0 + yCentre), arrondi((W * 19.0 / 20.0 - 3.0) / z),
            arrondi(l.lHauteurActeur / 2.0 + yCentre)};
}

// A filled square with sides of lHauteurLibelle / 3, at the top right of the box: red in colour
// mode, black otherwise. The pen and brush in use before it are put back afterwards.
void marqueurActeur(Surface& surface, const Modes& m, const Logigramme& l, const BoiteActeur& b, double W, double z,
                    std::int32_t gauche) {
    const std::int32_t cote = arrondi(l.lHauteurLibelle / 3.0);
    const Couleur c = m.couleur ? ROUGE : NOIR;
    const Plume plume = surface.choisirPlume({StylePlume::Solide, 0, c});
    const Brosse brosse = surface.choisirBrosse({false, c});
    // The right side reuses b.droite, which is already divided by z, and the left side subtracts
    // the side before dividing. The marker is therefore cote / z wide on the zoomed axis, flush
    // with the box's right edge, and cote tall.
    surface.rectangle({arrondi(gauche + (W * 19.0 / 20.0 - 3.0 - cote) / z), b.haut, arrondi(double(gauche) + b.droite),
                       arrondi(double(b.haut) + cote)});
    surface.choisirBrosse(brosse);
    surface.choisirPlume(plume);
}

void dessinerBoite(Surface& surface, const Modes& m, const Logigramme& l, std::int32_t r, double W, double z,
                   std::int32_t gauche) {
    const Acteur& a = l.tActeurs[r];
    const BoiteActeur b = boiteActeur(l, r, W, z);
    // A tool actor gets a rounded box. Its marker is drawn before the box, so that only the corner
    // left free by the rounding shows it. Other actors get theirs after the box, on top of it.
    const bool outils = a.lType == ACTEUR_OUTILS;
    if (!a.strCommentaire.empty() && outils) marqueurActeur(surface, m, l, b, W, z, gauche);
    if (a.bEncadre) {
        const Plume plume =
            surface.choisirPlume({StylePlume::Solide, 2, m.couleur ? couleurDocument(a.lCouleurEncadre) : NOIR});
        // The lane frame's two lines run across the whole width W of the pane, undivided by z,
        // with a 2-unit pen.
        const double H = l.lHauteurLigne;
        const std::int32_t x1 = arrondi(double(gauche) + W);
        // The lane's edges lie half a row above and below its centre. Example: H 100, r 2 gives 50
        // and 150.
        const std::int32_t yHaut = arrondi((r - 1.0) * H - H / 2.0), yBas = arrondi(double(r) * H - H / 2.0);
        surface.ligne({gauche, yHaut}, {x1, yHaut});
        surface.ligne({gauche, yBas}, {x1, yBas});
        surface.choisirPlume(plume);
    }
    // In colour mode the document's outline and fill colours are used; otherwise black on white.
    const Plume plume = surface.choisirPlume({StylePlume::Solide, 0, m.couleur ? couleurDocument(a.lCouleurContour) : NOIR});
    const Brosse brosse = surface.choisirBrosse({false, m.couleur ? couleurDocument(a.lCouleurFond) : BLANC});
    const RectL boite{arrondi(double(gauche) + b.gauche), b.haut, arrondi(double(gauche) + b.droite), b.bas};
    if (outils) {
        const std::int32_t coin = arrondi(l.lHauteurTache / 2.0);
        surface.rectangleArrondi(boite, coin, coin);
    } else {
        surface.rectangle(boite);
    }
    surface.choisirBrosse(brosse);
    surface.choisirPlume(plume);
    if (!a.strCommentaire.empty() && !outils) marqueurActeur(surface, m, l, b, W, z, gauche);
}

// The name is fitted to a box inset from the actor box: 1 unit on the left and 4 on the right,
// before the division by z. Its height is then measured with DT_CALCULER, and the text box is
// centred vertically on the actor box.
void ecrireNom(Surface& surface, const ContexteDessin& contexte, Logigramme& l, std::int32_t r, double W, double z,
               std::int32_t gauche, std::int32_t cy) {
    const Modes m = modesDe(contexte);
    Acteur& a = l.tActeurs[r];
    Surface& mesure = surfaceMesure(contexte, surface);
    const BoiteActeur b = boiteActeur(l, r, W, z);
    RectL boite{arrondi(gauche + (W / 20.0 + 1.0) / z), b.haut, arrondi(gauche + (W * 19.0 / 20.0 - 4.0) / z), b.bas};
    std::string texte = debutAffichable(mesure, a.strLibelle, boite, l.lHauteurActeur);
    RectL calcul = boite;
    std::int32_t h = mesure.dessinerTexte(texte, calcul, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
    // A name as tall as the box or taller is cut to whole lines with one to spare: cy ×
    // (round(lHauteurActeur / cy) − 1). Example: lHauteurActeur 60 and cy 14 give round(4.29) = 4,
    // so h = 3 × 14 = 42. The cy > 0 test keeps the division away from zero.
    if (h >= l.lHauteurActeur && cy > 0) {
        h = arrondi(double(cy) * (std::nearbyint(double(l.lHauteurActeur) / cy) - 1.0));
        if (m.impression || m.copie)
            texte = raccourcirLibelle(mesure, texte, boite, l.lHauteurTache + l.lEntreTachesY / 2.0, &h);
    }
    // The text box is h + 1 tall, centred on the actor box's middle.
    boite.haut = arrondi(b.haut + (double(b.bas) - b.haut) / 2.0 - h / 2.0);
    boite.bas = arrondi(double(boite.haut) + h + 1);

    std::optional<Police> precedente, creee;
    // The link font is used when the actor has any reference counted by OUT_CompterURLFichier.
    const bool lien = OUT_CompterURLFichier(a.nNbReferences, a.tReferences) > 0;
    if (lien) {
        bool visite = false;
        // The visited look applies only on the screen. bToutVisite is computed again only while it
        // is false, so once true it stays cached. Printing and copying always use the unvisited
        // look.
        if (!m.impression && !m.copie) {
            if (!a.bToutVisite) a.bToutVisite = OUT_ToutVisite(a.nNbReferences, a.tReferences);
            visite = a.bToutVisite;
        }
        AFF_InstallerFontURL(surface, *m.vue, precedente, creee, visite, contexte.policeLienImpression);
    }
    if (m.impression) {
        AFF_EcrireTexteCentreImpression(surface, texte, boite);
    } else if (m.metafichier) {
        AFF_EcrireTexteCentre(surface, texte, boite, mesure, *m.vue);
    } else {
        RectL r2 = boite;
        surface.dessinerTexte(texte, r2, DT_COUPURE_MOTS | DT_CENTRE);
    }
    if (lien) AFF_LibererFontURL(surface, *m.vue, precedente, creee);
}

}  // namespace

// Two passes over the visible rows: every box first, then every name, so that names lie over all
// boxes. Rows without a name are skipped, and names are written only when the modes show texts.
// When the measuring surface differs from the drawing one, it takes the drawing font, and
// etatMesure holds its previous state. The height cy of "T" is measured once and shared by all
// names.
void AFF_DessinerActeurs(Logigramme& l, Surface& surface, const ContexteDessin& contexte, std::int32_t largeur,
                         std::int32_t gauche) {
    protegerEnSilence([&] {
        const Modes m = modesDe(contexte);
        const double W = largeur;
        const double z = rapportColonne(*m.vue);
        const std::optional<RectL> zone = zoneDe(contexte);
        std::int32_t premiere = 1, derniere = l.lNbLignes;
        if (zone) lignesVisibles(l, zone->haut, zone->bas, premiere, derniere);
        for (std::int32_t r = premiere; r <= derniere; ++r) {
            if (l.tActeurs[r].strLibelle.empty()) continue;
            dessinerElement(surface, [&] { dessinerBoite(surface, m, l, r, W, z, gauche); });
        }
        if (!m.textes()) return;
        Surface& mesure = surfaceMesure(contexte, surface);
        std::optional<EtatSauve> etatMesure;
        if (&mesure != &surface) {
            etatMesure.emplace(mesure);
            mesure.choisirPolice(surface.police());
        }
        const std::int32_t cy = mesure.mesurerTexte("T").cy;
        for (std::int32_t r = premiere; r <= derniere; ++r) {
            if (l.tActeurs[r].strLibelle.empty()) continue;
            dessinerElement(surface, [&] { ecrireNom(surface, contexte, l, r, W, z, gauche, cy); });
        }
    });
}

// When printing, a white rectangle covers the column from half an actor box above row 1 to half a
// box below the last of the page's rows. A black separator is then drawn at the column's right
// edge. It reaches lHauteurTache + lEntreTachesY / 4 past those rows at both ends.
void AFF_DessinerColonneActeursImpression(const Logigramme& l, Surface& surface, std::int32_t lignes,
                                          const ContexteDessin& contexte, std::int32_t W, std::int32_t gauche) {
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const Modes m = modesDe(contexte);
        const double H = l.lHauteurLigne;
        const std::int32_t droite = arrondi(double(gauche) + W);
        if (m.impression) {
            surface.choisirPlume({StylePlume::Solide, 0, BLANC});
            surface.choisirBrosse({false, BLANC});
            surface.rectangle({gauche, arrondi(-l.lHauteurActeur / 2.0), droite,
                               arrondi((lignes - 1.0) * H + l.lHauteurActeur / 2.0)});
        }
        surface.choisirPlume({StylePlume::Solide, 0, NOIR});
        surface.ligne({droite, arrondi(-double(l.lHauteurTache) - l.lEntreTachesY / 4.0)},
                      {droite, arrondi((lignes - 1.0) * H + l.lEntreTachesY / 4.0 + l.lHauteurTache)});
    });
}

// Returns the row of the actor box under (x, y), or 0 when there is none. The geometry is that of
// boiteActeur without rounding, with inclusive limits. Example: with W 200 and z 1, x must lie
// between 10 and 187. A failure inside proteger also gives 0.
std::int32_t RechercherActeurClic(const Logigramme& l, const EtatVue& vue, std::int32_t W, std::int32_t x,
                                  std::int32_t y) {
    return proteger("RechercherActeurClic", std::int32_t(0), [&]() -> std::int32_t {
        const double z = rapportColonne(vue);
        const std::int64_t r = ligneSousOrdonnee(l, y);
        // Rows outside 1..lNbLignes, including row 0, never hold a box.
        if (r < 1 || r > l.lNbLignes) return 0;
        if (l.tActeurs[std::int32_t(r)].strLibelle.empty()) return 0;
        const double centre = (double(r) - 1.0) * l.lHauteurLigne;
        if (x < W / 20.0 / z || x > (W * 19.0 / 20.0 - 3.0) / z) return 0;
        if (y < -l.lHauteurActeur / 2.0 + centre || y > l.lHauteurActeur / 2.0 + centre) return 0;
        return std::int32_t(r);
    });
}

// True when (x, y) falls in the comment marker of actor indice: a square of side m, flush with the
// box's right edge and its top. Only x is divided by z, as in the drawing. An absent index or an
// actor without a comment gives false.
bool GES_RechercherCommentaireActeurClic(const Logigramme& l, const EtatVue& vue, std::int32_t W, std::int32_t x,
                                         std::int32_t y, std::int32_t indice) {
    return proteger("GES_RechercherCommentaireActeurClic", false, [&] {
        if (!l.tActeurs.contient(indice) || l.tActeurs[indice].strCommentaire.empty()) return false;
        const double z = rapportColonne(vue);
        const double m = versEntier16(l.lHauteurLibelle / 3.0);
        const double droite = W * 19.0 / 20.0 - 3.0;
        const double haut = -l.lHauteurActeur / 2.0 + (indice - 1.0) * l.lHauteurLigne;
        return x >= (droite - m) / z && x <= droite / z && y >= haut && y <= haut + m;
    });
}

}  // namespace orv
