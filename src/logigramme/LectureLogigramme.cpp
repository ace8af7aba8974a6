#include "logigramme/LectureLogigramme.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "docread/Grille.h"
#include "docread/Nombres.h"
#include "docread/Ouverture.h"
#include "docread/Parallele.h"
#include "docread/TexteInterne.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/LectureVersion1.h"
#include "logigramme/DocumentLogigramme.h"

namespace orv {

namespace {

constexpr std::string_view FIN_DOCUMENT = "<!LGM>";

// A number of the file stored in a 32-bit field; out of range, the document is refused.
std::int32_t entier32(double v, std::string_view cle) { return versEntier32(v, cle); }
std::int16_t entier16(double v, std::string_view cle) { return versEntier16(v, cle); }

// Task and actor sizes that leave nothing to draw refuse the document, naming the value.
void verifierTailles(const Logigramme& l) {
    const bool v1 = l.bLogigrammeVersion1;
    verifierTaille(l.lLargeurTache, v1 ? "la largeur des tâches" : "LARTA=", 1,
                   "la largeur des tâches doit être positive");
    verifierTaille(l.lNbLignesTache, v1 ? "la hauteur des tâches" : "HAUTA=", 0,
                   "la hauteur des tâches, en lignes, ne peut pas être négative");
    verifierTaille(l.lLargeurActeur, v1 ? "la largeur des acteurs" : "LARAC=", 0,
                   "la largeur des acteurs ne peut pas être négative");
}

// A coordinate of a route's point in logical units; its key ("X3=") is named only in the failure,
// so that the many points of a document cost no text.
std::int32_t versLogiquePoint(float valeur, std::int32_t pas, char axe, std::int32_t point) {
    const double v = double(valeur) * double(pas);
    if (std::fabs(v) <= ETENDUE_MAXIMALE_LOGIGRAMME) return static_cast<std::int32_t>(arrondir(v));
    return versLogique(valeur, pas, std::string(1, axe) + std::to_string(point) + "=");
}

// True when the number read is 1 (a flag written "BPRESENT=1").
bool vautUn(double v) { return arrondir(v) == 1.0; }

// The references of a "<URL>" text, within what the viewer holds, a reference without a target
// counting as already visited. Sorted by type then reference when asked, else in file order.
void verifierNombreReferences(std::int32_t n) { verifierNombreElements(n, "références"); }

ListeReferences lireReferences(std::string texte, bool trier) {
    return TAG_LireReferences(std::move(texte),
                              {.trier = trier, .sansCibleVisitee = true, .verifierNombre = verifierNombreReferences});
}

std::int16_t nombreReferences(const ListeReferences& liste) {
    return entier16(liste.taille(), "le nombre de références");
}

// The link of a flow record: the target inside its "<URL>" block, and the type, label and
// reference read from the whole record when there is a target.
template <class Flux>
void lireLienFlux(const BlocElement& bloc, Flux& f) {
    f.strFichierEcrit = TAG_LireValeur(bloc.contenu("<URL>", "<!URL>"), "FILE=");
    f.strFichier = majuscules(f.strFichierEcrit);
    if (!f.strFichier.empty()) {
        f.strTypeLien = bloc.valeur("TYPE=");
        f.strLibelleLien = bloc.contenu("<LIB>", "<!LIB>");
        f.strReferenceLien = bloc.contenu("<REF>", "<!REF>");
    }
}

// The label box and anchor point of a flow record, in column and row units and logical units.
template <class Flux>
void lirePositionsFlux(const BlocElement& bloc, const Logigramme& l, Flux& f) {
    f.fXLibelle = float(bloc.nombre("LX="));
    f.fYLibelle = float(bloc.nombre("LY="));
    f.fXPoint = float(bloc.nombre("PX="));
    f.fYPoint = float(bloc.nombre("PY="));
    f.lXLibelle = versLogique(f.fXLibelle, l.lLargeurColonne, "LX=");
    f.lYLibelle = versLogique(f.fYLibelle, l.lHauteurLigne, "LY=");
    f.lXPoint = versLogique(f.fXPoint, l.lLargeurColonne, "PX=");
    f.lYPoint = versLogique(f.fYPoint, l.lHauteurLigne, "PY=");
}

template <class Flux>
void mesurerFlux(Surface& mesure, Flux& f) {
    const TailleL t = mesurerLibelleFlux(mesure, f.strLibelle);
    f.lLargeurTexte = t.cx;
    f.lHauteurTexte = t.cy;
}

// Reading a block of element lines whose opening line was just read: every line up to and
// including its closing line (or the document's, or the body's) joined into `texte`, each
// preceded by a line break; then each line holding `marqueur` (letter case ignored) is handed
// to `surLigne`, in order. Returns the last line read.
template <class SurLigne>
std::string lireBlocElements(FichierTag& fichier, std::string& texte, std::string_view fermeture,
                             std::string_view fermetureCorps, std::string_view marqueur, SurLigne&& surLigne) {
    std::string_view ligne;
    reserverPourLaSuite(texte, fichier);
    const std::size_t debut = texte.size();
    if (fichier.finAtteinte())
        texte += SAUT_LIGNE;  // an empty line, the end being reached
    else
        ligne = fichier.ajouterLignesJusquA(texte, {fermeture, FIN_DOCUMENT, fermetureCorps}, true);
    interne::pourChaqueLigneAvec<true>(std::string_view(texte).substr(debut), marqueur, surLigne);
    return std::string(ligne);
}

struct Blocs {
    BlocTitre titre;
    std::string acteurs, taches, fluxH, fluxI, fluxV;
    std::int32_t nbActeurs = 0;
    bool titreFerme = false;
    bool parametresFerme = false;
    bool blocsFermes = true;
};

void lireParametres(FichierTag& fichier, Logigramme& l, Blocs& b) {
    std::string ligne;
    do {
        ligne = fichier.lireLigne();
        auto nombre = [&](std::string_view cle) { return entier32(TAG_LireNombre(ligne, cle), cle); };
        const bool chevron = ligne.find('>') != std::string::npos;
        if (TAG_Contient(ligne, "<LARAC=")) {
            l.lLargeurActeur = nombre("LARAC=");
        } else if (TAG_Contient(ligne, "<LARTA=")) {
            l.lLargeurTache = nombre("LARTA=");
        } else if (TAG_Contient(ligne, "<HAUTA=")) {
            l.lNbLignesTache = nombre("HAUTA=");
        } else if (TAG_Contient(ligne, "<COLH=") && chevron) {
            l.lCouleurFluxH = nombre("COLH=");
        } else if (TAG_Contient(ligne, "<COLA=")) {
            l.lCouleurFluxHAssocie = nombre("COLA=");
        } else if (TAG_Contient(ligne, "<COLV=")) {
            l.lCouleurFluxV = nombre("COLV=");
        } else if (TAG_Contient(ligne, "<NBLIG=") && chevron) {
            const double n = TAG_LireNombre(ligne, "NBLIG=");
            verifierNombreLignes(n);
            l.lNbLignes = nombre("NBLIG=");
        } else if (TAG_Contient(ligne, "<NBCOL=") && chevron) {
            l.lNbColonnes = nombre("<NBCOL=");
        } else if (TAG_Contient(ligne, "<COLVIO=") && chevron) {
            l.lCouleurFluxVInterneOutils = nombre("<COLVIO=");
        } else if (TAG_Contient(ligne, "<COPIE=")) {
            l.bAfficheCopie = TAG_Contient(ligne, "<COPIE=Vrai>");
        }
    } while (ligne != "<!PARAM>" && ligne != FIN_DOCUMENT && !fichier.finAtteinte());
    b.parametresFerme = rogner(ligne) == "<!PARAM>";
}

// One more actor or task line in the body: counted (`quoi` names the sort in the failure), and
// its row raises the number of rows.
void compterLigneElement(std::string_view li, std::int32_t& nombre, const char* quoi, Logigramme& l) {
    verifierNombreElements(std::int64_t(nombre) + 1, quoi);
    ++nombre;
    const double lig = TAG_LireNombre(li, "LIG=");
    if (lig > l.lNbLignes) {
        verifierNombreLignes(lig);
        l.lNbLignes = entier32(lig, "LIG=");
    }
}

// The body; returns its last line.
std::string lireCorps(FichierTag& fichier, std::string_view fermeture, Logigramme& l, Blocs& b) {
    std::string ligne = fichier.lireLigne();
    while (ligne != fermeture && ligne != FIN_DOCUMENT && !fichier.finAtteinte()) {
        const std::string t = rogner(ligne);
        if (t == "<ACTEUR>") {
            ligne = lireBlocElements(fichier, b.acteurs, "<!ACTEUR>", fermeture, "<ID", [&](std::string_view li) {
                compterLigneElement(li, b.nbActeurs, "acteurs", l);
            });
            b.blocsFermes = b.blocsFermes && rogner(ligne) == "<!ACTEUR>";
        } else if (t == "<TACHE>") {
            ligne = lireBlocElements(fichier, b.taches, "<!TACHE>", fermeture, "<ID ", [&](std::string_view li) {
                compterLigneElement(li, l.lNbTaches, "tâches", l);
                // Connectors never widen the grid.
                if (vautUn(TAG_LireNombre(li, "NTYPE="))) {
                    const double col = TAG_LireNombre(li, "COL=");
                    if (col > l.lNbColonnes) l.lNbColonnes = entier32(col, "COL=");
                }
            });
            b.blocsFermes = b.blocsFermes && rogner(ligne) == "<!TACHE>";
        } else if (t == "<FLXH>") {
            l.lNbFluxH = TAG_LireBloc(fichier, b.fluxH, "<ID ", {"<!FLXH>", FIN_DOCUMENT, fermeture});
            verifierNombreElements(l.lNbFluxH, "flux horizontaux");
            ligne = fichier.lireLigne();
        } else if (t == "<FLXI>") {
            l.lNbFluxI = TAG_LireBloc(fichier, b.fluxI, "<ID", {"<!FLXI>", FIN_DOCUMENT, fermeture});
            verifierNombreElements(l.lNbFluxI, "tracés de flux");
            ligne = fichier.lireLigne();
        } else if (t == "<FLXV>") {
            l.lNbFluxV = TAG_LireBloc(fichier, b.fluxV, "<ID ", {"<!FLXV>", FIN_DOCUMENT, fermeture});
            verifierNombreElements(l.lNbFluxV, "flux verticaux");
            ligne = fichier.lireLigne();
        } else {
            ligne = fichier.lireLigne();
        }
    }
    return ligne;
}

// ---- The model from the collected blocks ------------------------------------------------------

void construireActeurs(Logigramme& l, Blocs& b) {
    preparerActeurs(l);
    DecoupeurBlocs decoupeur(std::move(b.acteurs));
    for (std::int32_t k = 1; k <= b.nbActeurs; ++k) {
        const std::string_view e = decoupeur.extraireVue("<!ID>");
        const BlocElement bloc(e);
        const std::int32_t ligne = entier32(bloc.nombre("LIG="), "LIG=");
        // A record for a row outside the lanes has no lane to describe.
        if (!l.tActeurs.contient(ligne))
            throw Echec("Acteur " + std::to_string(k) + " : la ligne " + std::to_string(ligne) +
                        " n'existe pas (le logigramme compte " + std::to_string(l.lNbLignes) + " lignes).");
        Acteur& a = l.tActeurs[ligne];
        a = Acteur{};
        a.lCouleurFond = entier32(bloc.nombre("COLF="), "COLF=");
        a.lCouleurContour = entier32(bloc.nombre("COLC="), "COLC=");
        a.lType = entier32(bloc.nombre("NTYPE="), "NTYPE=");
        a.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
        a.strCommentaire = bloc.contenu("<COM>", "<!COM>");
        a.bEncadre = vautUn(bloc.nombre("BPRESENT="));
        a.lCouleurEncadre = entier32(bloc.nombre("COLACTENCADRE="), "COLACTENCADRE=");
        a.nLongueurEncadre = entier16(bloc.nombre("NLONGUEUR="), "NLONGUEUR=");
        a.tReferences = lireReferences(bloc.contenu("<URL>", "<!URL>"), false);
        a.nNbReferences = nombreReferences(a.tReferences);
    }
}

void construireTaches(Logigramme& l, Blocs& b) {
    l.tTaches.vider();
    l.tTaches.redimensionner(l.lNbTaches);
    DecoupeurBlocs decoupeur(std::move(b.taches));
    for (std::int32_t k = 1; k <= l.lNbTaches; ++k) {
        const std::string_view e = decoupeur.extraireVue("<!ID>");
        const BlocElement bloc(e);
        Tache& t = l.tTaches[k];
        t.lType = entier32(bloc.nombre("NTYPE="), "NTYPE=");
        t.lColonne = entier32(bloc.nombre("COL="), "COL=");
        t.lLigne = entier32(bloc.nombre("LIG="), "LIG=");
        if (t.lLigne < 0)
            throw Echec("Tâche " + std::to_string(k) + " : numéro de ligne négatif (" + std::to_string(t.lLigne) + ").");
        t.bToutVisite = false;
        t.bNaturePresente = vautUn(bloc.nombre("BPRESENT="));
        if (t.bNaturePresente) {
            t.lNature = entier32(bloc.nombre("LTYPE="), "LTYPE=");
            t.strNature = texteNature(t.lNature);
        }
        if (t.lType == TACHE) {
            t.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
            t.strCommentaire = bloc.contenu("<COM>", "<!COM>");
        }
        t.tReferences = lireReferences(bloc.contenu("<URL>", "<!URL>"), true);
        t.nNbReferences = nombreReferences(t.tReferences);
        placerTache(l, t);
    }
}

// The horizontal flows but for the measure of their labels; `lus` counts the flows read.
void construireFluxH(Logigramme& l, Blocs& b, std::int32_t& lus) {
    l.tFluxH.vider();
    l.tFluxH.redimensionner(l.lNbFluxH);
    DecoupeurBlocs decoupeur(std::move(b.fluxH));
    for (std::int32_t k = 1; k <= l.lNbFluxH; ++k, ++lus) {
        const std::string_view e = decoupeur.extraireVue("<!ID>");
        const BlocElement bloc(e);
        FluxH& f = l.tFluxH[k];
        f.bCondition = bloc.contient("COND=Vrai");
        f.strLibelleSimple = bloc.contenu("<LIB>", "<!LIB>");
        f.strLibelle = f.strLibelleSimple;
        if (f.bCondition && bloc.contient("<LIBCOND>") && bloc.contient("<!LIBCOND>")) {
            f.strLibelleCondition = bloc.contenu("<LIBCOND>", "<!LIBCOND>");
            if (!f.strLibelle.empty()) f.strLibelle += SAUT_LIGNE;
            f.strLibelle += "(" + f.strLibelleCondition + ")";
        }
        f.strCommentaire = bloc.contenu("<COM>", "<!COM>");
        f.bDocumentAssocie = bloc.contient("DOCA=Vrai>");
        lireLienFlux(bloc, f);
        lirePositionsFlux(bloc, l, f);
    }
}

void lireFluxI(std::string_view e, const Logigramme& l, FluxI& f) {
    const BlocElement bloc(e);
    f.lNumFluxH = entier32(bloc.nombre("NUM="), "NUM=");
    f.tPointsGrille = lirePointsFluxI(e);
    f.lNbPoints = f.tPointsGrille.taille();
    f.tPoints.redimensionner(f.lNbPoints);
    for (std::int32_t i = 1; i <= f.lNbPoints; ++i)
        f.tPoints[i] = {versLogiquePoint(f.tPointsGrille[i].x, l.lLargeurColonne, 'X', i),
                        versLogiquePoint(f.tPointsGrille[i].y, l.lHauteurLigne, 'Y', i)};
}

void construireFluxV(Logigramme& l, Blocs& b, Surface& mesure) {
    l.tFluxV.vider();
    l.tFluxV.redimensionner(l.lNbFluxV);
    DecoupeurBlocs decoupeur(std::move(b.fluxV));
    for (std::int32_t k = 1; k <= l.lNbFluxV; ++k) {
        const std::string_view e = decoupeur.extraireVue("<!ID>");
        const BlocElement bloc(e);
        FluxV& f = l.tFluxV[k];
        f.bCondition = bloc.contient("COND=Vrai");
        f.strLibelleSimple = bloc.contenu("<LIB>", "<!LIB>");
        f.strLibelle = f.strLibelleSimple;
        // A vertical flow shows its condition text whatever its condition flag says.
        if (bloc.contient("<LIBCOND>") && bloc.contient("<!LIBCOND>")) {
            f.strLibelleCondition = bloc.contenu("<LIBCOND>", "<!LIBCOND>");
            if (!f.strLibelle.empty()) f.strLibelle += SAUT_LIGNE;
            f.strLibelle += "(" + f.strLibelleCondition + ")";
        }
        f.strCommentaire = bloc.contenu("<COM>", "<!COM>");
        lireLienFlux(bloc, f);
        lirePositionsFlux(bloc, l, f);
        mesurerFlux(mesure, f);
        f.fX1 = float(bloc.nombre("X1="));
        f.fX2 = f.fX1;
        f.fY1 = float(bloc.nombre("Y1="));
        f.fY2 = float(bloc.nombre("Y2="));
        f.lX1 = versLogique(f.fX1, l.lLargeurColonne, "X1=");
        f.lY1 = versLogique(f.fY1, l.lHauteurLigne, "Y1=");
        f.lX2 = versLogique(f.fX2, l.lLargeurColonne, "X1=");
        f.lY2 = versLogique(f.fY2, l.lHauteurLigne, "Y2=");
    }
}

ResultatOuverture lireContenu(FichierTag& fichier, Logigramme& l, Surface& mesure) {
    l.lNbTaches = l.lNbLignes = l.lNbColonnes = l.lNbFluxH = l.lNbFluxI = l.lNbFluxV = 0;
    Blocs b;
    std::string ligne;
    while (!fichier.finAtteinte() && ligne != FIN_DOCUMENT) {
        ligne = fichier.lireLigne();
        if (ligne == "<TITLE>" || ligne == "<TITRE>") {
            const std::string_view fermeture = ligne == "<TITLE>" ? "<!TITLE>" : "<!TITRE>";
            ligne = LireBlocTitre(fichier, "LBG", fermeture, FIN_DOCUMENT, b.titre);
            b.titreFerme = rogner(ligne) == fermeture;
        } else if (ligne == "<PARAM>") {
            lireParametres(fichier, l, b);
        } else if (ligne == "<BODY>" || ligne == "<CORPS>") {
            const std::string_view fermeture = ligne == "<BODY>" ? "<!BODY>" : "<!CORPS>";
            ligne = lireCorps(fichier, fermeture, l, b);
            b.blocsFermes = b.blocsFermes && rogner(ligne) == fermeture;
        }
    }

    // The model, whatever the outcome of the reading.
    l.cartouche = cartoucheDe(b.titre);
    calculerTaillesDerivees(l, mesure);
    verifierEtendueLogigramme(l);
    l.tURLLogigramme = lireReferences(std::move(b.titre.strURL), true);
    l.nNbURLLogigramme = nombreReferences(l.tURLLogigramme);
    // The flows read nothing the other records hold: they are read on another thread meanwhile.
    // The labels of the horizontal ones are measured here, on the one measuring surface, once
    // the tasks are read and while the routes are: a failure is the one the reading in file
    // order meets first.
    std::exception_ptr echecFluxH;
    std::int32_t fluxHLus = 0;
    std::promise<void> finFluxH;
    std::future<void> fluxHLusTous = finFluxH.get_future();
    // The routes are read in runs by both threads once each is done with its own part.
    l.tFluxI.vider();
    l.tFluxI.redimensionner(l.lNbFluxI);
    LotsPartages lotsFluxI(l.lNbFluxI, ELEMENTS_PAR_LOT);
    const auto lireFluxIEnLots = [&] {
        lireBlocsEnLots(lotsFluxI, b.fluxI, "<!ID>",
                        [&](std::int32_t k, std::string_view e) { lireFluxI(e, l, l.tFluxI[k]); });
    };
    enParallele(
        [&] {
            construireActeurs(l, b);
            construireTaches(l, b);
            fluxHLusTous.wait();
            for (std::int32_t k = 1; k <= fluxHLus; ++k) mesurerFlux(mesure, l.tFluxH[k]);
            if (!echecFluxH) lireFluxIEnLots();
        },
        [&] {
            try {
                construireFluxH(l, b, fluxHLus);
            } catch (...) {
                echecFluxH = std::current_exception();
            }
            finFluxH.set_value();
            if (!echecFluxH) lireFluxIEnLots();
        },
        std::int64_t(l.lNbFluxH) + l.lNbFluxI);
    if (echecFluxH) std::rethrow_exception(echecFluxH);
    lotsFluxI.signalerEchec();
    construireFluxV(l, b, mesure);

    ResultatOuverture resultat;
    resultat.ok = b.titreFerme && b.parametresFerme && b.blocsFermes;
    if (!b.titreFerme)
        resultat.description = "Fichier incomplet : bloc <TITLE> absent ou non fermé.";
    else if (!b.parametresFerme)
        resultat.description = "Fichier incomplet : bloc <PARAM> absent ou non fermé.";
    else if (!b.blocsFermes)
        resultat.description = "Fichier incomplet : bloc <BODY> ou bloc d'éléments non fermé.";
    return resultat;
}

// Characters 2 to 6 of the trimmed line are "1.0.0" (the version written as a quoted text).
bool versionUn(std::string_view ligne) {
    const std::string t = rogner(ligne);
    if (t.empty()) return false;
    return std::string_view(t).substr(interne::caractereSuivant(t, 0)).substr(0, 5) == "1.0.0";
}

// The flowchart's reader on the opening path: the tag format, or the first format of the suite.
class LecteurLogigramme final : public LecteurDocument {
public:
    LecteurLogigramme(Logigramme& logigramme, Surface& mesure) : logigramme_(logigramme), mesure_(mesure) {}

    const Regles& regles() const override {
        // A file that is not a flowchart, even an empty one, and a failure of the content, are
        // said without a box.
        static const Regles REGLES{.lignesBlanchesIgnorees = false,
                                   .fichierVideSignale = false,
                                   .autreDocumentSignale = false,
                                   .titreEchecLecture = nullptr,
                                   .nature = "un logigramme",
                                   .attendu = "<LGM",
                                   .autreAttendu = "la version 1.0.0"};
        return REGLES;
    }
    bool reconnaitre(std::string_view premiereLigne) override {
        const bool balises = TAG_Contient(premiereLigne, "<LGM");
        version1_ = !balises && versionUn(premiereLigne);
        logigramme_.bLogigrammeVersion1 = version1_;
        return balises || version1_;
    }
    std::string prefixeEchecLecture() const override {
        return version1_ ? std::string(PREFIXE_ECHEC_VERSION1) : std::string("Lecture du logigramme impossible : ");
    }
    ResultatOuverture lireContenu(FichierTag& fichier) override {
        if (version1_) return LireContenuFichierVer1(fichier, logigramme_, mesure_);
        return orv::lireContenu(fichier, logigramme_, mesure_);
    }
    void terminer(const std::string& chemin) override {
        logigramme_.strNomFichier = chemin;
        verifierTailles(logigramme_);
        disposerLogigramme(logigramme_, mesure_);
    }

private:
    Logigramme& logigramme_;
    Surface& mesure_;
    bool version1_ = false;  // the opening line announces the first format; else the tag format
};

}  // namespace

// ---------------------------------------------------------------------------------------------

ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Logigramme& l, Surface& mesure) {
    LecteurLogigramme lecteur(l, mesure);
    return lireContenuDocument(fichier, lecteur);
}

ResultatOuverture ouvrirLogigramme(const std::string& chemin, Logigramme& l, Surface& mesure) {
    LecteurLogigramme lecteur(l, mesure);
    return ouvrirDocument(chemin, lecteur);
}

ResultatOuverture ouvrirLogigrammeDepuisOctets(std::string octets, const std::string& chemin, Logigramme& l,
                                               Surface& mesure) {
    LecteurLogigramme lecteur(l, mesure);
    return ouvrirDocumentDepuisOctets(std::move(octets), chemin, lecteur);
}

std::string legendeLogigramme(const Logigramme& l) {
    return legendeCartouche(descriptionLogigramme().prefixeLegende, l.cartouche);
}

void calculerTaillesDerivees(Logigramme& l, Surface& mesure) {
    {
        EtatSauve etat(mesure);
        mesure.choisirPolice(policeFenetre());
        l.lHauteurLibelle = mesure.mesurerTexte("Essai de texte").cy;
    }
    const double hl = l.lHauteurLibelle;
    const bool v1 = l.bLogigrammeVersion1;
    const std::string_view hauteur = v1 ? "la hauteur des tâches" : "HAUTA=";
    const std::string_view largeur = v1 ? "la largeur des tâches" : "LARTA=";
    l.lHauteurTache = versEntier32(double(l.lNbLignesTache) * hl + 2.0, hauteur, l.lNbLignesTache);
    l.lEntreTachesY = versEntier32(hl * 3.0 / 2.0);
    l.lEntreTachesX = versEntier32(double(l.lLargeurTache) / 2.0, largeur, l.lLargeurTache);
    l.lLargeurColonne = versEntier32(double(l.lLargeurTache) + l.lEntreTachesX, largeur, l.lLargeurTache);
    l.lHauteurLigne = versEntier32(double(l.lHauteurTache) + l.lEntreTachesY, hauteur, l.lNbLignesTache);
    l.lHauteurActeur = versEntier32((double(l.lNbLignesTache) + 1.0) * hl + 2.0, hauteur, l.lNbLignesTache);
    l.lLargeurColonneActeurs = versEntier32(double(l.lLargeurActeur) * 22.0 / 20.0,
                                            v1 ? "la largeur des acteurs" : "LARAC=", l.lLargeurActeur);
    l.lLargeurColonneActeursStable = l.lLargeurColonneActeurs;
}

void preparerActeurs(Logigramme& l) {
    l.tActeurs.vider();
    l.tActeurs.redimensionner(l.lNbLignes);
    for (Acteur& a : l.tActeurs) {
        a.lCouleurContour = 0;
        a.lCouleurFond = 16777215;
        a.lType = 1;
    }
}

void placerTache(const Logigramme& l, Tache& t) {
    t.lX = versEntier32((double(t.lColonne) - 1.0) * l.lLargeurColonne, l.bLogigrammeVersion1 ? "la colonne" : "COL=",
                        t.lColonne);
    t.lY = versEntier32((double(t.lLigne) - 1.0) * l.lHauteurLigne, l.bLogigrammeVersion1 ? "la ligne" : "LIG=",
                        t.lLigne);
    AFF_CalculerCoordonneesTache(t.lColonne, t.lLigne, t.strCoordonnees);
}

std::int32_t versLogique(float valeur, std::int32_t pas, std::string_view nom) {
    const double v = double(valeur) * double(pas);
    if (!(std::fabs(v) <= ETENDUE_MAXIMALE_LOGIGRAMME))
        throw Echec("Valeur hors limites pour " + std::string(nom) + " : " + nombreEnTexte(valeur));
    return versEntier32(v, nom, valeur);
}

TailleL mesurerLibelleFlux(Surface& mesure, const std::string& libelle) {
    if (libelle.empty()) return {0, 0};
    EtatSauve etat(mesure);
    mesure.choisirPolice(policeFenetre());
    RectL boite{0, 0, 0, 0};
    mesure.dessinerTexte(libelle, boite, DT_CALCULER);
    return {boite.largeur(), boite.hauteur()};
}

std::string texteNature(std::int32_t nature) {
    switch (nature) {
        case 0: return "Conc";
        case 1: return "Réal";
        case 2: return "Ctrl";
        case 3: return "Val°";
        case 4: return "...";
        default: return {};
    }
}

namespace {

// The working tables of `lirePointsFluxI`, kept from one route to the next: a chart has tens of
// thousands of routes, each of a few corners. A table grown by a very long route is given back.
struct BrouillonTrace {
    struct Occurrence {
        char axe;  // 'X' or 'Y'
        std::size_t debutChiffres, finChiffres;
    };
    std::vector<Occurrence> occurrences;
    std::vector<char> presentX, presentY;
    std::vector<std::size_t> positionX, positionY;

    static constexpr std::size_t GARDE = 4096;  // entries kept between routes
    struct Rendre {
        BrouillonTrace& b;
        ~Rendre() {
            if (b.occurrences.capacity() > GARDE || b.presentX.capacity() > GARDE || b.positionX.capacity() > GARDE)
                b = BrouillonTrace{};
        }
    };
};

}  // namespace

Liste<PointGrille> lirePointsFluxI(std::string_view e) {
    thread_local BrouillonTrace brouillon;
    const BrouillonTrace::Rendre rendre{brouillon};
    using Occurrence = BrouillonTrace::Occurrence;
    // Every "X" or "Y" (either case) followed by digits names the numbers written by the
    // prefixes of those digits ("X12" holds "X1" and "X12"). Numbers beyond the count of such
    // prefixes cannot all be present, so they are not needed to find the first one missing.
    std::vector<Occurrence>& occurrences = brouillon.occurrences;
    occurrences.clear();
    std::size_t nbPrefixes = 0;
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
        const char c = e[i];
        if (c != 'X' && c != 'x' && c != 'Y' && c != 'y') continue;
        std::size_t j = i + 1;
        while (j < e.size() && e[j] >= '0' && e[j] <= '9') ++j;
        if (j == i + 1) continue;
        occurrences.push_back({char(c & ~0x20), i + 1, j});
        nbPrefixes += j - i - 1;
    }
    const std::size_t limite = nbPrefixes + 1;
    std::vector<char>& presentX = brouillon.presentX;
    std::vector<char>& presentY = brouillon.presentY;
    presentX.assign(limite + 1, 0);
    presentY.assign(limite + 1, 0);
    for (const Occurrence& o : occurrences) {
        if (e[o.debutChiffres] == '0') continue;  // "X0..." writes no number from 1 up
        std::size_t n = 0;
        for (std::size_t k = o.debutChiffres; k < o.finChiffres; ++k) {
            n = n * 10 + std::size_t(e[k] - '0');
            if (n > limite) break;
            (o.axe == 'X' ? presentX : presentY)[n] = 1;
        }
    }
    std::size_t n = 1;
    while (n <= limite && (presentX[n] || presentY[n])) ++n;
    const std::size_t nbPoints = n - 1;
    verifierNombreElements(std::int64_t(nbPoints), "points d'un tracé");

    // The first "Xi=" and "Yi=" of each number, as written: upper case, and the digits of i as
    // they stand (digits with a leading zero name no point).
    constexpr std::size_t ABSENTE = std::string_view::npos;
    std::vector<std::size_t>& positionX = brouillon.positionX;
    std::vector<std::size_t>& positionY = brouillon.positionY;
    positionX.assign(nbPoints + 1, ABSENTE);
    positionY.assign(nbPoints + 1, ABSENTE);
    for (const Occurrence& o : occurrences) {
        const char axe = e[o.debutChiffres - 1];
        if (axe != 'X' && axe != 'Y') continue;
        if (o.finChiffres >= e.size() || e[o.finChiffres] != '=') continue;
        if (e[o.debutChiffres] == '0') continue;
        std::size_t numero = 0;
        for (std::size_t k = o.debutChiffres; k < o.finChiffres && numero <= nbPoints; ++k)
            numero = numero * 10 + std::size_t(e[k] - '0');
        if (numero > nbPoints) continue;
        std::size_t& position = (axe == 'X' ? positionX : positionY)[numero];
        if (position == ABSENTE) position = o.finChiffres + 1;
    }
    // A coordinate whose key is missing is that of the point before. (Only the key itself
    // counts: "X21=" does not give point 2 an x of 0.)
    auto valeur = [&](const std::vector<std::size_t>& positions, std::size_t i, float precedente) {
        return positions[i] == ABSENTE ? precedente : float(TAG_LireNombreA(e, positions[i]));
    };

    Liste<PointGrille> points(static_cast<std::int32_t>(nbPoints));
    PointGrille precedent;  // the empty point 0
    for (std::size_t i = 1; i <= nbPoints; ++i) {
        PointGrille p;
        p.x = valeur(positionX, i, precedent.x);
        p.y = valeur(positionY, i, precedent.y);
        points[static_cast<std::int32_t>(i)] = p;
        precedent = p;
    }
    return points;
}

void verifierNombreLignes(double nbLignes) {
    if (nbLignes > NB_LIGNES_MAXIMAL)
        throw Echec("Le logigramme compte trop de lignes (" + nombreEnTexte(nbLignes) + ") : " +
                    std::to_string(NB_LIGNES_MAXIMAL) + " au plus.");
}

void verifierNombreElements(std::int64_t n, const char* quoi) {
    if (n > NB_ELEMENTS_MAXIMAL_LOGIGRAMME)
        throw Echec(std::string("Le logigramme compte trop de ") + quoi + " : " +
                    std::to_string(NB_ELEMENTS_MAXIMAL_LOGIGRAMME) + " au plus.");
}

void verifierEtendueLogigramme(const Logigramme& l) {
    const double largeur = std::fabs(double(l.lNbColonnes) * l.lLargeurColonne) + std::fabs(double(l.lLargeurTache)) +
                           std::fabs(double(l.lLargeurColonneActeurs)) + std::fabs(double(l.lEntreTachesX));
    const double hauteur = std::fabs(double(l.lNbLignes) * l.lHauteurLigne) + 2.0 * std::fabs(double(l.lHauteurTache)) +
                           std::fabs(double(l.lEntreTachesY)) + std::fabs(double(l.lHauteurActeur));
    if (!(largeur <= ETENDUE_MAXIMALE_LOGIGRAMME) || !(hauteur <= ETENDUE_MAXIMALE_LOGIGRAMME))
        throw Echec("Le logigramme est trop grand pour être affiché (dépassement de capacité).");
}

}  // namespace orv
