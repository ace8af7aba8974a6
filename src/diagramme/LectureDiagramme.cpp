#include "diagramme/LectureDiagramme.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "diagramme/DispositionDiagramme.h"
#include "docread/Grille.h"
#include "docread/Nombres.h"
#include "docread/Ouverture.h"
#include "docread/Parallele.h"
#include "docread/TexteInterne.h"
#include "diagramme/DocumentDiagramme.h"

namespace orv {

namespace {

constexpr std::string_view FIN_DOCUMENT = "<!DGE>";
constexpr std::string_view FIN_ELEMENT = "<!ID>";

// A line the reading needs and the file does not have.
[[noreturn]] void finInattendue(std::string_view apres) {
    throw Echec("Fichier incomplet : le fichier se termine juste après la ligne " + std::string(apres) + ".");
}

// A number of the file stored in a 32-bit field, named by its attribute; out of range, the
// document is refused.
std::int32_t entier32(double v, std::string_view cle) { return versEntier32(v, cle); }

// A single real as the file gives it: values beyond the single range become infinite (and
// then fail the conversion to logical units).
float reelSimple(double v) {
    if (std::isnan(v)) return 0.0f;
    if (v > double(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
    if (v < -double(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// A grid value in logical units: round(value x size).
std::int32_t versLogique(float valeur, std::int32_t taille, std::string_view cle) {
    return versEntier32(double(valeur) * double(taille), cle, valeur);
}

// The same for a coordinate of a route's point: its key ("3X=") is named only in the failure, so
// that the many points of a document cost no text.
std::int32_t versLogiquePoint(float valeur, std::int32_t taille, std::size_t point, std::string_view cle) {
    const double r = arrondir(double(valeur) * double(taille));
    if (r >= -2147483648.0 && r <= 2147483647.0) return static_cast<std::int32_t>(r);
    return versLogique(valeur, taille, std::to_string(point) + std::string(cle));
}

void verifierNombre(std::int32_t n, const char* quoi) {
    if (n > NB_ELEMENTS_MAXIMAL_DIAGRAMME)
        throw Echec("Le diagramme contient trop d'éléments : plus de " +
                    std::to_string(NB_ELEMENTS_MAXIMAL_DIAGRAMME) + " " + quoi + ".");
}

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// A value written right after its "=" at i: a blank or a tab there means no value (0); the
// value ends at the first character that cannot continue it (a blank among others).
double nombreDepuis(std::string_view t, std::size_t i) {
    if (i >= t.size() || t[i] == ' ' || t[i] == '\t') return 0.0;
    return TAG_ValeurDebut(t.substr(i));
}

// ---- Parameters ---------------------------------------------------------------------------------

bool contient(std::string_view ligne, std::string_view motif) {
    return interne::chercher(ligne, motif) != std::string_view::npos;
}

void appliquerParametre(const std::string& ligne, Diagramme& d) {
    const bool chevron = contient(ligne, ">");
    if (contient(ligne, "<LARPROC=") && chevron) {
        d.lLargeurProcessus = entier32(TAG_LireNombre(ligne, "LARPROC="), "LARPROC=");
    } else if (contient(ligne, "<HAUTPROC=") && chevron) {
        d.lNbLignesProcessus = entier32(TAG_LireNombre(ligne, "HAUTPROC="), "HAUTPROC=");
    } else if (contient(ligne, "<COLH=") && chevron) {
        d.lCouleurLienH = entier32(TAG_LireNombre(ligne, "COLH="), "COLH=");
    } else if (contient(ligne, "<COLV=") && chevron) {
        d.lCouleurLienV = entier32(TAG_LireNombre(ligne, "COLV="), "COLV=");
    } else if (TAG_Contient(ligne, "<NBLIG=") && chevron) {
        // The body may already have raised the count: the larger one stays.
        d.lNbLignes = std::max(d.lNbLignes, entier32(TAG_LireNombre(ligne, "NBLIG="), "NBLIG="));
    } else if (TAG_Contient(ligne, "<NBCOL=") && chevron) {
        d.lNbColonnes = std::max(d.lNbColonnes, entier32(TAG_LireNombre(ligne, "<NBCOL="), "NBCOL="));
    } else if (TAG_Contient(ligne, "<COPIE=")) {
        d.bAfficheCopie = TAG_Contient(ligne, "<COPIE=Vrai>");
    }
}

// The last column that an element line covers: COL= + NBCOL= - 1.
double derniereColonne(std::string_view ligne) {
    return arrondir(TAG_LireNombre(ligne, "COL=")) + arrondir(TAG_LireNombre(ligne, "NBCOL=")) - 1.0;
}

// ---- Body -----------------------------------------------------------------------------------------

struct TextesCorps {
    std::string phases;
    std::string processus;
    std::string liensH;
    std::string liensI;
    std::string liensV;
};

// A phase or process section: every line up to its closing line (included), each preceded by
// the line break; the element lines are counted and raise the grid size. Returns the last line.
std::string lireSectionElements(FichierTag& fichier, std::string_view fermetureSection,
                                std::string_view fermetureCorps, bool processus, std::string& texte,
                                Diagramme& d) {
    std::string_view ligne;
    const std::string_view marqueur = processus ? "<ID " : "<ID";
    std::int32_t& nombre = processus ? d.nNbProcessus : d.nNbPhases;
    reserverPourLaSuite(texte, fichier);
    const std::size_t debut = texte.size();
    ligne = fichier.ajouterLignesJusquA(texte, {fermetureSection, FIN_DOCUMENT, fermetureCorps}, true);
    interne::pourChaqueLigneAvec<true>(std::string_view(texte).substr(debut), marqueur, [&](std::string_view l) {
        ++nombre;
        verifierNombre(nombre, processus ? "processus" : "phases");
        const double colonne = derniereColonne(l);
        if (colonne > d.lNbColonnes) d.lNbColonnes = entier32(colonne, "COL=");
        if (processus) {
            const double rangee = arrondir(TAG_LireNombre(l, "LIG="));
            if (rangee > d.lNbLignes) d.lNbLignes = entier32(rangee, "LIG=");
        }
    });
    return std::string(ligne);
}

// The body block, its opening line just read. Returns the last line read; `finDocument` is set
// when the document's closing line ended a section.
std::string lireCorps(FichierTag& fichier, const std::string& ouverture, TextesCorps& textes, Diagramme& d,
                      bool& finDocument) {
    const std::string fermeture = ouverture == "<BODY>" ? "<!BODY>" : "<!CORPS>";
    if (fichier.finAtteinte()) finInattendue(ouverture);
    std::string ligne = fichier.lireLigne();
    while (ligne != fermeture && ligne != FIN_DOCUMENT && !fichier.finAtteinte()) {
        const std::string section = rogner(ligne);
        if (section == "<PHASE>") {
            ligne = lireSectionElements(fichier, "<!PHASE>", fermeture, false, textes.phases, d);
        } else if (section == "<PROCESS>") {
            ligne = lireSectionElements(fichier, "<!PROCESS>", fermeture, true, textes.processus, d);
        } else if (section == "<LIENH>" || section == "<LIENI>" || section == "<LIENV>") {
            const bool h = section == "<LIENH>", i = section == "<LIENI>";
            const std::string fermetureSection = h ? "<!LIENH>" : i ? "<!LIENI>" : "<!LIENV>";
            std::string& texte = h ? textes.liensH : i ? textes.liensI : textes.liensV;
            std::int32_t& nombre = h ? d.nNbLiensH : i ? d.nNbLiensI : d.nNbLiensV;
            nombre = TAG_LireBloc(fichier, texte, i ? "<ID" : "<ID ", {fermetureSection, FIN_DOCUMENT, fermeture});
            verifierNombre(nombre, h ? "liens H" : i ? "liens I" : "liens V");
            // The line that ended the collection is the last one of the text.
            const std::size_t saut = texte.rfind(SAUT_LIGNE);
            const std::string_view derniere =
                saut == std::string::npos ? std::string_view(texte) : std::string_view(texte).substr(saut + 2);
            if (contient(derniere, FIN_DOCUMENT)) {
                // The document ends here: nothing after this line is read.
                finDocument = true;
                return std::string(FIN_DOCUMENT);
            }
            if (contient(derniere, fermeture)) return fermeture;
            if (fichier.finAtteinte()) finInattendue(rogner(derniere).empty() ? section : rogner(derniere));
            ligne = fichier.lireLigne();
        } else {
            ligne = fichier.lireLigne();
        }
    }
    if (ligne == FIN_DOCUMENT) finDocument = true;
    return ligne;
}

// ---- Elements ------------------------------------------------------------------------------------

// The references as the diagram keeps them: a reference without a target counts as visited; a
// process's are sorted, the document's stay in file order.
constexpr LectureReferences REFERENCES_PROCESSUS{.sansCibleVisitee = true};
constexpr LectureReferences REFERENCES_DOCUMENT{.trier = false, .sansCibleVisitee = true};

void lirePhase(std::string_view m, Phase& p) {
    const BlocElement bloc(m);
    p.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
    p.strCommentaire = bloc.contenu("<COM>", "<!COM>");
    p.lColonne = entier32(bloc.nombre("COL="), "COL=");
    p.lNbColonnesOccupees = entier32(bloc.nombre("NBCOL="), "NBCOL=");
    p.lCouleurFond = entier32(bloc.nombre("COLF="), "COLF=");
    p.lCouleurContour = entier32(bloc.nombre("COLC="), "COLC=");
}

void lireProcessus(std::string_view m, const Diagramme& d, Processus& p) {
    const BlocElement bloc(m);
    p.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
    p.strCommentaire = bloc.contenu("<COM>", "<!COM>");
    p.lCouleurFond = entier32(bloc.nombre("COLF="), "COLF=");
    p.lCouleurContour = entier32(bloc.nombre("COLC="), "COLC=");
    p.nLigne = entier32(bloc.nombre("LIG="), "LIG=");
    p.lColonne = entier32(bloc.nombre("COL="), "COL=");
    p.lNbColonnesOccupees = entier32(bloc.nombre("NBCOL="), "NBCOL=");
    p.lType = entier32(bloc.nombre("NTYPE="), "NTYPE=");
    p.bMISA = bloc.contient("MISA=Vrai");
    p.bLOGIGA = bloc.contient("LOGIGA=Vrai");
    p.bToutVisite = false;
    p.tReferences = TAG_LireReferences(bloc.contenu("<URL>", "<!URL>"), REFERENCES_PROCESSUS);
    p.nNbReferences = p.tReferences.taille();
    p.lX = versEntier32((double(p.lColonne) - 1.0) * d.lLargeurColonne, "COL=", p.lColonne);
    p.lY = versEntier32((double(p.nLigne) - 1.0) * d.lHauteurLigne, "LIG=", p.nLigne);
    AFF_CalculerCoordonneesTache(p.lColonne, p.nLigne, p.strCoordonnees);
}

// The extent of a label in the window's font: the widest line and the sum of the line heights.
TailleL mesurerLibelle(Surface& mesure, const std::string& libelle) {
    if (libelle.empty()) return {0, 0};
    double largeur = 0.0, hauteur = 0.0;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t saut = libelle.find(SAUT_LIGNE, debut);
        const std::string ligne = libelle.substr(debut, saut == std::string::npos ? std::string::npos : saut - debut);
        const TailleL t = mesure.mesurerTexte(ligne);
        largeur = std::max(largeur, double(t.cx));
        hauteur += t.cy;
        if (saut == std::string::npos) break;
        debut = saut + SAUT_LIGNE.size();
    }
    return {entier32(largeur, "<LIB>"), entier32(hauteur, "<LIB>")};
}

// The fields that H links and V links share but for the measure of the label
// (`mesurerEtiquette`). The condition is appended to the label for every H link, and for a V
// link only when it is a condition.
void lireLienEtiquete(const BlocElement& bloc, const Diagramme& d, bool estLienV, LienEtiquete& l) {
    l.bCondition = bloc.contient("COND=Vrai");
    l.strLibelle = bloc.contenu("<LIB>", "<!LIB>");
    if ((!estLienV || l.bCondition) && bloc.contient("<LIBCOND>") && bloc.contient("<!LIBCOND>")) {
        const std::string condition = bloc.contenu("<LIBCOND>", "<!LIBCOND>");
        if (!l.strLibelle.empty()) l.strLibelle += SAUT_LIGNE;
        l.strLibelle += "(" + condition + ")";
    }
    l.strCommentaire = bloc.contenu("<COM>", "<!COM>");
    l.URLLien = Reference{};
    l.URLLien.strFichierEcrit = TAG_LireValeur(bloc.contenu("<URL>", "<!URL>"), "FILE=");
    l.URLLien.strFichier = majuscules(l.URLLien.strFichierEcrit);
    l.URLLien.bDejaVisite = false;
    l.fXLibelle = reelSimple(bloc.nombre("LX="));
    l.fYLibelle = reelSimple(bloc.nombre("LY="));
    l.fXPoint = reelSimple(bloc.nombre("PX="));
    l.fYPoint = reelSimple(bloc.nombre("PY="));
    l.lXLibelle = versLogique(l.fXLibelle, d.lLargeurColonne, "LX=");
    l.lYLibelle = versLogique(l.fYLibelle, d.lHauteurLigne, "LY=");
    l.lXPoint = versLogique(l.fXPoint, d.lLargeurColonne, "PX=");
    l.lYPoint = versLogique(l.fYPoint, d.lHauteurLigne, "PY=");
}

void mesurerEtiquette(Surface& mesure, LienEtiquete& l) {
    const TailleL t = mesurerLibelle(mesure, l.strLibelle);
    l.lLargeurTexte = t.cx;
    l.lHauteurTexte = t.cy;
}

void lireLienV(std::string_view m, const Diagramme& d, Surface& mesure, LienV& l) {
    const BlocElement bloc(m);
    lireLienEtiquete(bloc, d, true, l);
    mesurerEtiquette(mesure, l);
    l.fX1 = reelSimple(bloc.nombre("X1="));
    l.fY1 = reelSimple(bloc.nombre("Y1="));
    l.fX2 = l.fX1;  // the format has no second x
    l.fY2 = reelSimple(bloc.nombre("Y2="));
    l.lX1 = versLogique(l.fX1, d.lLargeurColonne, "X1=");
    l.lY1 = versLogique(l.fY1, d.lHauteurLigne, "Y1=");
    l.lX2 = versLogique(l.fX2, d.lLargeurColonne, "X1=");
    l.lY2 = versLogique(l.fY2, d.lHauteurLigne, "Y2=");
}

// Runs `lire` on an element, a failure naming the element.
template <class F>
void lireElement(const char* sorte, std::int32_t numero, F&& lire) {
    try {
        std::forward<F>(lire)();
    } catch (const Echec& e) {
        throw Echec(e.description() + " (" + sorte + " n° " + std::to_string(numero) + ")");
    }
}

// ---- The reading proper ----------------------------------------------------------------------------

ResultatOuverture lireContenu(FichierTag& fichier, Diagramme& d, Surface& mesure) {
    d.nNbPhases = d.nNbProcessus = d.nNbLiensH = d.nNbLiensI = d.nNbLiensV = 0;
    d.lNbLignes = 0;
    d.lNbColonnes = 0;

    BlocTitre titre;
    TextesCorps textes;
    std::string ligne;
    bool finDocument = false;
    while (!fichier.finAtteinte() && ligne != FIN_DOCUMENT && !finDocument) {
        ligne = fichier.lireLigne();
        if (ligne == "<TITLE>" || ligne == "<TITRE>") {
            const std::string fermeture = ligne == "<TITLE>" ? "<!TITLE>" : "<!TITRE>";
            if (fichier.finAtteinte()) finInattendue(ligne);
            ligne = LireBlocTitre(fichier, "LBD", fermeture, FIN_DOCUMENT, titre);
        } else if (ligne == "<PARAM>") {
            while (ligne != "<!PARAM>" && ligne != FIN_DOCUMENT && !fichier.finAtteinte()) {
                ligne = fichier.lireLigne();
                appliquerParametre(ligne, d);
            }
        } else if (ligne == "<BODY>" || ligne == "<CORPS>") {
            ligne = lireCorps(fichier, ligne, textes, d, finDocument);
        }
    }

    d.cartouche = cartoucheDe(titre);

    // Metrics of the window's font.
    {
        EtatSauve etat(mesure);
        mesure.choisirPolice(policeFenetre());
        d.lHauteurLibelle = mesure.mesurerTexte("Essai de texte").cy;
    }
    d.lHauteurProcessus = versEntier32(double(d.lNbLignesProcessus) * d.lHauteurLibelle + 2.0, "HAUTPROC=", d.lNbLignesProcessus);
    d.lEntreProcessusY = versEntier32(double(d.lHauteurLibelle) * 3.0 / 2.0);
    d.lEntreProcessusX = entier32(double(d.lLargeurProcessus) / 2.0, "LARPROC=");
    d.lLargeurColonne = versEntier32(double(d.lLargeurProcessus) + d.lEntreProcessusX, "LARPROC=", d.lLargeurProcessus);
    d.lHauteurLigne = versEntier32(double(d.lHauteurProcessus) + d.lEntreProcessusY, "HAUTPROC=", d.lNbLignesProcessus);
    verifierEtendueDiagramme(d);

    // Document references, in file order.
    d.tURLDiagramme = TAG_LireReferences(std::move(titre.strURL), REFERENCES_DOCUMENT);
    d.lNbURLDiagramme = d.tURLDiagramme.taille();

    // Mesures of the labels are taken in the window's font.
    EtatSauve etatMesure(mesure);
    mesure.choisirPolice(policeFenetre());

    // The links but for their labels' measures read nothing the other records hold: they are read
    // on another thread meanwhile. The H links' labels are measured after, on the one measuring
    // surface, each in its turn: a failure is the one the reading in file order meets first.
    std::exception_ptr echecLiens;
    std::int32_t liensHLus = 0;
    // The processes are read in runs by both threads: the other one takes those that are left
    // once its links are read.
    d.tProcessus.vider();
    d.tProcessus.redimensionner(d.nNbProcessus);
    LotsPartages lotsProcessus(d.nNbProcessus, ELEMENTS_PAR_LOT);
    const auto lireProcessusEnLots = [&] {
        lireBlocsEnLots(lotsProcessus, textes.processus, FIN_ELEMENT, [&](std::int32_t j, std::string_view m) {
            lireElement("processus", j, [&] { lireProcessus(m, d, d.tProcessus[j]); });
        });
    };
    enParallele(
        [&] {
            d.tPhases.vider();
            d.tPhases.redimensionner(d.nNbPhases);
            {
                DecoupeurBlocs decoupeur(std::move(textes.phases));
                for (std::int32_t j = 1; j <= d.nNbPhases; ++j) {
                    const std::string_view m = decoupeur.extraireVue(FIN_ELEMENT);
                    lireElement("phase", j, [&] { lirePhase(m, d.tPhases[j]); });
                }
            }
            lireProcessusEnLots();
        },
        [&] {
            try {
                d.tLiensH.vider();
                d.tLiensH.redimensionner(d.nNbLiensH);
                {
                    DecoupeurBlocs decoupeur(std::move(textes.liensH));
                    for (std::int32_t j = 1; j <= d.nNbLiensH; ++j, ++liensHLus) {
                        const std::string_view m = decoupeur.extraireVue(FIN_ELEMENT);
                        lireElement("lien H", j, [&] { lireLienEtiquete(BlocElement(m), d, false, d.tLiensH[j]); });
                    }
                }
                d.tLiensI.vider();
                d.tLiensI.redimensionner(d.nNbLiensI);
                DecoupeurBlocs decoupeur(std::move(textes.liensI));
                std::int64_t points = 0;
                for (std::int32_t j = 1; j <= d.nNbLiensI; ++j) {
                    const std::string_view m = decoupeur.extraireVue(FIN_ELEMENT);
                    lireElement("lien I", j, [&] {
                        lireLienI(m, d.lLargeurColonne, d.lHauteurLigne, d.tLiensI[j]);
                        points += d.tLiensI[j].lNbPoints;
                        if (points > NB_POINTS_MAXIMAL)
                            throw Echec("Le diagramme contient trop de points de liens : plus de " +
                                        std::to_string(NB_POINTS_MAXIMAL) + ".");
                    });
                }
            } catch (...) {
                echecLiens = std::current_exception();
                return;
            }
            lireProcessusEnLots();
        },
        std::int64_t(d.nNbLiensH) + d.nNbLiensI);
    lotsProcessus.signalerEchec();
    for (std::int32_t j = 1; j <= liensHLus; ++j)
        lireElement("lien H", j, [&] { mesurerEtiquette(mesure, d.tLiensH[j]); });
    if (echecLiens) std::rethrow_exception(echecLiens);
    d.tLiensV.vider();
    d.tLiensV.redimensionner(d.nNbLiensV);
    {
        DecoupeurBlocs decoupeur(std::move(textes.liensV));
        for (std::int32_t j = 1; j <= d.nNbLiensV; ++j) {
            const std::string_view m = decoupeur.extraireVue(FIN_ELEMENT);
            lireElement("lien V", j, [&] { lireLienV(m, d, mesure, d.tLiensV[j]); });
        }
    }

    ResultatOuverture resultat;
    resultat.ok = true;
    return resultat;
}

// The diagram's reader on the opening path.
class LecteurDiagramme final : public LecteurDocument {
public:
    LecteurDiagramme(Diagramme& diagramme, Surface& mesure) : diagramme_(diagramme), mesure_(mesure) {}

    const Regles& regles() const override {
        // A file that is not a diagram, and a failure of the content, are said without a box.
        static const Regles REGLES{.lignesBlanchesIgnorees = false,
                                   .fichierVideSignale = true,
                                   .autreDocumentSignale = false,
                                   .titreEchecLecture = nullptr,
                                   .nature = "un diagramme d'enchaînement",
                                   .attendu = "<DGE"};
        return REGLES;
    }
    bool reconnaitre(std::string_view premiereLigne) override { return TAG_Contient(premiereLigne, "<DGE"); }
    ResultatOuverture lireContenu(FichierTag& fichier) override {
        return orv::lireContenu(fichier, diagramme_, mesure_);
    }
    void terminer(const std::string& chemin) override {
        diagramme_.strNomFichier = chemin;
        // Process sizes that leave nothing to draw refuse the document, naming the value.
        verifierTaille(diagramme_.lLargeurProcessus, "LARPROC=", 1, "la largeur des processus doit être positive");
        verifierTaille(diagramme_.lNbLignesProcessus, "HAUTPROC=", 0,
                       "la hauteur des processus, en lignes, ne peut pas être négative");
        disposerDiagramme(diagramme_);
    }

private:
    Diagramme& diagramme_;
    Surface& mesure_;
};

}  // namespace

double lireNombreJusquAuBlanc(std::string_view texte, std::string_view nom) {
    const std::size_t p = interne::chercher(texte, nom);
    if (p == std::string_view::npos || nom.empty()) return 0.0;
    return nombreDepuis(texte, p + nom.size());
}

void lireLienI(std::string_view bloc, std::int32_t largeurColonne, std::int32_t hauteurLigne, LienI& lien) {
    lien.nNumLienH = versEntier32Borne(lireNombreJusquAuBlanc(bloc, "NUM="));

    // The keys: a point number standing alone (not after a letter, a digit or a point) right
    // before X or Y, letter case ignored. The first occurrence of each key wins. `visiter`
    // receives the number's first character and the letter.
    auto lettreOuChiffre = [](char c) {
        return estChiffre(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' ||
               (static_cast<unsigned char>(c) >= 0x80);
    };
    auto parcourirCles = [&](auto&& visiter) {
        for (std::size_t i = 0; i < bloc.size();) {
            if (!estChiffre(bloc[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < bloc.size() && estChiffre(bloc[j])) ++j;
            if ((i == 0 || !lettreOuChiffre(bloc[i - 1])) && j < bloc.size()) {
                const char c = bloc[j];
                if (c == 'X' || c == 'x' || c == 'Y' || c == 'y') visiter(i, j);
            }
            i = j;
        }
    };
    std::size_t nbCles = 0;
    parcourirCles([&](std::size_t, std::size_t) { ++nbCles; });
    if (nbCles > 2 * std::size_t(NB_POINTS_MAXIMAL))
        throw Echec("Le lien a trop de points : plus de " + std::to_string(NB_POINTS_MAXIMAL) + ".");

    // Point n exists when the keys 1 to n each have an X or a Y: no more points than keys.
    struct Point {
        float x = 0.0f, y = 0.0f;
        bool aX = false, aY = false;
    };
    std::vector<Point> points(nbCles + 2);
    parcourirCles([&](std::size_t debut, std::size_t lettre) {
        const std::string_view chiffres = bloc.substr(debut, lettre - debut);
        if (chiffres.size() > 10) return;
        std::uint64_t n = 0;
        for (char ch : chiffres) n = n * 10 + std::uint64_t(ch - '0');
        if (n == 0 || n >= points.size()) return;
        Point& p = points[n];
        const bool x = bloc[lettre] == 'X' || bloc[lettre] == 'x';
        bool& present = x ? p.aX : p.aY;
        if (present) return;
        present = true;
        const std::size_t apres = lettre + 1;
        const double v = (apres < bloc.size() && bloc[apres] == '=') ? nombreDepuis(bloc, apres + 1) : 0.0;
        (x ? p.x : p.y) = reelSimple(v);
    });
    std::size_t n = 0;
    while (n + 1 < points.size() && (points[n + 1].aX || points[n + 1].aY)) ++n;

    lien.lNbPoints = static_cast<std::int32_t>(n);
    lien.tPointsGrille.assign(n, PointGrille{});
    lien.tPoints.assign(n, PointL{});
    PointGrille precedent;
    for (std::size_t i = 1; i <= n; ++i) {
        PointGrille g = precedent;
        if (points[i].aX) g.x = points[i].x;
        if (points[i].aY) g.y = points[i].y;
        lien.tPointsGrille[i - 1] = g;
        lien.tPoints[i - 1] = {versLogiquePoint(g.x, largeurColonne, i, "X="), versLogiquePoint(g.y, hauteurLigne, i, "Y=")};
        precedent = g;
    }
}

ResultatOuverture LireContenuFichierTag(FichierTag& fichier, Diagramme& diagramme, Surface& mesure) {
    LecteurDiagramme lecteur(diagramme, mesure);
    return lireContenuDocument(fichier, lecteur);
}

ResultatOuverture ouvrirDiagramme(const std::string& chemin, Diagramme& diagramme, Surface& mesure) {
    LecteurDiagramme lecteur(diagramme, mesure);
    return ouvrirDocument(chemin, lecteur);
}

ResultatOuverture ouvrirDiagrammeDepuisOctets(std::string octets, const std::string& chemin, Diagramme& diagramme,
                                              Surface& mesure) {
    LecteurDiagramme lecteur(diagramme, mesure);
    return ouvrirDocumentDepuisOctets(std::move(octets), chemin, lecteur);
}

std::string legendeDiagramme(const Diagramme& d) {
    return legendeCartouche(descriptionDiagramme().prefixeLegende, d.cartouche);
}

}  // namespace orv
