#include "view/Outils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"

namespace orv {

// ---------------------------------------------------------------------------------------------
// Link font.

void AFF_InstallerFontURL(Surface& surface, const EtatVue& fenetre, std::optional<Police>& precedente,
                          std::optional<Police>& creee, bool visite, const std::optional<Police>& policeLienImpression) {
    proteger("AFF_InstallerFontURL", [&] {
        const Couleur couleurLien = visite ? COULEUR_LIEN_VISITE : COULEUR_LIEN_NON_VISITE;
        if (!fenetre.bImpressionEnCours) {
            // The surface's current font, underlined.
            Police lien = surface.police();
            lien.souligne = true;
            precedente = surface.choisirPolice(lien);
            creee = lien;
            if (!fenetre.bExportationEnCours || fenetre.bImpressionCouleur) surface.choisirCouleurTexte(couleurLien);
        } else {
            Police lien;
            if (policeLienImpression) {
                lien = *policeLienImpression;
            } else {
                lien = surface.police();
                lien.souligne = true;
            }
            precedente = surface.choisirPolice(lien);
            if (fenetre.bImpressionCouleur) surface.choisirCouleurTexte(couleurLien);
        }
    });
}

int AFF_LibererFontURL(Surface& surface, const EtatVue& fenetre, std::optional<Police>& precedente,
                       std::optional<Police>& creee) {
    proteger("AFF_LibererFontURL", [&] {
        if (precedente) {
            surface.choisirPolice(*precedente);
            precedente.reset();
        }
        if (!fenetre.bImpressionEnCours) creee.reset();
        surface.choisirCouleurTexte(NOIR);
    });
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Centred writers.

namespace {

// The common walk of the two writers. The lines are those that `mesure` cuts the text into in
// the box's width, as the screen cuts them: at the blanks before what does not fit and at line
// breaks, a word wider than the box whole on a line of its own (it overflows the box, centred on
// it). As many as the box holds are written, one `cy` below the other from `premiereLigne`, each
// at x = round(gauche + (w - its width) / 2 - decalage).
void ecrireLignesCentrees(Surface& surface, const Surface& mesure, std::string_view texte, const RectL& boite,
                          std::int32_t premiereLigne, double decalage, std::int16_t cy) {
    if (cy <= 0) throw Echec::depassement();
    const double hauteur = double(boite.bas) - boite.haut;
    const std::int32_t nbLignes = versEntier32(std::floor((hauteur + cy / 2.0) / cy));
    if (nbLignes <= 0) return;
    const std::int32_t w = boite.largeur();
    std::int32_t y = premiereLigne;
    std::int32_t ecrites = 0;
    mesure.couperTexte(texte, w, true, [&](const LigneCoupee& l) {
        if (l.fin > l.debut) {
            const std::int32_t x = versEntier32(boite.gauche + (double(w) - l.largeur) / 2.0 - decalage);
            surface.ecrireTexte({x, y}, std::string(texte.substr(l.debut, l.fin - l.debut)));
        }
        y = versEntier32(double(y) + cy);
        return ++ecrites < nbLignes;
    });
}

}  // namespace

bool AFF_EcrireTexteCentre(Surface& surface, const std::string& texte, const RectL& boite, Surface& mesure,
                           const EtatVue& fenetre) {
    return protegerEnSilence(false, [&] {
        // Measured as the window's drawing area measures, in the font being written.
        EtatSauve etatMesure(mesure);
        if (&mesure != &surface) mesure.choisirPolice(surface.police());
        const std::int16_t cy = versEntier16(mesure.mesurerTexte("T").cy);
        const double c = fenetre.bImpressionEnCours ? 3.0 : 0.0;
        ecrireLignesCentrees(surface, mesure, rogner(texte), boite, boite.haut, c, cy);
        return true;
    });
}

bool AFF_EcrireTexteCentreImpression(Surface& surface, const std::string& texte, const RectL& boite) {
    return protegerEnSilence(false, [&] {
        const std::int16_t cy = versEntier16(surface.mesurerTexte("T").cy);
        ecrireLignesCentrees(surface, surface, texte, boite, versEntier32(double(boite.haut) + 1), 2.0, cy);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Line-by-line writers.

namespace {

// Each line of the text (cut at its line breaks, CR LF, LF or CR, as the screen cuts it) at the
// box's left edge, the first at its top, each next one `cy` lower; the piece after a last line
// break, empty, is written too.
void ecrireLignes(Surface& surface, std::string_view texte, const RectL& boite, double cy) {
    double y = boite.haut;
    auto ecrire = [&](std::string_view ligne) {
        surface.ecrireTexte({boite.gauche, versEntier32(y)}, std::string(ligne));
        y += cy;
    };
    for (const LigneCoupee& l : couperLignes(texte, 0.0, false, [](char32_t) { return 0.0; }))
        ecrire(texte.substr(l.debut, l.fin - l.debut));
    if (texte.empty() || texte.back() == '\n' || texte.back() == '\r') ecrire({});
}

}  // namespace

bool AFF_EcrireLignes(Surface& surface, const std::string& texte, const RectL& boite) {
    return protegerEnSilence(false, [&] {
        ecrireLignes(surface, texte, boite, surface.mesurerTexte("T").cy);
        return true;
    });
}

bool AFF_EcrireLignesMetafichier(Surface& surface, const std::string& texte, const RectL& boite, Surface& mesure) {
    return protegerEnSilence(false, [&] {
        std::int16_t cy = 0;
        {
            EtatSauve etat(mesure);
            if (&mesure != &surface) mesure.choisirPolice(surface.police());
            cy = versEntier16(mesure.mesurerTexte("T").cy);
        }
        ecrireLignes(surface, rogner(texte), boite, cy);
        return true;
    });
}

std::string debutAffichable(Surface& mesure, const std::string& libelle, const RectL& boite, double limite) {
    constexpr std::size_t LONGUEUR_ENTIERE = 4096;
    if (libelle.size() <= LONGUEUR_ENTIERE) return libelle;
    const double assez = limite + 3.0 * std::max<std::int32_t>(1, mesure.mesurerTexte("T").cy);
    for (std::size_t n = LONGUEUR_ENTIERE; n < libelle.size(); n *= 2) {
        // Cut at the start of a character.
        std::size_t coupe = n;
        while (coupe > 0 && (static_cast<unsigned char>(libelle[coupe]) & 0xC0) == 0x80) --coupe;
        std::string tete = libelle.substr(0, coupe);
        RectL calcul = boite;
        if (mesure.dessinerTexte(tete, calcul, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE) > assez) return tete;
    }
    return libelle;
}

std::string raccourcirLibelle(Surface& mesure, const std::string& libelle, const RectL& boite, double hauteur,
                              std::int32_t* hauteurMesuree) {
    std::vector<std::size_t> blancs;
    for (std::size_t p = libelle.find(' '); p != std::string::npos; p = libelle.find(' ', p + 1)) blancs.push_back(p);
    auto hauteurCoupe = [&](std::size_t position) {
        RectL r = boite;
        return mesure.dessinerTexte(rogner(std::string_view(libelle).substr(0, position)), r,
                                    DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
    };
    // The height grows with the cut: a binary search finds the longest cut that fits.
    std::size_t bas = 0, haut = blancs.size();  // the answer is among blancs[bas, haut)
    std::size_t trouve = blancs.size();
    std::int32_t hauteurTrouvee = 0;
    while (bas < haut) {
        const std::size_t milieu = bas + (haut - bas) / 2;
        const std::int32_t h = hauteurCoupe(blancs[milieu]);
        if (double(h) <= hauteur) {
            trouve = milieu;
            hauteurTrouvee = h;
            bas = milieu + 1;
        } else {
            haut = milieu;
        }
    }
    if (trouve == blancs.size()) {
        if (hauteurMesuree && !blancs.empty()) *hauteurMesuree = hauteurCoupe(blancs.front());
        return libelle;
    }
    if (hauteurMesuree) *hauteurMesuree = hauteurTrouvee;
    return rogner(std::string_view(libelle).substr(0, blancs[trouve]));
}

// ---------------------------------------------------------------------------------------------

RectL bandeDecouverte(std::int32_t decalage, bool vertical, std::int32_t R, std::int32_t B) {
    if (vertical) return decalage <= 0 ? RectL{0, B + decalage - 1, R, B} : RectL{0, 0, R, decalage + 1};
    return decalage <= 0 ? RectL{R + decalage - 1, 0, R, B} : RectL{0, 0, decalage + 1, B};
}

void AFF_RemplirBandeDecouverte(Surface& surface, const std::vector<PointL>& points, Couleur couleurFace) {
    protegerEnSilence([&] {
        if (points.empty()) return;
        EtatSauve etat(surface);
        surface.choisirPlume(Plume{StylePlume::Solide, 0, couleurFace});
        surface.choisirBrosse(Brosse{false, couleurFace});
        surface.polygone(points);
    });
}

bool OUT_PointDansTriangle(std::int32_t x0, std::int32_t y0, std::int32_t c, std::int32_t x, std::int32_t y) {
    const std::int64_t pointe = std::int64_t(x0) + c;
    if (x < std::min<std::int64_t>(x0, pointe) || x > std::max<std::int64_t>(x0, pointe)) return false;
    const double f = arrondir(double(pointe - x) / 2.0);
    return double(y) >= double(y0) - f && double(y) <= double(y0) + f;
}

std::int16_t OUT_LargeurTexte(const Surface& surface, const std::string& texte) {
    // Only whether the width fits in 16 bits matters past 32 767: a huge text is not measured
    // whole to fail the same way.
    return protegerEnSilence(std::int16_t(0), [&] {
        return versEntier16(surface.mesurerTexteBorne(texte, std::numeric_limits<std::int16_t>::max()).cx);
    });
}

std::int32_t OUT_CompterURLFichier(std::int32_t n, const ListeReferences& liste) {
    return protegerEnSilence(std::int32_t(0), [&] {
        if (n < 0 || n > liste.taille()) throw Echec::indiceHorsLimites();
        std::int32_t compte = 0;
        for (std::int32_t i = 1; i <= n; ++i)
            if (!liste[i].strFichier.empty()) ++compte;
        return compte;
    });
}

bool OUT_ToutVisite(std::int32_t n, const ListeReferences& liste) {
    return protegerEnSilence(false, [&] {
        if (n == 0) return false;
        if (n < 0 || n > liste.taille()) throw Echec::indiceHorsLimites();
        bool visite = true;
        for (std::int32_t i = 1; i <= n && visite; ++i) visite = liste[i].bDejaVisite;
        return visite;
    });
}

}  // namespace orv
