/*
 * Prints a document's whole picture on printer pages. PagesImprimante adapts an ImprimanteQt to
 * the PagesImpression interface, and Travail runs one job. Travail prepares the picture for
 * printing, checks the page measures, starts the job and installs the print fonts. It then prints
 * either a dated title band with the whole document below, or the document at its screen scale as
 * overlapping tiles, releasing and reinstalling the fonts around each new page. A started job that
 * fails is abandoned, and imprimerSurImprimante sets the document's orientation before any of
 * this.
 */
#include "sortie/Impression.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "app/Avancement.h"
#include "app/Echec.h"
#include "app/Messages.h"
#include "docread/Nombres.h"
#include "platform/Imprimante.h"
#include "sortie/SurfaceDetectrice.h"

namespace orv {

// ---- The pages of a QPrinter ---------------------------------------------------------------------

MesuresPage PagesImprimante::mesures() const {
    MesuresPage m;
    m.PW = imprimante_.largeurPixels();
    m.PH = imprimante_.hauteurPixels();
    m.PWmm = imprimante_.largeurMm();
    m.PHmm = imprimante_.hauteurMm();
    return m;
}

void PagesImprimante::commencer(const std::string& nomDocument) { imprimante_.commencer(nomDocument); }
Surface& PagesImprimante::surface() { return imprimante_.surface(); }
void PagesImprimante::nouvellePage() { imprimante_.nouvellePage(); }
void PagesImprimante::terminer() { imprimante_.terminer(); }
void PagesImprimante::abandonner() { imprimante_.abandonner(); }

Date dateDuJour() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local struct. tm_mon counts from 0 and tm_year from 1900, hence the
    // adjustments.
    localtime_r(&maintenant, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

Police policeImpression(std::int32_t hauteurLibelle, Surface& mesure) {
    Police police = policeFenetre();
    // A zero or negative label height leaves the window font as it is.
    if (hauteurLibelle <= 0) return police;
    EtatSauve etat(mesure);
    mesure.choisirPolice(police);
    // The height of "T" on the measuring surface stands for the font's line height.
    const std::int32_t ligne = mesure.mesurerTexte("T").cy;
    // The height is scaled so the line matches the label: height 12, measured 16 and label 24 give
    // 12 × 24 / 16 = 18. It is never below 1.
    if (ligne > 0 && ligne != hauteurLibelle)
        police.hauteur = std::max<std::int32_t>(1, versEntier32(double(police.hauteur) * hauteurLibelle / ligne));
    return police;
}

namespace {

// One print job: what it prints, on what, and the fonts it installed.
class Travail {
public:
    Travail(DocumentVue& document, const DemandeImpression& demande, PagesImpression& pages, Surface& mesure,
            const Parametres& valeurs)
        : document_(document), demande_(demande), pages_(pages), mesure_(mesure), valeurs_(valeurs) {
        // Every drawing of this job sees the printing flag and the requested colour.
        vue_.bImpressionEnCours = true;
        vue_.bImpressionCouleur = demande.couleur;
    }

    bool Imprimer() {
        // commence records that the pages were started, so only a started job is abandoned on
        // failure.
        bool commence = false;
        const bool reussi = proteger("Imprimer", false, [&] {
            const std::optional<CadreImage> cadre = document_.preparerImagePour(CibleDessin::Impression);
            if (!cadre || cadre->largeur <= 0 || cadre->hauteur <= 0)
                throw Echec("Le document ne contient rien à imprimer.");
            cadre_ = *cadre;
            proprietes_ = document_.proprietesSortie();
            page_ = pages_.mesures();
            if (!page_.valides()) throw Echec("La page de l'imprimante n'a aucune surface imprimable.");
            // The job starts only after the frame and the page have been checked, so those
            // failures leave nothing to abandon.
            pages_.commencer(proprietes_.nomTravail);
            commence = true;
            InitialiserContexteGraphique();
            if (demande_.vue)
                ImprimerVue();
            else
                ImprimerMosaique();
            LibererFontLogique();
            // Cleared before terminer, so a failure while ending the job does not also abandon it.
            commence = false;
            pages_.terminer();
            return true;
        });
        if (!reussi && commence) protegerEnSilence([&] { pages_.abandonner(); });
        // The pages are closed: the fonts go with them.
        policeAncienne_.reset();
        police_.reset();
        policeLien_.reset();
        // terminerImage runs on every path, after the fonts are dropped.
        document_.terminerImage();
        return reussi;
    }

private:
    // The printer surface: transparent text background, the printer's fonts.
    bool InitialiserContexteGraphique() {
        // Called at the start and again after each new page, paired with a LibererFontLogique
        // before the page break.
        return proteger("InitialiserContexteGraphique", false, [&] {
            Surface& s = pages_.surface();
            s.definirFondTransparent(true);
            s.choisirCouleurTexte(NOIR);
            return InstallerFontLogique();
        });
    }

    // The text font (the window's font at the kind's label height, in logical units so that it
    // follows the page's mapping) and the same font underlined for links.
    bool InstallerFontLogique() {
        return proteger("InstallerFontLogique", false, [&] {
            police_ = policeImpression(proprietes_.hauteurLibelle, mesure_);
            Police lien = *police_;
            lien.souligne = true;
            policeLien_ = lien;
            // The font this replaces is kept, so LibererFontLogique can select it again.
            policeAncienne_ = pages_.surface().choisirPolice(*police_);
            return true;
        });
    }

    void LibererFontLogique() {
        // With no font installed there is nothing to restore, so a second call does nothing.
        if (!policeAncienne_) return;
        proteger("LibererFontLogique", [&] {
            const Police ancienne = *policeAncienne_;
            // The optionals are cleared before the old font is selected back, so a throw there
            // leaves no installed font recorded.
            policeAncienne_.reset();
            police_.reset();
            policeLien_.reset();
            pages_.surface().choisirPolice(ancienne);
        });
    }

    // The document drawn with a mapping on the current page, limited to `zone` when given.
    void dessiner(const Mapping& m, const std::optional<RectL>& zone) { dessinerSur(pages_.surface(), m, zone); }

    void dessinerSur(Surface& s, const Mapping& m, const std::optional<RectL>& zone) {
        EtatSauve etat(s);
        s.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
        s.definirViewport(m.viewportOrigine, m.viewportEtendue);
        if (police_) s.choisirPolice(*police_);
        ContexteDessin contexte;
        contexte.vue = &vue_;
        contexte.parametres = &valeurs_;
        contexte.surfaceMesure = &mesure_;
        contexte.zoneVisible = zone;
        // The underlined font reaches the kind through the context, for links.
        contexte.policeLienImpression = policeLien_;
        document_.dessinerImage(s, contexte);
    }

    // Something of the document falls on the page of the tile.
    bool porteDuContenu(const TuileMosaique& tuile) {
        // The detecting surface is bounded by the page's pixel rectangle, 0 to PW − 1 by 0 to PH −
        // 1. Drawing the tile through it tells whether anything lands inside.
        SurfaceDetectrice detectrice(pages_.surface(),
                                     {0, 0, versEntier32Borne(page_.PW) - 1, versEntier32Borne(page_.PH) - 1});
        dessinerSur(detectrice, tuile.mapping, tuile.zone);
        return detectrice.atteinte();
    }

    // The date, the title line, and the whole document in the band below them.
    bool ImprimerVue() {
        return proteger("ImprimerVue", false, [&] {
            Surface& s = pages_.surface();
            {
                EtatSauve etat(s);
                const Mapping m = mappingEnTete(page_);
                s.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
                s.definirViewport(m.viewportOrigine, m.viewportEtendue);
                // A date in the request replaces today's.
                const Date d = demande_.date ? *demande_.date : dateDuJour();
                const std::string date = texteDateImpression(d.jour, d.mois, d.annee);
                const RectL rDate = rectangleDate(page_);
                // The date is right-aligned: its left edge is the rectangle's right edge minus the
                // text's width.
                s.ecrireTexte({versEntier32Borne(double(rDate.droite) - s.mesurerTexte(date).cx), rDate.haut}, date);
                RectL rTitre = rectangleTitre(page_);
                s.dessinerTexte(ligneTitreImpression(proprietes_.titre), rTitre, DT_CENTRE);
            }
            // The header's mapping ends with its saved state, then the whole document is drawn
            // with the view mapping and no zone.
            dessiner(mappingVue(page_, cadre_), std::nullopt);
            return true;
        });
    }

    // The document at its size on the screen: one page centred, or overlapping tiles.
    bool ImprimerMosaique() {
        return proteger("ImprimerMosaique", false, [&] {
            EtatVue ecran = demande_.vueEcran;
            // With bVue off, the screen's view state gives the mapping whose scale sizes the
            // tiles. fabs takes its magnitude whatever the direction of the axes.
            ecran.bVue = false;
            const Mapping m = document_.mapping(ecran);
            const PlanMosaique plan = planifierMosaique(page_, cadre_, std::fabs(m.echelleX()), std::fabs(m.echelleY()),
                                                        proprietes_.recouvrementMosaique);
            // A tile on which nothing of the document falls is left out; the others keep
            // their places (the document's blank margin may spill onto one more column or row).
            std::vector<bool> imprimee(plan.tuiles.size(), true);
            // A single page is printed without a test. With several tiles, each one is first drawn
            // once through the detector.
            if (!plan.unePage) {
                bool une = false;
                for (std::size_t i = 0; i < plan.tuiles.size(); ++i) {
                    imprimee[i] = porteDuContenu(plan.tuiles[i]);
                    une = une || imprimee[i];
                }
                // A document that draws nothing still gets its first page.
                if (!une) imprimee[0] = true;
            }
            bool premiere = true;
            for (std::size_t i = 0; i < plan.tuiles.size(); ++i) {
                // Called for every tile, printed or left out, with its index and the tile count.
                pointDeControle(i, plan.tuiles.size());
                if (!imprimee[i]) continue;
                const TuileMosaique& tuile = plan.tuiles[i];
                // Page breaks fall only between printed tiles. The font is released before the
                // break and installed again on the new page.
                if (!premiere) {
                    LibererFontLogique();
                    pages_.nouvellePage();
                    InitialiserContexteGraphique();
                }
                premiere = false;
                // On a single page the whole document is drawn; otherwise each tile is limited to
                // its zone.
                dessiner(tuile.mapping, plan.unePage ? std::nullopt : std::optional<RectL>(tuile.zone));
                // entrePages runs after each printed page when the request provides it.
                if (demande_.entrePages) demande_.entrePages();
            }
            return true;
        });
    }

    DocumentVue& document_;
    const DemandeImpression& demande_;
    PagesImpression& pages_;
    Surface& mesure_;
    const Parametres& valeurs_;
    EtatVue vue_;
    CadreImage cadre_;
    ProprietesSortie proprietes_;
    MesuresPage page_;
    std::optional<Police> police_;
    std::optional<Police> policeLien_;
    std::optional<Police> policeAncienne_;
};

}  // namespace

bool Imprimer(DocumentVue& document, const DemandeImpression& demande, PagesImpression& pages, Surface& mesure,
              const Parametres& valeurs) {
    Travail travail(document, demande, pages, mesure, valeurs);
    return travail.Imprimer();
}

bool IMP_EtablirOrientation(QPrinter& printer, bool paysage) {
    return proteger("IMP_EtablirOrientation", false, [&] {
        if (!definirOrientation(printer, paysage))
            throw Echec(std::string("L'imprimante refuse l'orientation ") + (paysage ? "paysage." : "portrait."));
        return true;
    });
}

bool imprimerSurImprimante(QPrinter& printer, DocumentVue& document, const DemandeImpression& demande,
                           Surface& mesure, const Parametres& valeurs) {
    // The orientation comes from the document's output properties and is set before any page is
    // started.
    if (!IMP_EtablirOrientation(printer, document.proprietesSortie().paysage)) {
        signalerEchec("Imprimer", "L'orientation des pages n'a pas pu être choisie.");
        return false;
    }
    ImprimanteQt imprimante(printer);
    PagesImprimante pages(imprimante);
    return Imprimer(document, demande, pages, mesure, valeurs);
}

}  // namespace orv
