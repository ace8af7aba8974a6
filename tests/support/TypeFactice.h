/*
 * Each DocumentFactice takes its content from the stem of the opened path: `ouvrir` sets `nom` and
 * `nbBoites` and adds the one reference, and every later method works from those values through
 * `boite(i)`. Hover, access menu, reference listing, properties, zones and JSON all read that same
 * reference in `referencesBoite`. Screen painting applies `mapping` before calling `dessiner`,
 * while image export calls `dessiner` directly. Both registration helpers reset the shared
 * `ouvertures` counter before they register the factory, so a test counts openings from zero.
 */
#pragma once
// A kind of document made for the tests: a row of boxes, one per letter of the file's base
// name, 100 × 40 logical units each, 50 apart, labelled "Boîte 1", "Boîte 2"... It opens any
// path whose file name does not start with "echec" (without reading it), has a comment on its
// second box and a reference on its third; its one display parameter colours the third box.
// It is a fourth kind, under a description of its own (extension "FAC"), and goes through the
// same registry, frame, dialogs, settings, search, export, printing, copy, JSON and tool as
// the real kinds, with nothing of its own outside this file and its one registration line.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "docread/Nombres.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/CapaciteRecherche.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"
#include "view/EcrivainJson.h"
#include "view/RegistreTypes.h"

namespace orv::test {

// Its text equals the description's `.extension`, so `prendreParametresAffichage` reads the
// display flags stored under this kind's own settings.
inline constexpr DocumentKind TYPE_FACTICE{"FAC"};
// Its one display parameter: the third box in red, or white.
inline constexpr ControleAffichage CONTROLE_COULEUR = controlePropre(0);

inline const DescriptionType& descriptionFactice() {
    // A function-local static, built on the first call only; every call returns the same object.
    static const DescriptionType description{
        .extension = "FAC",
        .libelleFiltre = "Document factice (*.fac)",
        .motifFiltre = "*.fac",
        .tag = "Document Factice",
        .prefixeLegende = "Factice ",
        .rang = 4,
        .parametres =
            {
                .nom = "dlgParametresFactice",
                .legende = "Paramètres Factice",
                .largeur = 4185,
                .hauteur = 1200,
                .cases = {{CONTROLE_COULEUR, "chkAppliquerCouleur", "Boîte en couleur", 120, "Couleur Factice"}},
                .hautBoutons = 600,
                .okParDefaut = true,
            },
        .libelleRecherche = "Documents &factices",
        .rangRecherche = 4,
    };
    return description;
}

class DocumentFactice : public DocumentVue, public CapaciteReferences, public CapaciteRecherche, public CapaciteZones {
public:
    CapaciteReferences* references() override { return this; }
    CapaciteRecherche* recherche() override { return this; }

    // Box i spans x from ECART + (i - 1) × 150 to that plus LARGEUR, and y from 50 to 90. Box 3,
    // for example, covers 350..450, and the right edge of the last box equals `largeurTotale()`.
    static constexpr std::int32_t LARGEUR = 100, HAUTEUR = 40, ECART = 50;
    // Shared by all instances and incremented on every call to `ouvrir`, including ones that fail;
    // both registration helpers set it back to 0.
    static inline int ouvertures = 0;

    std::string nom;
    std::int32_t nbBoites = 0;
    ListeReferences referencesBoite;  // of the third box

    ResultatOuverture ouvrir(const std::string& chemin, Surface&) override {
        ++ouvertures;
        ResultatOuverture r;
        nom = std::filesystem::path(chemin).stem().string();
        // A stem beginning with "echec" returns here with only a description, before `nbBoites` or
        // the reference are set.
        if (nom.rfind("echec", 0) == 0) {
            r.description = "Fichier incomplet : bloc <BODY> non fermé.";
            return r;
        }
        // One box per character of the stem, with at least one box: "ABCD.fac" gives 4 boxes.
        nbBoites = std::max<std::int32_t>(1, std::int32_t(nom.size()));
        Reference ref;
        ref.strFichier = "AUTRE.ABF";
        ref.strType = "ARBRE";
        ref.strReference = "AF-1";
        ref.strLibelle = "Autre";
        // Every successful call appends this reference; the rest of the class reads only entry 1.
        referencesBoite.ajouter(ref);
        r.ok = true;
        return r;
    }
    void prendreParametresAffichage(const Parametres& p) override {
        definirDrapeauxAffichage(p.affichageDe(TYPE_FACTICE).drapeaux());
    }
    std::string legende() const override { return "Factice [" + nom + "]"; }
    static std::string libelle(std::int32_t i) { return "Boîte " + std::to_string(i); }

    std::int32_t largeurTotale() const { return nbBoites * (LARGEUR + ECART); }
    BarresDefilement calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                    bool reinitialiser) override {
        const double z = vue.fRapportZoom > 0 ? vue.fRapportZoom : 1.0;
        BarresDefilement b;
        // The largest scroll is the document width minus the visible width in logical units, and
        // never below 0. With 4 boxes (600), a 400-pixel window and zoom 2, it is 600 − 200 = 400.
        b.horizontale = {0, std::max(0, versEntier32Borne(largeurTotale() - vue.lLargeurFenetre / z)), ECART, 200, 0};
        b.verticale = {0, std::max(0, versEntier32Borne(HAUTEUR + 2 * ECART - vue.lHauteurZone / z)), 10, 100, 0};
        // When `reinitialiser` is set, both scrolls restart at 0. Otherwise the previous values
        // are clamped to the new limits, and `vue.origine` is set from them for `mapping` and
        // `calculerRectangleVue`.
        b.horizontale.valeur = reinitialiser ? 0 : std::clamp(valeurH, 0, b.horizontale.max);
        b.verticale.valeur = reinitialiser ? 0 : std::clamp(valeurV, 0, b.verticale.max);
        vue.origine = {b.horizontale.valeur, b.verticale.valeur};
        return b;
    }
    Mapping mapping(const EtatVue& vue) const override {
        Mapping m;
        // The whole-document view fits the full width and 140-unit height into the zone. Each
        // viewport extent is kept at 1 or more so neither is ever zero.
        if (vue.bVue) {
            m.fenetreEtendue = {largeurTotale(), HAUTEUR + 2 * ECART};
            m.viewportEtendue = {std::max(1, vue.lLargeurZone), std::max(1, vue.lHauteurZone)};
            return m;
        }
        m.fenetreOrigine = vue.origine;
        m.fenetreEtendue = {10, 10};
        // Otherwise the scale is (10 + lIndiceZoom) / 10 from the scroll origin: an index of 5
        // draws at 1.5 times.
        m.viewportEtendue = {10 + vue.lIndiceZoom, 10 + vue.lIndiceZoom};
        return m;
    }
    void calculerRectangleVue(EtatVue& vue) const override {
        const double z = vue.fRapportZoom > 0 ? vue.fRapportZoom : 1.0;
        vue.lGaucheVue = vue.origine.x;
        vue.lHautVue = vue.origine.y;
        // Like `calculerBarres`, it uses the window width but the zone height, each divided by the
        // zoom with a fallback of 1.
        vue.lDroiteVue = versEntier32Borne(vue.origine.x + vue.lLargeurFenetre / z);
        vue.lBasVue = versEntier32Borne(vue.origine.y + vue.lHauteurZone / z);
    }
    RectL etendueDeplacementRectVue(const EtatVue&, PointL souris) const override {
        // A square of ±100000 units around the mouse.
        return {souris.x - 100000, souris.y - 100000, souris.x + 100000, souris.y + 100000};
    }

    RectL boite(std::int32_t i) const {
        const std::int32_t x = ECART + (i - 1) * (LARGEUR + ECART);
        return {x, ECART, x + LARGEUR, ECART + HAUTEUR};
    }
    void dessiner(Surface& s, const ContexteDessin& contexte) const {
        // The red box needs the colour flag and, when a view is given, that view in colour.
        // Without a view (image export), only the flag counts.
        const bool couleur = (!contexte.vue || contexte.vue->enCouleur()) && drapeau(drapeauxAffichage(), CONTROLE_COULEUR);
        s.choisirPlume({StylePlume::Solide, 0, NOIR});
        for (std::int32_t i = 1; i <= nbBoites; ++i) {
            s.choisirBrosse({false, couleur && i == 3 ? rgb(255, 0, 0) : BLANC});
            s.rectangle(boite(i));
        }
    }
    void peindre(Surface& s, const EtatVue& vue, const EtatVue&, const RectL&, const ContexteDessin& contexte) override {
        EtatSauve etat(s);
        const Mapping m = mapping(vue);
        // The mapping is applied to `s` after `etat` has been taken from it, so `dessiner` can
        // work in logical units.
        appliquerMapping(s, m);
        dessiner(s, contexte);
    }

    Survol survoler(PointL p, const EtatVue&, bool, Surface&) override {
        Survol s;
        for (std::int32_t i = 1; i <= nbBoites; ++i) {
            const RectL b = boite(i);
            // The test is half-open, so the right and bottom edges are excluded: x = 150 falls in
            // the gap after box 1. Boxes never overlap, so at most one matches.
            if (p.x < b.gauche || p.x >= b.droite || p.y < b.haut || p.y >= b.bas) continue;
            s.element = i;
            s.sorte = 1;
            s.texteStatutVue = libelle(i);
            if (i == 2) {
                s.surCommentaire = true;
                s.commentaire = "Commentaire de la boîte 2";
            }
            if (i == 3) {
                // This is reached only when a third box exists, which means `ouvrir` succeeded and
                // added the reference.
                s.cible = referencesBoite[1].strFichier;
                s.texteStatut = "Accéder : " + legendeReference(referencesBoite[1]);
            }
        }
        return s;
    }
    const ListeReferences* referencesElement(const Survol& s) const override {
        // Only box 3 carries references; every other element gives none, and `menuAcces` gives an
        // empty menu.
        return s.element == 3 ? &referencesBoite : nullptr;
    }
    std::vector<ElementMenu> menuAcces(const Survol& s) const override {
        return s.element == 3 ? elementsMenuAcces(referencesBoite, 0) : std::vector<ElementMenu>{};
    }

    void listerReferences(const std::function<void(const ReferenceElement&)>& f) override {
        // Calls `f` once, whatever the box count. It passes the reference and the address of its
        // `bDejaVisite` flag.
        ReferenceElement e{"Boîte", 3, &referencesBoite[1], &referencesBoite[1].bDejaVisite};
        f(e);
    }
    std::optional<ProprietesDocument> proprietes() const override {
        ProprietesDocument p;
        p.libelle = nom;
        p.reference = "F-1";
        p.revision = "1";
        p.references = referencesBoite;
        return p;
    }

    std::int32_t CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const override {
        for (std::int32_t i = 1; i <= nbBoites; ++i) ajouterElementRecherche(tab, "Boîte", i, libelle(i), nIndiceFen);
        // The count returned equals the number of entries added: one per box.
        return nbBoites;
    }
    std::optional<PlaceRecherche> placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                 const EtatVue&) const override {
        if (strType != "Boîte" || nIndiceElt < 1 || nIndiceElt > nbBoites) return std::nullopt;
        const RectL b = boite(nIndiceElt);
        PlaceRecherche place;
        // Scrolls so the box starts one gap from the left edge. For box 3 the origin is (300, 0)
        // and the point is (400, 70).
        place.origine = {b.gauche - ECART, 0};
        place.point = {(b.gauche + b.droite) / 2, (b.haut + b.bas) / 2};
        place.contour = b;
        return place;
    }

    std::optional<CadreImage> preparerImage() override {
        // The width is `largeurTotale()` plus ECART, so the right margin equals the left one: 4
        // boxes give a 650 × 140 image.
        return CadreImage{{0, 0}, largeurTotale() + ECART, HAUTEUR + 2 * ECART};
    }
    void dessinerImage(Surface& s, const ContexteDessin& contexte) override { dessiner(s, contexte); }

    CapaciteZones* zones() override { return this; }
    // The second box with its comment, the third with its reference.
    void listerZones(Surface&, const std::function<void(const ZoneActive&)>& f) const override {
        // A single box yields no zones, and two boxes yield only the comment zone.
        for (std::int32_t i = 2; i <= std::min(nbBoites, 3); ++i) {
            ZoneActive z;
            z.sorte = "Boîte";
            z.indice = i;
            z.rectangles.push_back(boite(i));
            if (i == 2) z.commentaire = "Commentaire de la boîte 2";
            if (i == 3) {
                z.references.push_back(referencesBoite[1]);
                z.statut = "Accéder : " + legendeReference(referencesBoite[1]);
            }
            f(z);
        }
    }

    void ecrireJson(EcrivainJson& j) const override {
        j.debutObjet();
        // Writes an object with the type tag, caption, box count and the reference list under
        // "tReferences".
        j.membre("type", "FACTICE");
        j.membre("legende", legende());
        j.membre("nbBoites", nbBoites);
        j.cle("tReferences");
        ecrireReferences(j, referencesBoite);
        j.finObjet();
    }
};

// Registers the made-up kind under its own description: the one line a kind needs.
inline void enregistrerFactice() {
    DocumentFactice::ouvertures = 0;
    enregistrerType(descriptionFactice(), [] { return std::make_unique<DocumentFactice>(); });
}

// Makes the made-up kind's views in place of the tree's, under the tree's description: the
// frame's tests of opening and closing, without reading a file.
inline void remplacerArbreParFactice() {
    DocumentFactice::ouvertures = 0;
    // Binds the tree's kind key to this factory, so opening a tree path creates a DocumentFactice
    // and reads no file.
    enregistrerType(DocumentKind("ABF"), [] { return std::make_unique<DocumentFactice>(); });
}

}  // namespace orv::test
