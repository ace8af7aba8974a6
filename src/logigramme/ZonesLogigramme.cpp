// The places of a flowchart's whole picture that answer the pointer: the actors of the column at
// its left, tasks and connectors, the texts written beside the connectors, the polylines of the
// horizontal flows, the vertical flows (line and label) and the labels of the horizontal flows.
#include <algorithm>

#include "docread/Tag.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "logigramme/InteractionLogigramme.h"
#include "navigation/Acces.h"
#include "view/Outils.h"
#include "view/Police.h"

namespace orv {

namespace {

// How far from a flow's line the pointer still touches it (as the hover code allows).
constexpr std::int32_t TOLERANCE = 2;

// Wraps zoneTrait with the shared TOLERANCE, so every flow line in this file is padded the same
// way the hover code pads it.
RectL segment(PointL p, PointL q) { return zoneTrait(p, q, TOLERANCE); }

// The label's box, from the flow's label origin and its measured text size; the far corner is
// summed in double and passed through versEntier32Borne, so a large origin plus width does not
// overflow int32 (lXLibelle 100 and lLargeurTexte 40.5 give a right edge from 140.5).
template <class Flux>
RectL boiteLibelle(const Flux& f) {
    return {f.lXLibelle, f.lYLibelle, versEntier32Borne(double(f.lXLibelle) + f.lLargeurTexte),
            versEntier32Borne(double(f.lYLibelle) + f.lHauteurTexte)};
}

}  // namespace

// Calls f once per zone in a fixed order: actors, then each task or connector followed by its
// connector texts, then flow polylines, vertical flows and horizontal flow labels. One horizontal
// flow can therefore yield several "FluxH" zones with the same indice.
void DocumentLogigramme::listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const {
    const Logigramme& l = logigramme;
    const double h = l.lHauteurTache, w = l.lLargeurTache;
    // No target gives no status; a version 1 flowchart shows nothing for tasks, a later one the
    // caption legendeTaches builds from the target.
    const auto statutTaches = [&](const std::string& cible) {
        if (cible.empty()) return std::string();
        return l.bLogigrammeVersion1 ? std::string() : legendeTaches(cible);
    };
    // Same rule for flows, except that a version 1 flowchart shows the flow's own label.
    const auto statutFlux = [&](const std::string& cible, const std::string& libelle) {
        if (cible.empty()) return std::string();
        return l.bLogigrammeVersion1 ? libelle : legendeFlux(cible);
    };
    // Keeps only the references the element's access menu lists, in the menu's order, skipping
    // separators and menu indices that liste does not contain.
    const auto references = [&](int sorte, std::int32_t indice, const ListeReferences& liste, ZoneActive& z) {
        Survol s;
        s.element = indice;
        s.sorte = sorte;
        for (const ElementMenu& item : menuAcces(s))
            if (!item.separateur && liste.contient(item.reference)) z.references.push_back(liste[item.reference]);
    };

    // The actors, in the column at the picture's left.
    const std::int32_t place = l.lLargeurColonneActeurs;
    // The column's left edge lies half a task width and half the horizontal gap left of x = 0,
    // then a full column width further: w 100, lEntreTachesX 20 and place 80 give -50 - 10 - 80 =
    // -140.
    const std::int32_t gauche = versEntier32Borne(-w / 2.0 - l.lEntreTachesX / 2.0 - place);
    // Rows are 1-based and bounded by both the row count and the actors actually stored.
    for (std::int32_t r = 1; r <= std::min(l.lNbLignes, l.tActeurs.taille()); ++r) {
        const Acteur& a = l.tActeurs[r];
        if (a.strLibelle.empty()) continue;
        // Row 1 is centred on y = 0, row r on (r - 1) row heights below it.
        const double centre = (double(r) - 1.0) * l.lHauteurLigne;
        ZoneActive z;
        z.sorte = "Acteur";
        z.indice = r;
        z.rectangles.push_back(RectL{gauche, versEntier32Borne(centre - l.lHauteurActeur / 2.0), gauche + place,
                                     versEntier32Borne(centre + l.lHauteurActeur / 2.0)});
        references(SORTE_ACTEUR, r, a.tReferences, z);
        z.commentaire = a.strCommentaire;
        z.statut = a.strLibelle;
        // A single reference in a later-version flowchart shows where it leads instead of the
        // actor's name.
        if (a.nNbReferences == 1 && a.tReferences.contient(1) && !l.bLogigrammeVersion1)
            z.statut = "Accéder : " + legendeReference(a.tReferences[1]);
        f(z);
    }

    // Tasks and connectors, and the texts beside the connectors.
    EtatSauve etat(mesure);
    // The window font, so that textesConnecteur and OUT_LargeurTexte below measure connector texts
    // as they are drawn.
    mesure.choisirPolice(policeFenetre());
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i) {
        const Tache& t = l.tTaches[i];
        if (t.lType != TACHE && t.lType != CONNECTEUR_ENTREE && t.lType != CONNECTEUR_SORTIE) continue;
        ZoneActive z;
        z.sorte = "Tache";
        z.indice = i;
        references(SORTE_TACHE, i, t.tReferences, z);
        // The box spans h centred on the task's lY; a task runs from lX to lX + w.
        const std::int32_t haut = versEntier32Borne(t.lY - h / 2.0), bas = versEntier32Borne(t.lY + h / 2.0);
        if (t.lType == TACHE) {
            z.rectangles.push_back(RectL{t.lX, haut, versEntier32Borne(t.lX + w), bas});
            z.commentaire = t.strCommentaire;
            const Reference* unique = nullptr;
            // The status is shown only when exactly one reference has a target, since otherwise it
            // would be ambiguous.
            std::int32_t avecCible = 0;
            for (const Reference& r : z.references)
                if (!r.strFichier.empty()) {
                    ++avecCible;
                    unique = &r;
                }
            if (avecCible == 1) z.statut = statutTaches(unique->strFichier);
            f(z);
            continue;
        }
        // A connector's zone is a strip along one edge: c inward and 2 outward. An entry connector
        // uses its right edge; with lX 0, w 100 and lHauteurLibelle 14, c is 7 and x runs 93 to
        // 102. An exit connector uses lX, running 2 outward and c inward.
        const std::int32_t c = versEntier32Borne(l.lHauteurLibelle / 2.0);
        const bool entree = t.lType == CONNECTEUR_ENTREE;
        const std::int32_t bord = entree ? versEntier32Borne(t.lX + w) : t.lX;
        z.rectangles.push_back(entree ? RectL{bord - c, haut, bord + 2, bas} : RectL{bord - 2, haut, bord + c, bas});
        // Unlike tasks, connectors count references, not targets.
        if (z.references.size() == 1) z.statut = statutTaches(z.references.front().strFichier);
        f(z);
        // Connector texts only get zones when links are displayed and the connector has
        // references.
        if (!drapeauxAffichage().bPresenceLiens || z.references.empty()) continue;
        for (const TexteConnecteur& texte : textesConnecteur(l, t, drapeauxAffichage(), mesure)) {
            const std::string nu = rogner(texte.texte);
            if (nu.empty() || !texte.reference) continue;
            // Text line n sits n label heights below the connector's bottom edge: lY 50, h 40,
            // ligne 1 and lHauteurLibelle 14 give 84.
            const double y0 = double(t.lY) + double(texte.ligne) * l.lHauteurLibelle + h / 2.0;
            ZoneActive zt;
            zt.sorte = z.sorte;
            zt.indice = i;
            zt.rectangles.push_back(RectL{texte.x, versEntier32Borne(y0),
                                          versEntier32Borne(double(texte.x) + OUT_LargeurTexte(mesure, nu)),
                                          versEntier32Borne(y0 + l.lHauteurLibelle)});
            // Each text's zone carries only its own reference.
            zt.references.push_back(*texte.reference);
            zt.statut = statutTaches(texte.reference->strFichier);
            f(zt);
        }
    }

    // Polylines whose horizontal flow number is not in tFluxH are skipped; the zone's indice is
    // that flow's number, not i.
    for (std::int32_t i = 1; i <= l.tFluxI.taille(); ++i) {
        const FluxI& fi = l.tFluxI[i];
        if (!l.tFluxH.contient(fi.lNumFluxH)) continue;
        const FluxH& fh = l.tFluxH[fi.lNumFluxH];
        ZoneActive z;
        z.sorte = "FluxH";
        z.indice = fi.lNumFluxH;
        // n points make n - 1 steps; with fewer than two points the zone has no rectangle but is
        // still reported.
        const std::int32_t n = std::min(fi.lNbPoints, fi.tPoints.taille());
        for (std::int32_t j = 1; j < n; ++j) {
            const PointL p = fi.tPoints[j], q = fi.tPoints[j + 1];
            // A slanted step is touched along its end point's height, as the hover code does.
            z.rectangles.push_back(p.x != q.x ? segment({p.x, q.y}, q) : segment(p, q));
        }
        if (!fh.strFichier.empty()) z.references.push_back(referenceDuFlux(fh));
        z.commentaire = fh.strCommentaire;
        z.statut = statutFlux(fh.strFichier, fh.strLibelle);
        f(z);
    }
    // A vertical flow's zone is its line at lX2 from lY1 to lY2, plus its label box when it has a
    // label.
    for (std::int32_t i = 1; i <= l.tFluxV.taille(); ++i) {
        const FluxV& fv = l.tFluxV[i];
        ZoneActive z;
        z.sorte = "FluxV";
        z.indice = i;
        z.rectangles.push_back(segment({fv.lX2, fv.lY1}, {fv.lX2, fv.lY2}));
        if (!fv.strLibelle.empty()) z.rectangles.push_back(boiteLibelle(fv));
        if (!fv.strFichier.empty()) z.references.push_back(referenceDuFlux(fv));
        z.commentaire = fv.strCommentaire;
        z.statut = statutFlux(fv.strFichier, fv.strLibelle);
        f(z);
    }
    // Horizontal flow labels get zones of their own, without the comment, after every polyline.
    for (std::int32_t i = 1; i <= l.tFluxH.taille(); ++i) {
        const FluxH& fh = l.tFluxH[i];
        if (fh.strLibelle.empty()) continue;
        ZoneActive z;
        z.sorte = "FluxH";
        z.indice = i;
        z.rectangles.push_back(boiteLibelle(fh));
        if (!fh.strFichier.empty()) z.references.push_back(referenceDuFlux(fh));
        z.statut = statutFlux(fh.strFichier, fh.strLibelle);
        f(z);
    }
}

}  // namespace orv
