/*
 * Turns the page's measures and the picture's frame into integer rectangles and mappings for the
 * printed layouts: the header's scale and texts, the band the whole picture is scaled into, and
 * the mosaic's tiles. Each function is plain arithmetic on MesuresPage and CadreImage. Those that
 * divide by the measures or the frame first reject an invalid page or an empty frame by throwing
 * Echec::depassement. The mosaic builds one base mapping at the picture's size on the screen, and
 * each tile is that mapping with only its window origin moved.
 */
#include "sortie/MiseEnPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Echec.h"
#include "docread/Nombres.h"

namespace orv {

namespace {

// NaN and infinities fail isfinite, so valides rejects them as well as zero and negative measures.
bool positif(double v) { return std::isfinite(v) && v > 0.0; }

// Mapping extents are kept at 1 or more, so a tiny ratio never gives a zero extent in the mosaic's
// mapping.
std::int32_t auMoins1(double v) { return std::max<std::int32_t>(1, versEntier32(v)); }

}  // namespace

// PW / PWmm is device pixels per millimetre, and 0.254 mm is a hundredth of an inch; a 600 dpi
// page gives about 23.62 × 0.254 = 6. An invalid page gives 1 rather than dividing by a zero
// measure.
std::int32_t MesuresPage::k() const {
    if (!valides()) return 1;
    return std::max<std::int32_t>(1, versEntier32Borne(PW / PWmm * 0.254));
}

bool MesuresPage::valides() const { return positif(PW) && positif(PH) && positif(PWmm) && positif(PHmm); }

// ---- The one-page layout ------------------------------------------------------------------------

std::string ligneTitreImpression(const TitreImpression& bloc) {
    std::string ligne;
    // With reference "A12", revision "3" and label "Plan", the first branch gives "A12 - Rév 3 -
    // Plan"; an empty field drops its part together with its separator.
    if (!bloc.reference.empty() && !bloc.revision.empty())
        ligne = bloc.reference + " - Rév " + bloc.revision + " - " + bloc.libelle;
    else if (!bloc.reference.empty())
        ligne = bloc.reference + " - " + bloc.libelle;
    else if (!bloc.revision.empty())
        ligne = "Rév " + bloc.revision + " - " + bloc.libelle;
    else
        ligne = bloc.libelle;
    if (bloc.copie) ligne += "(Ceci est une copie).";
    return ligne;
}

std::string texteDateImpression(int jour, int mois, int annee) {
    char texte[32];
    // Each field is zero-padded to two digits, and the year to four.
    std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", jour, mois, annee);
    return texte;
}

Mapping mappingEnTete(const MesuresPage& page) {
    Mapping m;
    const std::int32_t k = page.k();
    // With a window extent of 1 and a viewport extent of k, one header unit is k device pixels, so
    // the header rectangles are in hundredths of an inch.
    m.fenetreEtendue = {1, 1};
    m.viewportEtendue = {k, k};
    return m;
}

RectL rectangleDate(const MesuresPage& page) {
    const double k = page.k();
    // The date's right edge stands at 19/20 of the page width in header units: PW = 4800 and k = 6
    // give 800 units, so the right edge is at 760.
    return {0, 0, versEntier32(page.PW / k * 19.0 / 20.0), versEntier32(page.PH)};
}

RectL rectangleTitre(const MesuresPage& page) {
    const double k = page.k();
    // The title's box starts a twentieth of the page height below the top and spans the whole
    // width.
    return {0, versEntier32(page.PH / (k * 20.0)), versEntier32(page.PW / k), versEntier32(page.PH)};
}

BandeVue calculerBandeVue(const MesuresPage& page, const CadreImage& cadre) {
    // This check comes before the ratio and the divisions, so r and f / r are finite.
    if (!page.valides() || cadre.largeur <= 0 || cadre.hauteur <= 0) throw Echec::depassement();
    const double f = page.PW;
    const double g = page.PH * 9.0 / 10.0;
    const double r = double(cadre.largeur) / double(cadre.hauteur);
    BandeVue b;
    // The band is the full width f by the lower 90 % g. For PW = 4800, PH = 6000 and a 200 × 100
    // frame: f = 4800, g = 5400, r = 2, and f / g ≈ 0.89 is not greater than r, so u = 4800, v =
    // 2400 and t = 600 + (5400 − 2400) / 2 = 2100.
    if (f / g > r) {
        b.v = versEntier32(g);
        b.u = versEntier32(r * g);
        b.t = versEntier32(page.PH / 10.0);
    } else {
        b.pleineLargeur = true;
        b.u = versEntier32(f);
        b.v = versEntier32(f / r);
        b.t = versEntier32(page.PH / 10.0 + (g - b.v) / 2.0);
    }
    // A picture reduced to nothing along one side still gets a pixel.
    b.u = std::max<std::int32_t>(1, b.u);
    b.v = std::max<std::int32_t>(1, b.v);
    return b;
}

Mapping mappingVue(const MesuresPage& page, const CadreImage& cadre) {
    const BandeVue b = calculerBandeVue(page, cadre);
    Mapping m;
    // The band always starts at the left edge (x 0); only its top t moves.
    m.viewportOrigine = {0, b.t};
    m.viewportEtendue = {b.u, b.v};
    m.fenetreOrigine = cadre.origine;
    m.fenetreEtendue = {cadre.largeur, cadre.hauteur};
    return m;
}

// ---- The mosaic ----------------------------------------------------------------------------------

PlanMosaique planifierMosaique(const MesuresPage& page, const CadreImage& cadre, double echelleX, double echelleY,
                               double recouvrement) {
    if (!page.valides() || cadre.largeur <= 0 || cadre.hauteur <= 0 || !positif(echelleX) || !positif(echelleY))
        throw Echec::depassement();
    const double W = cadre.largeur, H = cadre.hauteur;
    const double PW = page.PW, PH = page.PH, PWmm = page.PWmm, PHmm = page.PHmm;

    PlanMosaique plan;
    // echelleX device pixels a logical unit times W logical units gives screen pixels, and
    // MM_PAR_PIXEL_ECRAN turns them into millimetres.
    plan.Wmm = echelleX * W * MM_PAR_PIXEL_ECRAN;
    plan.Hmm = echelleY * H * MM_PAR_PIXEL_ECRAN;
    const double Wmm = plan.Wmm, Hmm = plan.Hmm;

    // 50 mm of the document on the screen become 50 mm of paper.
    Mapping base;
    // The viewport extent is the device pixels of 50 mm of paper, and the window extent the
    // logical units that span 50 mm on the screen.
    base.viewportEtendue = {auMoins1(PW / PWmm * 50.0), auMoins1(PH / PHmm * 50.0)};
    base.fenetreEtendue = {auMoins1(W / Wmm * 50.0), auMoins1(H / Hmm * 50.0)};
    // The logical size of a page under that mapping.
    const double largeurPage = PW * base.fenetreEtendue.cx / base.viewportEtendue.cx;
    const double hauteurPage = PH * base.fenetreEtendue.cy / base.viewportEtendue.cy;

    // When the picture fits, the spare millimetres on each side are halved and converted to device
    // pixels: PWmm = 200 and Wmm = 120 give 40 mm × PW / PWmm.
    if (Wmm <= PWmm && Hmm <= PHmm) {
        plan.unePage = true;
        plan.colonnes = plan.rangees = 1;
        TuileMosaique t;
        t.mapping = base;
        t.mapping.viewportOrigine = {versEntier32((PWmm - Wmm) / 2.0 * PW / PWmm),
                                     versEntier32((PHmm - Hmm) / 2.0 * PH / PHmm)};
        t.mapping.fenetreOrigine = cadre.origine;
        t.zone = {cadre.origine.x, cadre.origine.y, versEntier32Borne(double(cadre.origine.x) + W),
                  versEntier32Borne(double(cadre.origine.y) + H)};
        plan.tuiles.push_back(t);
        return plan;
    }

    // Tiles overlap by `recouvrement`, but by less than half a page, so that they move on.
    const double ovX = std::clamp(recouvrement, 0.0, PWmm / Wmm * W / 2.0);
    const double ovY = std::clamp(recouvrement, 0.0, PHmm / Hmm * H / 2.0);
    // The logical overlap is converted to millimetres (Wmm / W) and then to device pixels (PW /
    // PWmm).
    plan.ovx = arrondir(PW / PWmm * Wmm / W * ovX);
    plan.ovy = arrondir(PH / PHmm * Hmm / H * ovY);
    const std::int64_t sx = std::max<std::int64_t>(1, versEntier32(PWmm / Wmm * W - ovX));
    const std::int64_t sy = std::max<std::int64_t>(1, versEntier32(PHmm / Hmm * H - ovY));
    // A further column is printed while the width it starts at leaves more than the overlap
    // to show (the previous page already shows the overlap); rows likewise.
    auto nombre = [](double etendue, double recouvrement, std::int64_t pas) {
        // For W = 1000, a page holding 400 units and an overlap of 20: sx = 380, reste = 980, and
        // (980 + 379) / 380 = 3 columns, starting at 0, 380 and 760.
        const double reste = std::ceil(etendue - recouvrement);
        return std::max<std::int64_t>(1, (std::int64_t(reste) + pas - 1) / pas);
    };
    const std::int64_t colonnes = nombre(W, ovX, sx);
    const std::int64_t rangees = nombre(H, ovY, sy);
    // The product is checked in 64 bits, before the casts to 32 bits and before reserve.
    if (colonnes * rangees > PAGES_MOSAIQUE_MAX)
        throw Echec("La mosaïque demanderait " + std::to_string(colonnes * rangees) + " pages (au plus " +
                    std::to_string(PAGES_MOSAIQUE_MAX) + ").");
    plan.colonnes = std::int32_t(colonnes);
    plan.rangees = std::int32_t(rangees);
    plan.tuiles.reserve(std::size_t(colonnes * rangees));
    for (std::int32_t i = 0; i < plan.colonnes; ++i) {
        // The column offset is i pages of PW − ovx device pixels, turned into millimetres and then
        // into logical units. It is derived from the rounded ovx, so it can differ slightly from i
        // × sx.
        const std::int32_t xo = versEntier32(i * (PW - plan.ovx) / Wmm * W / PW * PWmm);
        for (std::int32_t j = 0; j < plan.rangees; ++j) {
            const std::int32_t yo = versEntier32(j * (PH - plan.ovy) / Hmm * H / PH * PHmm);
            TuileMosaique t;
            t.colonne = i;
            t.rangee = j;
            t.mapping = base;
            t.mapping.fenetreOrigine = {versEntier32(double(cadre.origine.x) + xo),
                                        versEntier32(double(cadre.origine.y) + yo)};
            // The zone is the whole page's logical extent, rounded up, so the last tiles can reach
            // past the frame's edge.
            t.zone = {t.mapping.fenetreOrigine.x, t.mapping.fenetreOrigine.y,
                      versEntier32Borne(t.mapping.fenetreOrigine.x + std::ceil(largeurPage)),
                      versEntier32Borne(t.mapping.fenetreOrigine.y + std::ceil(hauteurPage))};
            plan.tuiles.push_back(t);
        }
    }
    return plan;
}

}  // namespace orv
