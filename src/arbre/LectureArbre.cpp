#include "arbre/LectureArbre.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <functional>
#include <utility>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/DispositionArbre.h"
#include "docread/Nombres.h"
#include "docread/Ouverture.h"
#include "docread/Parallele.h"
#include "docread/TexteInterne.h"
#include "arbre/DocumentArbre.h"

namespace orv {

namespace {

constexpr std::string_view FIN_DOCUMENT = "<!ABF>";
constexpr std::string_view FIN_MISSION = "<!ID";
constexpr const char* TITRE_LECTURE = "LireTag";

MiseAJourVisitesArbre& miseAJourVisites() {
    static MiseAJourVisitesArbre m;
    return m;
}

// A block needs one more line and the file has none left.
void lireLigneRequise(FichierTag& fichier, std::string& ligne) {
    if (fichier.finAtteinte()) finDeFichierAtteinte();
    fichier.lireLigne(ligne);
}

std::int32_t compterPoints(std::string_view numero) {
    std::int32_t n = 0;
    for (char c : numero)
        if (c == '.') ++n;
    return n;
}

// A whole text that is a 16-bit integer (blanks around it allowed, a sign allowed).
std::optional<std::int16_t> entier16(std::string_view texte) {
    const std::string t = rogner(texte);
    std::size_t i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negatif = t[i++] == '-';
    if (i >= t.size()) return std::nullopt;
    long valeur = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        valeur = valeur * 10 + (t[i] - '0');
        if (valeur > 32768) return std::nullopt;
    }
    if (negatif) valeur = -valeur;
    if (valeur < -32768 || valeur > 32767) return std::nullopt;
    return static_cast<std::int16_t>(valeur);
}

// The missions by trimmed number, the first in file order for each number: an open table of
// hashes and mission indices, twice as large as the missions are many, probed in line.
class IndexMissions {
public:
    // numeros[i]: the number of mission i, from 1; numeros[0] is not used. The trimmed numbers
    // are copied one after the other, so that comparing with them stays within a small text.
    explicit IndexMissions(const std::vector<std::string_view>& numeros) {
        const std::size_t nombre = numeros.empty() ? 0 : numeros.size() - 1;
        std::size_t longueur = 0;
        for (std::size_t i = 1; i <= nombre; ++i) longueur += numeros[i].size();
        texte_.reserve(longueur);
        debuts_.assign(nombre + 2, 0);
        std::size_t taille = 16;
        while (taille < 2 * nombre) taille *= 2;
        cases_.assign(taille, Case{});
        masque_ = taille - 1;
        for (std::size_t i = 1; i <= nombre; ++i) {
            const std::string_view cle = vueRognee(numeros[i]);
            debuts_[i] = texte_.size();
            texte_.append(cle);
            debuts_[i + 1] = texte_.size();
            const std::uint32_t h = hacher(cle);
            std::size_t c = h & masque_;
            for (; cases_[c].indice != 0; c = (c + 1) & masque_)
                if (cases_[c].hache == h && cleDe(cases_[c].indice) == cle) break;
            if (cases_[c].indice == 0) cases_[c] = Case{h, std::int32_t(i)};
        }
    }

    std::int32_t chercher(std::string_view numero) const {
        const std::string_view cle = vueRognee(numero);
        const std::uint32_t h = hacher(cle);
        for (std::size_t c = h & masque_; cases_[c].indice != 0; c = (c + 1) & masque_)
            if (cases_[c].hache == h && cleDe(cases_[c].indice) == cle) return cases_[c].indice;
        return 0;
    }

private:
    struct Case {
        std::uint32_t hache = 0;
        std::int32_t indice = 0;  // 0: free
    };
    static std::string_view vueRognee(std::string_view t) {
        const std::size_t debut = t.find_first_not_of(' ');
        if (debut == std::string_view::npos) return {};
        const std::size_t fin = t.find_last_not_of(' ');
        return t.substr(debut, fin - debut + 1);
    }
    static std::uint32_t hacher(std::string_view cle) {
        const std::uint64_t h = std::hash<std::string_view>{}(cle);
        return std::uint32_t(h ^ (h >> 32));
    }
    std::string_view cleDe(std::int32_t indice) const {
        const std::size_t i = std::size_t(indice);
        return std::string_view(texte_).substr(debuts_[i], debuts_[i + 1] - debuts_[i]);
    }

    std::string texte_;                  // the trimmed numbers, one after the other
    std::vector<std::size_t> debuts_;    // where each begins; one more for the end of the last
    std::vector<Case> cases_;
    std::size_t masque_ = 0;
};

// The four links of a mission, under the names they have in it.
struct LiensMission {
    std::int32_t lPrecedent = 0;
    std::int32_t lSuivant = 0;
    std::int32_t lParent = 0;
    std::int32_t lPremierFils = 0;
};

// Links the chain that starts at `numero` under `parent`, and every subtree below it; liens(i)
// gives the links of mission i. The chains still to link wait on an explicit stack; each
// mission is reached at most once, since the numbers asked for are all different.
template <class Liens>
std::int32_t lierMissions(Liens&& liens, const IndexMissions& index, std::string numero, std::int32_t parent) {
    struct Chaine {
        std::string numero;
        std::int32_t premier;  // the mission of that number
        std::int32_t parent;
    };
    const std::int32_t premier = index.chercher(numero);
    if (premier == 0) return 0;
    std::vector<Chaine> pile;
    pile.push_back({std::move(numero), premier, parent});
    while (!pile.empty()) {
        Chaine chaine = std::move(pile.back());
        pile.pop_back();
        std::int32_t precedent = 0;
        std::string courant = std::move(chaine.numero);
        std::int32_t a = chaine.premier;
        for (;;) {
            auto& m = liens(a);
            m.lParent = chaine.parent;
            m.lSuivant = 0;
            std::string numeroFils = courant + ".1";
            m.lPremierFils = index.chercher(numeroFils);
            if (m.lPremierFils != 0) pile.push_back({std::move(numeroFils), m.lPremierFils, a});
            if (precedent != 0) {
                liens(precedent).lSuivant = a;
                m.lPrecedent = precedent;
            }
            precedent = a;
            courant = numeroSuivant(courant);
            if (courant.empty()) break;
            a = index.chercher(courant);
            if (a == 0) break;
        }
    }
    return premier;
}

// An extent of the layout beyond the coordinates: the failure names the value that makes it so.
void verifierEtendue(double etendue, std::string_view nom, double valeur) {
    if (!(etendue <= ETENDUE_MAXIMALE_ARBRE))
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + nombreEnTexte(valeur) +
                    " (l'arbre serait trop grand pour être disposé)");
}

// Everything of a mission but its links.
void lireMission(std::string_view texte, Mission& mission) {
    const BlocElement bloc(texte);
    mission.bDeploye = true;
    mission.strNumero = bloc.valeur("NUM=");
    mission.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
    mission.lCouleurContour = versEntier32(bloc.nombre("COLC="), "COLC=");
    mission.lCouleurFond = versEntier32(bloc.nombre("COLF="), "COLF=");
    mission.strCommentaire = bloc.contenu("<COM>", "<!COM>");
    mission.nNiveau = versEntier16(bloc.nombre("COL="), "COL=");
    mission.lRang = mission.nNiveau;
    mission.tReferences = TAG_LireReferences(bloc.contenu("<URL>", "<!URL>"));
    mission.lNbReferences = mission.tReferences.taille();
    mission.lIndiceLogigrammePrincipal = 0;
    for (std::int32_t r = 1; r <= mission.lNbReferences; ++r) {
        const Reference& ref = mission.tReferences[r];
        if (ref.strLien == "PRINCIPAL" && ref.strType == "LOGIGRAMME") {
            mission.lIndiceLogigrammePrincipal = r;
            break;
        }
    }
}

// The sizes that follow from the missions and the tree font.
void mesurerMissions(Arbre& arbre, Surface& mesure) {
    // Text metrics: the line height of the tree font.
    {
        EtatSauve etat(mesure);
        mesure.choisirPolice(policeFenetre());
        arbre.lHauteurLibelle = mesure.mesurerTexte("Essai de texte").cy;
    }
    arbre.lEntreMissionsY = arbre.lHauteurLibelle;
    arbre.lEntreMissionsX = versEntier32(2.0 * arbre.lHauteurLibelle);
    arbre.lHauteurMission = versEntier32(double(arbre.lNbLignesMission) * arbre.lHauteurLibelle + 2.0, "HAUMIS=",
                                         arbre.lNbLignesMission);

    // The layout stacks the missions one row apart and puts the levels side by side: both
    // extents must stay well inside the 32-bit coordinates.
    verifierEtendue(double(arbre.lNbMissions) *
                        (std::fabs(double(arbre.lHauteurMission)) + std::fabs(double(arbre.lEntreMissionsY))),
                    "HAUMIS=", arbre.lNbLignesMission);
    double niveauExtreme = std::fabs(double(arbre.lNbNiveauxMax));
    for (const Mission& m : arbre.tMissions) niveauExtreme = std::max(niveauExtreme, std::fabs(double(m.nNiveau)));
    verifierEtendue((niveauExtreme + 1.0) *
                        (std::fabs(double(arbre.lLargeurMission)) + std::fabs(double(arbre.lEntreMissionsX))),
                    "LARMIS=", arbre.lLargeurMission);
}

// The root and the links of the missions, from their numbers alone, read from the body on
// their own; blocs receives the text of each mission. Touches only the missions' links and the
// root's index.
void lierArbre(std::string_view corps, Arbre& arbre, std::vector<std::string_view>& blocs) {
    const std::int32_t nombre = arbre.lNbMissions;
    blocs.assign(std::size_t(nombre) + 1, {});
    std::vector<std::string_view> numeros(std::size_t(nombre) + 1);
    {
        DecoupeurBlocs decoupeur(DecoupeurBlocs::SansCopie{}, corps);
        for (std::size_t i = 1; i <= std::size_t(nombre); ++i) {
            blocs[i] = decoupeur.extraireVue(FIN_MISSION);
            numeros[i] = TAG_LireValeurVue(blocs[i], "NUM=");
        }
    }

    // Root: the fewest "." wins, then the smallest number; the first one on a tie.
    std::int32_t meilleur = 1;
    std::int32_t pointsMeilleur = compterPoints(numeros[1]);
    for (std::int32_t i = 2; i <= nombre; ++i) {
        const std::string_view numero = numeros[std::size_t(i)];
        const std::int32_t points = compterPoints(numero);
        if (points < pointsMeilleur ||
            (points == pointsMeilleur && OUT_ComparerNumeros(numero, numeros[std::size_t(meilleur)]) == -1)) {
            meilleur = i;
            pointsMeilleur = points;
        }
    }
    arbre.nIndDebut = meilleur;

    // The links are made in a table of their own, small enough to stay near the processor,
    // then written into the missions in file order.
    std::vector<LiensMission> liens(std::size_t(nombre) + 1);
    const std::string_view numeroRacine = numeros[std::size_t(meilleur)];
    std::string premierNumero = numeroRacine == "0" ? std::string("1") : std::string(numeroRacine) + ".1";
    const IndexMissions index(numeros);
    liens[std::size_t(meilleur)].lSuivant = 0;
    const std::int32_t premierFils = lierMissions(
        [&](std::int32_t i) -> LiensMission& { return liens[std::size_t(i)]; }, index, std::move(premierNumero), meilleur);
    liens[std::size_t(meilleur)].lPremierFils = premierFils;
    for (std::int32_t i = 1; i <= nombre; ++i) {
        const LiensMission& l = liens[std::size_t(i)];
        Mission& m = arbre.tMissions[i];
        m.lPrecedent = l.lPrecedent;
        m.lSuivant = l.lSuivant;
        m.lParent = l.lParent;
        m.lPremierFils = l.lPremierFils;
    }
}

// The reading proper; throws on failure.
ResultatOuverture lireContenu(FichierTag& fichier, Arbre& arbre, Surface& mesure) {
    ResultatOuverture resultat;
    arbre.lNbMissions = 0;
    arbre.nIndDebut = 1;
    arbre.lNbNiveauxMax = 0;
    bool titreComplet = false;
    bool parametresComplet = false;
    bool corpsComplet = true;

    BlocTitre titre;  // kept across title blocks: a sub-block read again replaces its field only
    std::string corps;
    std::string ligne;
    while (!fichier.finAtteinte() && ligne != FIN_DOCUMENT) {
        fichier.lireLigne(ligne);
        if (ligne == "<TITLE>" || ligne == "<TITRE>") {
            const std::string_view fermeture = ligne == "<TITLE>" ? "<!TITLE>" : "<!TITRE>";
            if (fichier.finAtteinte()) finDeFichierAtteinte();
            ligne = LireBlocTitre(fichier, "LBF", fermeture, FIN_DOCUMENT, titre);
            titreComplet = rogner(ligne) == fermeture;
        } else if (ligne == "<PARAM>") {
            do {
                lireLigneRequise(fichier, ligne);
                if (TAG_Contient(ligne, "<HAUMIS=")) {
                    arbre.lNbLignesMission = versEntier32(TAG_LireNombre(ligne, "<HAUMIS="), "HAUMIS=");
                } else if (TAG_Contient(ligne, "<LARMIS=")) {
                    arbre.lLargeurMission = versEntier32(TAG_LireNombre(ligne, "<LARMIS="), "LARMIS=");
                } else if (TAG_Contient(ligne, "<COPIE=")) {
                    arbre.bAfficheCopie = TAG_Contient(ligne, "<COPIE=Vrai>");
                }
            } while (ligne != "<!PARAM>" && ligne != FIN_DOCUMENT && !fichier.finAtteinte());
            parametresComplet = rogner(ligne) == "<!PARAM>";
        } else if (ligne == "<BODY>" || ligne == "<CORPS>") {
            const std::string_view fermeture = ligne == "<BODY>" ? "<!BODY>" : "<!CORPS>";
            reserverPourLaSuite(corps, fichier);
            const std::size_t debutBloc = corps.size();
            if (fichier.finAtteinte()) finDeFichierAtteinte();
            ligne = fichier.ajouterLignesJusquA(corps, {fermeture, FIN_DOCUMENT}, true);
            // Every line holding "<ID" (letter case ignored) is a mission; the first "COL=" of a
            // line gives a level.
            const std::string_view bloc = std::string_view(corps).substr(debutBloc);
            interne::pourChaqueLigneAvec<true>(bloc, "<ID", [&](std::string_view) {
                ++arbre.lNbMissions;
                if (arbre.lNbMissions > NB_MISSIONS_MAXIMAL)
                    throw Echec("L'arbre contient trop de missions : plus de " + std::to_string(NB_MISSIONS_MAXIMAL) + ".");
            });
            interne::pourChaqueLigneAvec<false>(bloc, "COL=", [&](std::string_view l) {
                const double niveau = TAG_LireNombre(l, "COL=");
                if (niveau > arbre.lNbNiveauxMax) arbre.lNbNiveauxMax = versEntier32(niveau, "COL=");
            });
            corpsComplet = rogner(ligne) == fermeture;
        }
    }

    arbre.cartouche = cartoucheDe(titre);

    // Document references.
    arbre.tURLArbre = TAG_LireReferences(titre.strURL);
    arbre.nNbURLArbre = arbre.tURLArbre.taille();

    // Missions, cut from the body text in file order. The links and the root need only the
    // numbers: another thread makes them from the body while this one reads the missions; then
    // it reads missions too, in the runs that are left.
    if (arbre.lNbMissions <= 0)
        throw Echec("Le corps du document ne contient aucune mission : l'arbre n'a pas de racine.");
    arbre.tMissions.vider();
    arbre.tMissions.redimensionner(arbre.lNbMissions);
    {
        LotsPartages lots(arbre.lNbMissions, ELEMENTS_PAR_LOT);
        std::exception_ptr echecLiens;
        enParallele(
            [&] {
                lireBlocsEnLots(lots, corps, FIN_MISSION,
                                [&](std::int32_t i, std::string_view texte) { lireMission(texte, arbre.tMissions[i]); });
            },
            [&] {
                std::vector<std::string_view> blocs;
                try {
                    lierArbre(corps, arbre, blocs);
                } catch (...) {
                    echecLiens = std::current_exception();
                    return;
                }
                lots.lire([&](std::int32_t i) { lireMission(blocs[std::size_t(i)], arbre.tMissions[i]); });
            },
            arbre.lNbMissions);
        lots.signalerEchec();
        mesurerMissions(arbre, mesure);
        if (echecLiens) std::rethrow_exception(echecLiens);
    }

    // Visited marks of the references, from the visited list of the session.
    if (miseAJourVisites()) miseAJourVisites()(arbre);

    resultat.ok = titreComplet && parametresComplet && corpsComplet;
    if (!titreComplet)
        resultat.description = "Fichier incomplet : bloc <TITLE> absent ou non fermé.";
    else if (!parametresComplet)
        resultat.description = "Fichier incomplet : bloc <PARAM> absent ou non fermé.";
    else if (!corpsComplet)
        resultat.description = "Fichier incomplet : bloc <BODY> non fermé.";
    return resultat;
}

// The tree's reader on the opening path.
class LecteurArbre final : public LecteurDocument {
public:
    LecteurArbre(Arbre& arbre, Surface& mesure) : arbre_(arbre), mesure_(mesure) {}

    const Regles& regles() const override {
        // A tree skips lines of blanks before its opening line too; every failure of its
        // opening is shown in a box, those of its content under their own title.
        static const Regles REGLES{.lignesBlanchesIgnorees = true,
                                   .fichierVideSignale = true,
                                   .autreDocumentSignale = true,
                                   .titreEchecLecture = TITRE_LECTURE,
                                   .nature = "un arbre fonctionnel",
                                   .attendu = "<ABF"};
        return REGLES;
    }
    bool reconnaitre(std::string_view premiereLigne) override { return TAG_Contient(premiereLigne, "<ABF"); }
    ResultatOuverture lireContenu(FichierTag& fichier) override {
        return orv::lireContenu(fichier, arbre_, mesure_);
    }
    void terminer(const std::string& chemin) override {
        // Negative mission sizes refuse the document, naming the value. (A tree without a width
        // still shows its numbers, its links and its markers.)
        verifierTaille(arbre_.lLargeurMission, "LARMIS=", 0, "la largeur des missions ne peut pas être négative");
        verifierTaille(arbre_.lNbLignesMission, "HAUMIS=", 0,
                       "la hauteur des missions, en lignes, ne peut pas être négative");
        disposerArbre(arbre_);
        arbre_.strNomFichier = chemin;
    }

private:
    Arbre& arbre_;
    Surface& mesure_;
};

}  // namespace

ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Arbre& arbre, Surface& mesure) {
    LecteurArbre lecteur(arbre, mesure);
    return lireContenuDocument(fichier, lecteur);
}

ResultatOuverture ouvrirArbre(const std::string& chemin, Arbre& arbre, Surface& mesure) {
    LecteurArbre lecteur(arbre, mesure);
    return ouvrirDocument(chemin, lecteur);
}

ResultatOuverture ouvrirArbreDepuisOctets(std::string octets, const std::string& chemin, Arbre& arbre,
                                          Surface& mesure) {
    LecteurArbre lecteur(arbre, mesure);
    return ouvrirDocumentDepuisOctets(std::move(octets), chemin, lecteur);
}

std::string legendeArbre(const Arbre& arbre) {
    return legendeCartouche(descriptionArbre().prefixeLegende, arbre.cartouche);
}

std::int32_t OUT_ChercherMission(std::string_view numero, std::int32_t nombre, const Liste<Mission>& missions) {
    const std::string cherche = rogner(numero);
    if (nombre > missions.taille()) nombre = missions.taille();
    for (std::int32_t i = 1; i <= nombre; ++i)
        if (rogner(missions[i].strNumero) == cherche) return i;
    return 0;
}

bool OUT_SeparerNumero(std::string_view numero, std::string& tete, std::string& queue) {
    const std::size_t point = numero.rfind('.');
    if (point == std::string_view::npos) {
        tete = std::string(numero);
        queue.clear();
        return false;
    }
    tete = std::string(numero.substr(0, point));
    queue = std::string(numero.substr(point));
    return true;
}

std::string numeroSuivant(std::string_view numero) {
    // The usual number: a last component of up to 15 digits, incremented without the general
    // reading below (which gives the same text for it).
    {
        const std::size_t point = numero.rfind('.');
        const std::string_view composante = point == std::string_view::npos ? numero : numero.substr(point + 1);
        if (!composante.empty() && composante.size() <= 15 &&
            std::all_of(composante.begin(), composante.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            long long valeur = 0;
            for (char c : composante) valeur = valeur * 10 + (c - '0');
            char chiffres[24];
            const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur + 1).ptr;
            std::string suivant;
            const std::size_t tete = point == std::string_view::npos ? 0 : point + 1;
            suivant.reserve(tete + std::size_t(fin - chiffres));
            suivant.append(numero.substr(0, tete));
            suivant.append(chiffres, fin);
            return suivant;
        }
    }
    std::string tete, queue;
    const bool point = OUT_SeparerNumero(numero, tete, queue);
    const double suivant = TAG_ValeurDebut(point ? std::string_view(queue).substr(1) : numero) + 1.0;
    // Only a whole number that a double holds exactly can be written back and incremented again.
    if (!std::isfinite(suivant) || std::fabs(suivant) >= 9007199254740992.0 || suivant != std::floor(suivant))
        return {};
    const std::string composante = std::to_string(static_cast<long long>(suivant));
    return point ? tete + "." + composante : composante;
}

std::int32_t OUT_ConstruireArbre(std::int32_t nombre, Liste<Mission>& missions, std::string_view numero,
                                 std::int32_t parent) {
    if (nombre > missions.taille()) nombre = missions.taille();
    std::vector<std::string_view> numeros(std::size_t(std::max<std::int32_t>(nombre, 0)) + 1);
    for (std::int32_t i = 1; i <= nombre; ++i) numeros[std::size_t(i)] = missions[i].strNumero;
    const IndexMissions index(numeros);
    return lierMissions([&](std::int32_t i) -> Mission& { return missions[i]; }, index, std::string(numero), parent);
}

int OUT_ComparerNumeros(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    const std::int32_t pointsA = compterPoints(a);
    const std::int32_t pointsB = compterPoints(b);
    if (pointsA > pointsB) return 1;
    if (pointsA < pointsB) return -1;
    if (pointsA == 0) {
        const auto va = entier16(a);
        const auto vb = entier16(b);
        if (!va || !vb) return 0;
        return *vb < *va ? 1 : -1;
    }
    // Component by component from the left; the last components decide when all others agree.
    std::size_t ia = 0, ib = 0;
    for (std::int32_t k = 0; k < pointsA; ++k) {
        const std::size_t fa = a.find('.', ia);
        const std::size_t fb = b.find('.', ib);
        const double ca = TAG_ValeurDebut(a.substr(ia, fa - ia));
        const double cb = TAG_ValeurDebut(b.substr(ib, fb - ib));
        if (cb < ca) return 1;
        if (cb > ca) return -1;
        ia = fa + 1;
        ib = fb + 1;
    }
    return TAG_ValeurDebut(b.substr(ib)) < TAG_ValeurDebut(a.substr(ia)) ? 1 : -1;
}

void installerMiseAJourVisitesArbre(MiseAJourVisitesArbre miseAJour) { miseAJourVisites() = std::move(miseAJour); }

}  // namespace orv
