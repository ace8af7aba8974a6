// Searching a functional tree: the missions whose labels are searched, and where each one is
// brought into the view.
#include "arbre/DocumentArbre.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/DessinArbre.h"
#include "arbre/DispositionArbre.h"
#include "arbre/InteractionArbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/EcrivainJson.h"
#include "view/Outils.h"
#include "view/RegistreTypes.h"

namespace orv {

// ---- Searching ------------------------------------------------------------------------------------

namespace {

// Walks the missions in search order from `premiere`, calling `visiter` on each. The walk keeps
// its depth below `premiere` so that it climbs back no higher than the level it started on.
template <class F>
void parcourirMissionsRecherche(std::int32_t premiere, const Liste<Mission>& missions, F&& visiter) {
    std::vector<bool> vues(static_cast<std::size_t>(missions.taille()) + 1, false);
    std::int32_t m = premiere;
    std::int32_t profondeur = 0;
    while (missions.contient(m) && !vues[static_cast<std::size_t>(m)]) {
        vues[static_cast<std::size_t>(m)] = true;
        visiter(m);
        const Mission& mission = missions[m];
        if (mission.bDeploye && missions.contient(mission.lPremierFils)) {
            m = mission.lPremierFils;
            ++profondeur;
            continue;
        }
        // No child to go down to: the next sibling, or that of the nearest ancestor that has one.
        std::int32_t n = m;
        m = 0;
        while (missions.contient(n)) {
            const Mission& courante = missions[n];
            if (missions.contient(courante.lSuivant)) {
                m = courante.lSuivant;
                break;
            }
            if (profondeur == 0) break;
            --profondeur;
            n = courante.lParent;
        }
    }
}

}  // namespace

std::int32_t OUT_CompterMissionsRecherche(std::int32_t premiere, const Liste<Mission>& missions) {
    std::int32_t n = 0;
    parcourirMissionsRecherche(premiere, missions, [&](std::int32_t) { ++n; });
    return n;
}

std::int32_t OUT_AjouterMissionsRecherche(std::int32_t premiere, const Liste<Mission>& missions,
                                          std::int32_t nIndiceFen, std::vector<ElementRecherche>& tab) {
    std::int32_t n = 0;
    parcourirMissionsRecherche(premiere, missions, [&](std::int32_t m) {
        ajouterElementRecherche(tab, "Mission", m, missions[m].strLibelle, nIndiceFen);
        ++n;
    });
    return n;
}

std::int32_t DocumentArbre::CreerTableauRecherche(std::vector<ElementRecherche>& tab, std::int32_t nIndiceFen) const {
    const std::int32_t n = OUT_CompterMissionsRecherche(arbre.nIndDebut, arbre.tMissions);
    tab.reserve(tab.size() + static_cast<std::size_t>(n));
    return OUT_AjouterMissionsRecherche(arbre.nIndDebut, arbre.tMissions, nIndiceFen, tab);
}

std::optional<PlaceRecherche> DocumentArbre::placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                            const EtatVue& vue) const {
    if (strType != "Mission" || !arbre.tMissions.contient(nIndiceElt)) return std::nullopt;
    const Mission& m = arbre.tMissions[nIndiceElt];
    const double z = vue.fRapportZoom > 0 ? double(vue.fRapportZoom) : 1.0;
    const double W = vue.lLargeurZone;
    const double w = arbre.lLargeurMission;
    PlaceRecherche p;
    // The box centred across the area, its centre line at mid-height.
    p.origine = {versEntier32Borne(m.lX - W / 2 / z + w), m.lY};
    p.point = {versEntier32Borne(m.lX + w / 2), m.lY};
    const double h = arbre.lHauteurMission;
    p.contour = RectL{m.lX, versEntier32Borne(m.lY - h / 2), versEntier32Borne(m.lX + w), versEntier32Borne(m.lY + h / 2)};
    return p;
}

}  // namespace orv
