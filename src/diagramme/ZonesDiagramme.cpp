// The places of a sequence diagram's whole picture that answer the pointer: processes and
// connectors, the reference texts under the processes, the routes of the I links, the V links
// (line and label) and the labels of the H links.
#include <algorithm>
#include <cmath>

#include "diagramme/DispositionDiagramme.h"
#include "diagramme/DocumentDiagramme.h"
#include "diagramme/InteractionDiagramme.h"
#include "navigation/Acces.h"
#include "view/Outils.h"

namespace orv {

namespace {

// How far from a line the pointer still touches it (as the hover code allows).
constexpr std::int32_t TOLERANCE = 4;

RectL segment(PointL p, PointL q) { return zoneTrait(p, q, TOLERANCE); }

// The band around a slanted segment.
std::vector<PointL> bande(PointL p, PointL q) {
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    const double l = std::sqrt(dx * dx + dy * dy);
    if (l <= 0) return {};
    const double nx = -dy / l * TOLERANCE, ny = dx / l * TOLERANCE;
    const auto pt = [](double x, double y) { return PointL{versEntier32Borne(x), versEntier32Borne(y)}; };
    return {pt(p.x + nx, p.y + ny), pt(q.x + nx, q.y + ny), pt(q.x - nx, q.y - ny), pt(p.x - nx, p.y - ny)};
}

}  // namespace

void DocumentDiagramme::listerZones(Surface& mesure, const std::function<void(const ZoneActive&)>& f) const {
    const Diagramme& d = diagramme;
    const Geometrie g = geometrie(d);
    EtatVue vue;  // the normal view at 100 %, as the whole picture is drawn
    const auto statut = [&](const std::string& cible) { return cible.empty() ? std::string() : legendeAcces(cible); };

    for (std::int32_t i = 1; i <= d.tProcessus.taille(); ++i) {
        const Processus& p = d.tProcessus[i];
        if (p.lType < 1 || p.lType > 3) continue;
        ZoneActive z;
        z.sorte = "Processus";
        z.indice = i;
        Survol s;
        s.element = i;
        s.sorte = SORTE_PROCESSUS;
        for (const ElementMenu& item : menuAcces(s))
            if (!item.separateur && p.tReferences.contient(item.reference))
                z.references.push_back(p.tReferences[item.reference]);
        const RectL b = boiteProcessus(g, p);
        if (p.lType == 1) {
            z.rectangles.push_back(b);
            z.commentaire = p.strCommentaire;
            // The status of the only reference with a target.
            const Reference* unique = nullptr;
            std::int32_t avecCible = 0;
            for (const Reference& r : z.references)
                if (!r.strFichier.empty()) {
                    ++avecCible;
                    unique = &r;
                }
            if (avecCible == 1) z.statut = "Accéder : " + legendeReference(*unique);
        } else {
            // A connector: its triangle and its bar at the box's right edge (entry) or left edge (exit).
            const std::int32_t c = versEntier32Borne(g.hL / 2.0);
            const std::int32_t bord = p.lType == 2 ? b.droite : b.gauche;
            z.rectangles.push_back(p.lType == 2 ? RectL{bord - c, b.haut, bord + 2, b.bas}
                                                : RectL{bord - 2, b.haut, bord + c, b.bas});
        }
        f(z);
        if (p.lType != 1) continue;
        for (const ZoneReference& zr : zonesReferencesProcessus(d, p, vue, drapeauxAffichage(), mesure)) {
            if (!p.tReferences.contient(zr.reference)) continue;
            ZoneActive t;
            t.sorte = z.sorte;
            t.indice = i;
            t.rectangles.push_back(zr.zone);
            t.references.push_back(p.tReferences[zr.reference]);
            t.statut = statut(p.tReferences[zr.reference].strFichier);
            f(t);
        }
    }

    for (std::int32_t i = 1; i <= d.tLiensI.taille(); ++i) {
        const LienI& l = d.tLiensI[i];
        if (!d.tLiensH.contient(l.nNumLienH)) continue;
        const LienH& h = d.tLiensH[l.nNumLienH];
        ZoneActive z;
        z.sorte = "LiensH";
        z.indice = l.nNumLienH;
        const std::size_t n = std::min<std::size_t>(l.tPoints.size(), std::size_t(std::max(0, l.lNbPoints)));
        for (std::size_t j = 1; j < n; ++j) {
            const PointL P = l.tPoints[j - 1], Q = l.tPoints[j];
            if (P.x == Q.x || P.y == Q.y)
                z.rectangles.push_back(segment(P, Q));
            else if (std::vector<PointL> b = bande(P, Q); !b.empty())
                z.polygones.push_back(std::move(b));
        }
        if (!h.URLLien.strFichier.empty()) z.references.push_back(h.URLLien);
        z.commentaire = h.strCommentaire;
        z.statut = statut(h.URLLien.strFichier);
        f(z);
    }

    for (std::int32_t i = 1; i <= d.tLiensV.taille(); ++i) {
        const LienV& l = d.tLiensV[i];
        ZoneActive z;
        z.sorte = "LiensV";
        z.indice = i;
        z.rectangles.push_back(segment({l.lX2, l.lY1}, {l.lX2, l.lY2}));
        if (!l.strLibelle.empty()) z.rectangles.push_back(boiteLibelleLien(l));
        if (!l.URLLien.strFichier.empty()) z.references.push_back(l.URLLien);
        z.commentaire = l.strCommentaire;
        z.statut = statut(l.URLLien.strFichier);
        f(z);
    }

    for (std::int32_t i = 1; i <= d.tLiensH.taille(); ++i) {
        const LienH& l = d.tLiensH[i];
        if (l.strLibelle.empty()) continue;
        ZoneActive z;
        z.sorte = "LiensH";
        z.indice = i;
        z.rectangles.push_back(boiteLibelleLien(l));
        if (!l.URLLien.strFichier.empty()) z.references.push_back(l.URLLien);
        z.statut = statut(l.URLLien.strFichier);
        f(z);
    }
}

}  // namespace orv
