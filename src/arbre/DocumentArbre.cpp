#include "arbre/DocumentArbre.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/DessinArbre.h"
#include "arbre/Disposition.h"
#include "arbre/InteractionArbre.h"
#include "arbre/LectureArbre.h"
#include "arbre/ParametresArbre.h"
#include "docread/Nombres.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/EcrivainJson.h"
#include "view/Outils.h"
#include "view/RegistreTypes.h"

namespace orv {

ResultatOuverture DocumentArbre::ouvrir(const std::string& chemin, Surface& mesure) {
    Arbre lu;
    ResultatOuverture resultat = ouvrirArbre(chemin, lu, mesure);
    if (!resultat.ok) return resultat;
    // The display flags stay those the view was given.
    lu.bTraceRateauArbrePrincipal = arbre.bTraceRateauArbrePrincipal;
    lu.bPresenceCoordonnees = arbre.bPresenceCoordonnees;
    lu.bPresenceLiens = arbre.bPresenceLiens;
    lu.bPresenceReferences = arbre.bPresenceReferences;
    lu.bPresenceLibelles = arbre.bPresenceLibelles;
    lu.bPresenceReferencesLibelles = arbre.bPresenceReferencesLibelles;
    lu.bSauvegarderArchitectureArbre = arbre.bSauvegarderArchitectureArbre;
    lu.bChoixLibelles = arbre.bChoixLibelles;
    arbre = std::move(lu);
    arbre.strNomFichier = chemin;
    return resultat;
}

void DocumentArbre::reprendreEtat(const DocumentVue& ancien) {
    const auto* precedent = dynamic_cast<const DocumentArbre*>(&ancien);
    if (!precedent) return;
    // Missions are matched by their numbers (the first of a number written twice).
    std::unordered_map<std::string_view, bool> deployees;
    deployees.reserve(std::size_t(std::max<std::int32_t>(0, precedent->arbre.lNbMissions)));
    for (const Mission& m : precedent->arbre.tMissions) deployees.try_emplace(m.strNumero, m.bDeploye);
    bool change = false;
    for (Mission& m : arbre.tMissions) {
        const auto trouve = deployees.find(m.strNumero);
        if (trouve != deployees.end() && trouve->second != m.bDeploye) {
            m.bDeploye = trouve->second;
            change = true;
        }
    }
    if (change) redisposerArbre(arbre);
}

void DocumentArbre::prendreParametresAffichage(const Parametres& p) { prendreParametresAffichageArbre(p, arbre); }

DrapeauxAffichage DocumentArbre::drapeauxAffichage() const {
    DrapeauxAffichage d;
    d.bPresenceCoordonnees = arbre.bPresenceCoordonnees;
    d.bPresenceGrille = false;  // a tree has no grid
    d.bPresenceLiens = arbre.bPresenceLiens;
    d.bPresenceReferences = arbre.bPresenceReferences;
    d.bPresenceLibelles = arbre.bPresenceLibelles;
    d.bPresenceReferencesLibelles = arbre.bPresenceReferencesLibelles;
    d.bTraceRateauArbrePrincipal = arbre.bTraceRateauArbrePrincipal;
    d.bSauvegarderArchitectureArbre = arbre.bSauvegarderArchitectureArbre;
    d.bChoixLibelles = arbre.bChoixLibelles;
    return d;
}

void DocumentArbre::definirDrapeauxAffichage(const DrapeauxAffichage& d) {
    arbre.bPresenceCoordonnees = d.bPresenceCoordonnees;
    arbre.bPresenceLiens = d.bPresenceLiens;
    arbre.bPresenceReferences = d.bPresenceReferences;
    arbre.bPresenceLibelles = d.bPresenceLibelles;
    arbre.bPresenceReferencesLibelles = d.bPresenceReferencesLibelles;
    arbre.bTraceRateauArbrePrincipal = d.bTraceRateauArbrePrincipal;
    arbre.bSauvegarderArchitectureArbre = d.bSauvegarderArchitectureArbre;
    arbre.bChoixLibelles = d.bChoixLibelles;
}

std::string DocumentArbre::legende() const { return legendeArbre(arbre); }

double DocumentArbre::echelleDefilement() const { return echelleDefilementArbre(arbre); }

std::int32_t DocumentArbre::origineDepuisValeur(bool, std::int32_t valeur) const {
    return origineDepuisValeurArbre(arbre, valeur);
}

BarresDefilement DocumentArbre::calculerBarres(const EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                               bool bReinitialiser) {
    return calculerBarresArbre(arbre, vue, valeurH, valeurV, bReinitialiser);
}

Mapping DocumentArbre::mapping(const EtatVue& vue) const { return mappingArbre(arbre, vue); }

void DocumentArbre::calculerRectangleVue(EtatVue& vue) const { calculerRectangleVueArbre(arbre, vue); }

RectL DocumentArbre::etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission;
    const double H = vue.lHauteurZone;
    const double dessus = double(arbre.nHDessusArbre) + h, dessous = double(arbre.nHDessousArbre) + h;
    const double T = dessus > H / 2 ? -dessus : -arrondir(H / 2);
    const double B = dessous > H / 2 ? dessous : arrondir(H / 2);
    RectL r;
    r.gauche = versEntier32Borne(-w / 2 - arbre.lLGaucheArbre + souris.x - vue.lGaucheVue);
    r.haut = versEntier32Borne(T + souris.y - vue.lHautVue);
    r.droite = versEntier32Borne(arbre.lLDroiteArbre + 3 * w / 2 + souris.x - vue.lDroiteVue);
    r.bas = versEntier32Borne(B + souris.y - vue.lBasVue);
    return r;
}

void DocumentArbre::peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle,
                            const RectL& zonePixels, const ContexteDessin& contexte) {
    dessinerVueArbre(arbre, vue, vueRectangle, surface, contexte, zonePixels);
}

// ---- The pointer --------------------------------------------------------------------------------

std::string DocumentArbre::texteAcces(const std::string& cible, std::int32_t mission) {
    const Reference* trouvee = nullptr;
    if (arbre.tMissions.contient(mission)) {
        trouvee = referenceDeCible(arbre.tMissions[mission].tReferences, cible);
        return trouvee ? "Accéder : " + legendeReference(*trouvee) : std::string();
    }
    // Among those of all missions, in their order (kept for the target last met).
    if (cible == cibleTexteAcces_) return texteAcces_;
    for (const Mission& m : arbre.tMissions)
        if ((trouvee = referenceDeCible(m.tReferences, cible))) break;
    cibleTexteAcces_ = cible;
    texteAcces_ = trouvee ? "Accéder : " + legendeReference(*trouvee) : std::string();
    return texteAcces_;
}

Survol DocumentArbre::survoler(PointL p, const EtatVue& vue, bool controle, Surface& mesure) {
    Survol s;
    bool surGlyphe = false;
    const std::int32_t indice =
        GES_RechercherMissionClic(arbre, vue, mesure, p.x, p.y, arbre.nIndDebut, s.cible, surGlyphe);
    if (arbre.tMissions.contient(indice)) {
        const Mission& m = arbre.tMissions[indice];
        s.element = indice;
        s.sorte = SORTE_MISSION;
        s.texteStatutVue = m.strLibelle;
        if (GES_RechercherCommentaireMissionClic(arbre, p.x, p.y, indice)) {
            s.surCommentaire = true;
            s.commentaire = m.strCommentaire;
        }
        if (surGlyphe) {
            s.zone = ZONE_GLYPHE;
            s.cible.clear();
            s.forme = controle ? FormePointeur::DeployerTout
                               : (m.bDeploye ? FormePointeur::Replier : FormePointeur::Deployer);
            return s;
        }
    }
    if (!s.cible.empty()) {
        s.surReference = s.element == 0;
        s.texteStatut = texteAcces(s.cible, s.element);
        s.forme = FormePointeur::Main;
    }
    return s;
}

ResultatClic DocumentArbre::cliquer(const Survol& survol, bool controle) {
    ResultatClic r;
    if (survol.zone == ZONE_GLYPHE && arbre.tMissions.contient(survol.element)) {
        Mission& m = arbre.tMissions[survol.element];
        if (m.bDeploye && !controle) {
            m.bDeploye = false;
            if (!arbre.bSauvegarderArchitectureArbre) GES_ReplierSousArbre(arbre, m.lPremierFils);
        } else {
            if (controle) GES_DeployerSousArbre(arbre, m.lPremierFils);
            m.bDeploye = true;
        }
        redisposerArbre(arbre);
        r.redisposer = true;
    } else if (!survol.cible.empty()) {
        r.cible = survol.cible;
    } else if (survol.sorte == SORTE_MISSION && arbre.tMissions.contient(survol.element)) {
        // A mission whose references lead to several places shows them all.
        const Mission& m = arbre.tMissions[survol.element];
        r.description = OUT_CompterURLFichier(m.lNbReferences, m.tReferences) > 1;
    }
    return r;
}

const ListeReferences* DocumentArbre::referencesElement(const Survol& survol) const {
    if (survol.sorte != SORTE_MISSION || !arbre.tMissions.contient(survol.element)) return nullptr;
    return &arbre.tMissions[survol.element].tReferences;
}

std::vector<ElementMenu> DocumentArbre::menuAcces(const Survol& survol) const {
    const ListeReferences* liste = referencesElement(survol);
    if (!liste) return {};
    return elementsMenuAcces(*liste, arbre.tMissions[survol.element].lIndiceLogigrammePrincipal);
}

std::string DocumentArbre::legendeAcces(const std::string& cible) const {
    for (const Mission& m : arbre.tMissions)
        if (const Reference* r = referenceDeCible(m.tReferences, cible)) return "Accéder : " + legendeReference(*r);
    return {};
}

// ---- References, description and properties ------------------------------------------------------

void DocumentArbre::listerReferences(const std::function<void(const ReferenceElement&)>& f) {
    ReferenceElement e;
    e.sorte = "document";
    for (const Reference& r : arbre.tURLArbre) {
        e.reference = &r;
        f(e);
    }
    // Visits mark the missions' references; the title block's keep their marks.
    e.sorte = "Mission";
    for (std::int32_t i = 1; i <= arbre.tMissions.taille(); ++i) {
        e.indice = i;
        for (Reference& r : arbre.tMissions[i].tReferences) {
            e.reference = &r;
            e.visite = &r.bDejaVisite;
            f(e);
        }
    }
}

std::optional<DescriptionElement> DocumentArbre::description(const Survol& survol) {
    using Resultat = std::optional<DescriptionElement>;
    return proteger("EtablirDescription", Resultat{}, [&]() -> Resultat {
        if (survol.sorte != SORTE_MISSION || !arbre.tMissions.contient(survol.element)) return std::nullopt;
        const Mission& m = arbre.tMissions[survol.element];
        DescriptionElement d;
        d.procedure = "EtablirDescription";
        d.titre = "Description Mission";
        d.titreOnglet = "Mission";
        d.libelle = m.strLibelle;
        d.commentaire = m.strCommentaire;
        d.lignes = lignesAvecPrincipale(m.tReferences, m.lIndiceLogigrammePrincipal);
        d.ongletLiens = !m.tReferences.vide();
        d.ligneActive = true;
        return d;
    });
}

std::optional<ProprietesDocument> DocumentArbre::proprietes() const {
    ProprietesDocument p;
    p.libelle = arbre.strLibelleArbre;
    p.reference = arbre.strReferenceArbre;
    p.revision = arbre.strRevisionArbre;
    p.commentaire = arbre.strCommentaireArbre;
    p.references = arbre.tURLArbre;
    return p;
}

// ---- The whole picture ----------------------------------------------------------------------------

std::optional<CadreImage> DocumentArbre::preparerImage() {
    imagePreparee_ = false;
    const std::int32_t racine = arbre.nIndDebut;
    if (!arbre.tMissions.contient(racine)) return std::nullopt;
    racineAvantImage_ = {arbre.tMissions[racine].lX, arbre.tMissions[racine].lY};
    imagePreparee_ = true;
    // As the copy does: the tree laid out again from the first column, the root at Y 0.
    CadreImage cadre;
    const bool dispose = protegerEnSilence(false, [&] {
        const double w = arbre.lLargeurMission, h = arbre.lHauteurMission, gx = arbre.lEntreMissionsX;
        const std::int32_t niveauRacine = arbre.tMissions[racine].nNiveau;
        std::int32_t dessus = 0, dessous = 0, niveaux = 0;
        AFF_CalculerArbre(arbre, racine, dessus, dessous, niveaux, versEntier32((1.0 - niveauRacine) * (w + gx)), 0);
        const double n = double(niveaux) - niveauRacine + 1;
        cadre.largeur = versEntier32((n - 1) * (w + gx) + 2 * w);
        cadre.hauteur = versEntier32(double(dessus) + dessous + 2 * h);
        cadre.origine = {versEntier32(-w / 2), versEntier32(-double(dessus) - h)};
        return cadre.largeur > 0 && cadre.hauteur > 0;
    });
    if (!dispose) return std::nullopt;
    return cadre;
}

void DocumentArbre::dessinerImage(Surface& surface, const ContexteDessin& contexte) {
    // A printed page keeps the printer's font.
    if (contexte.cible() != CibleDessin::Impression) surface.choisirPolice(policeFenetre());
    surface.choisirCouleurTexte(NOIR);
    AFF_DessinerArbre(arbre, surface, arbre.nIndDebut, contexte);
}

void DocumentArbre::terminerImage() {
    if (!imagePreparee_) return;
    imagePreparee_ = false;
    protegerEnSilence([&] {
        const std::int32_t racine = arbre.nIndDebut;
        if (!arbre.tMissions.contient(racine)) return;
        arbre.tMissions[racine].lX = racineAvantImage_.x;
        arbre.tMissions[racine].lY = racineAvantImage_.y;
        redisposerArbre(arbre);
    });
}

ProprietesSortie DocumentArbre::proprietesSortie() const {
    ProprietesSortie p;
    p.titre = {arbre.strLibelleArbre, arbre.strReferenceArbre, arbre.strRevisionArbre, arbre.bAfficheCopie};
    p.nomTravail = "Arbre fonctionnel -" + arbre.strLibelleArbre;
    p.paysage = false;
    p.hauteurLibelle = arbre.lHauteurLibelle;
    p.recouvrementMosaique = arbre.lHauteurMission / 2.0;
    p.facteurCopie = 40.0;
    p.limiteCopie = false;
    return p;
}

// ---- JSON -----------------------------------------------------------------------------------------

namespace {

void ecrireMission(EcrivainJson& j, const Mission& m) {
    j.debutObjet();
    j.membre("strNumero", m.strNumero);
    j.membre("lX", m.lX);
    j.membre("lY", m.lY);
    j.membre("strLibelle", m.strLibelle);
    j.membre("lPrecedent", m.lPrecedent);
    j.membre("lSuivant", m.lSuivant);
    j.membre("lParent", m.lParent);
    j.membre("lPremierFils", m.lPremierFils);
    j.membre("nNiveau", std::int32_t(m.nNiveau));
    j.membre("lRang", m.lRang);
    j.membre("lCouleurContour", m.lCouleurContour);
    j.membre("lCouleurFond", m.lCouleurFond);
    j.membre("strCommentaire", m.strCommentaire);
    j.cle("tReferences");
    ecrireReferences(j, m.tReferences);
    j.membre("lNbReferences", m.lNbReferences);
    j.membre("lIndiceLogigrammePrincipal", m.lIndiceLogigrammePrincipal);
    j.membre("bDeploye", m.bDeploye);
    j.membre("bToutVisite", m.bToutVisite);
    j.finObjet();
}

}  // namespace

void DocumentArbre::ecrireJson(EcrivainJson& j) const {
    const Arbre& a = arbre;
    j.debutObjet();
    j.membre("type", "ABF");
    j.membre("legende", legendeArbre(a));
    j.membre("strNomFichier", a.strNomFichier);
    j.membre("strLibelleArbre", a.strLibelleArbre);
    j.membre("strReferenceArbre", a.strReferenceArbre);
    j.membre("strRevisionArbre", a.strRevisionArbre);
    j.membre("strCommentaireArbre", a.strCommentaireArbre);
    j.membre("bAfficheCopie", a.bAfficheCopie);
    j.cle("tURLArbre");
    ecrireReferences(j, a.tURLArbre);
    j.membre("nNbURLArbre", a.nNbURLArbre);
    j.membre("lNbLignesMission", a.lNbLignesMission);
    j.membre("lLargeurMission", a.lLargeurMission);
    j.membre("lHauteurLibelle", a.lHauteurLibelle);
    j.membre("lHauteurMission", a.lHauteurMission);
    j.membre("lEntreMissionsX", a.lEntreMissionsX);
    j.membre("lEntreMissionsY", a.lEntreMissionsY);
    j.membre("lNbMissions", a.lNbMissions);
    j.membre("lNbNiveauxMax", a.lNbNiveauxMax);
    j.membre("nIndDebut", a.nIndDebut);
    j.cle("tMissions");
    j.debutTableau();
    for (const Mission& m : a.tMissions) ecrireMission(j, m);
    j.finTableau();
    j.membre("nHDessusArbre", a.nHDessusArbre);
    j.membre("nHDessousArbre", a.nHDessousArbre);
    j.membre("nNbNiveaux", a.nNbNiveaux);
    j.membre("lLGaucheArbre", a.lLGaucheArbre);
    j.membre("lLDroiteArbre", a.lLDroiteArbre);
    j.finObjet();
}

void enregistrerArbre() {
    enregistrerType(DocumentKind::ABF, [] { return std::make_unique<DocumentArbre>(); });
}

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
