// The first format of the flowcharts: the value reader on its own, the reading of a version-1
// flowchart into the model, its tag-format twin read into the same model, and broken files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Echec.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/LecteurSequentiel.h"
#include "logigramme/LectureLogigramme.h"
#include "logigramme/LectureVersion1.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// Ends every line, the last one included, with CR LF, as the files on disk do.
std::string crlf(const std::vector<std::string>& lignes) {
    std::string s;
    for (const auto& l : lignes) s += l + "\r\n";
    return s;
}

// A version-1 flowchart and, below, the same flowchart in the tag format.
const std::vector<std::string> VERSION1 = {
    "\"1.0.0\"",
    "\"Le 'dbquote'circuit'dbquote' des commandes\",\"LG-COM-100\",\"C\"",
    "3,4",
    "100",
    "120,3",
    "8388608,32768",
    "128",
    "2",
    "1,\"Client\",8388608,16777164,1,\"Celui qui 'dbquote'commande'dbquote'\",\"clients/Accueil.lgm\"",
    "3,\"Outils\",0,13434828,6,\"\",\"\"",
    "4",
    "1,1,\"Saisir, puis valider\",1,\"Ligne un",
    "Ligne deux\",\"\"",
    "2,3,\"Contrôler\",1,\"\",\"proc/Contrôle.doc\"",
    "4,2,\"\",3,\"\",\"suite/Expédition.lgm\"",
    "0,2,\"\",2,\"\",\"\"",
    "2",
    "\"Oui\",1.1,-0.4,0.8,0,-1,-1,\"Flux commenté\",\"suite.lgm\"",
    "\"\",2,1,2.5,1,0,0,\"\",\"\"",
    "1",
    "1,6,0.667,0,1.5,1,2.5,2,3",
    "1",
    "\"Avis\",2.6,0.2,2.5,0.5,0,2.5,0,2,\"Avis 'dbquote'urgent'dbquote'\",\"\"",
};

// The same chart as VERSION1 in the tag format. Quotes are written directly where VERSION1 uses
// the 'dbquote' marker, and a comment spans two lines in COM where VERSION1 breaks the line inside
// its quoted value. The polyline's X1 Y1 X2 Y3 X4 Y5 X6 are the seven values of VERSION1's
// polyline record.
const std::vector<std::string> JUMEAU = {
    "<LGM VERSION=2.0>",
    "<TITLE>", "<LBG>", "Le \"circuit\" des commandes", "<!LBG>", "<REF>", "LG-COM-100", "<!REF>", "<REV>", "C",
    "<!REV>", "<!TITLE>",
    "<PARAM>", "<LARAC=100>", "<LARTA=120>", "<HAUTA=3>", "<COLH=8388608>", "<COLA=32768>", "<COLV=128>",
    "<NBLIG=3>", "<NBCOL=4>", "<!PARAM>",
    "<BODY>",
    "<ACTEUR>",
    "<ID LIG=1 COLC=8388608 COLF=16777164 NTYPE=1>", "<LIB>", "Client", "<!LIB>", "<COM>",
    "Celui qui \"commande\"", "<!COM>", "<URL>", "<FILE=clients/Accueil.lgm TYPE=>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID LIG=3 COLC=0 COLF=13434828 NTYPE=6>", "<LIB>", "Outils", "<!LIB>", "<!ID>",
    "<!ACTEUR>",
    "<TACHE>",
    "<ID COL=1 LIG=1 NTYPE=1>", "<LIB>", "Saisir, puis valider", "<!LIB>", "<COM>", "Ligne un", "Ligne deux",
    "<!COM>", "<!ID>",
    "<ID COL=2 LIG=3 NTYPE=1>", "<LIB>", "Contrôler", "<!LIB>", "<URL>", "<FILE=proc/Contrôle.doc TYPE=>",
    "<!FILE>", "<!URL>", "<!ID>",
    "<ID COL=4 LIG=2 NTYPE=3>", "<URL>", "<FILE=suite/Expédition.lgm TYPE=>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID COL=0 LIG=2 NTYPE=2>", "<!ID>",
    "<!TACHE>",
    "<FLXH>",
    "<ID COND=Vrai LX=1.1 LY=-0.4 PX=0.8 PY=0 DOCA=Vrai>", "<LIB>", "Oui", "<!LIB>", "<COM>", "Flux commenté",
    "<!COM>", "<URL>", "<FILE=suite.lgm TYPE=>", "<!FILE>", "<!URL>", "<!ID>",
    "<ID COND=Faux LX=2 LY=1 PX=2.5 PY=1 DOCA=Faux>", "<!ID>",
    "<!FLXH>",
    "<FLXI>", "<ID NUM=1 X1=0.667 Y1=0 X2=1.5 Y3=1 X4=2.5 Y5=2 X6=3>", "<!ID>", "<!FLXI>",
    "<FLXV>", "<ID COND=Faux LX=2.6 LY=0.2 PX=2.5 PY=0.5 X1=2.5 Y1=0 Y2=2>", "<LIB>", "Avis", "<!LIB>", "<COM>",
    "Avis \"urgent\"", "<!COM>", "<!ID>", "<!FLXV>",
    "<!BODY>",
    "<!LGM>",
};

// The reader receives the bytes produced by utf8VersCp1252, so accented literals such as Contrôler
// reach it in that encoding rather than as the UTF-8 of this source.
std::string versCp1252(const std::string& utf8) { return utf8VersCp1252(utf8); }

struct Lu {
    ResultatOuverture r;
    Logigramme l;
};

// Joins the lines, converts them and opens them under the name essai.lgm, with a recording surface
// used for text measurement. The result and the model are returned even when opening fails, so
// callers can print the description.
Lu lire(const std::vector<std::string>& lignes) {
    SurfaceEnregistreuse mesure;
    Lu lu;
    lu.r = ouvrirLogigrammeDepuisOctets(versCp1252(crlf(lignes)), "essai.lgm", lu.l, mesure);
    return lu;
}

// Everything that both formats carry, as text, for a readable comparison.
std::string decrire(const Logigramme& l) {
    std::ostringstream o;
    // Lists are indexed from 1. The loop stops at the declared count and at the list's size, so an
    // entry kept for an empty link with a count of 0 prints nothing beyond refs=0.
    auto refs = [&](std::int16_t n, const ListeReferences& liste) {
        o << " refs=" << n;
        for (std::int32_t i = 1; i <= n && i <= liste.taille(); ++i) {
            const Reference& r = liste[i];
            o << " [" << r.strFichier << "|" << r.strType << "|" << r.strReference << "|" << r.strLibelle << "|"
              << r.bDejaVisite << "]";
        }
    };
    o << l.cartouche.strLibelle << "|" << l.cartouche.strReference << "|" << l.cartouche.strRevision << "|"
      << l.cartouche.strCommentaire << "|" << l.nNbURLLogigramme << "|" << l.bAfficheCopie << "\n";
    o << l.lLargeurActeur << " " << l.lLargeurTache << " " << l.lNbLignesTache << " " << l.lCouleurFluxH << " "
      << l.lCouleurFluxHAssocie << " " << l.lCouleurFluxV << " " << l.lCouleurFluxVInterneOutils << " "
      << l.lNbLignes << " " << l.lNbColonnes << "\n";
    o << l.lHauteurLibelle << " " << l.lHauteurTache << " " << l.lEntreTachesX << " " << l.lEntreTachesY << " "
      << l.lLargeurColonne << " " << l.lHauteurLigne << " " << l.lHauteurActeur << " " << l.lLargeurColonneActeurs
      << "\n";
    for (const Acteur& a : l.tActeurs) {
        o << "acteur " << a.strLibelle << "|" << a.lCouleurContour << "|" << a.lCouleurFond << "|" << a.lType << "|"
          << a.strCommentaire << "|" << a.bEncadre << "|" << a.nLongueurEncadre;
        refs(a.nNbReferences, a.tReferences);
        o << "\n";
    }
    for (const Tache& t : l.tTaches) {
        o << "tache " << t.strLibelle << "|" << t.lType << "|" << t.strCoordonnees << "|" << t.lX << "," << t.lY << "|"
          << t.lColonne << "," << t.lLigne << "|" << t.strCommentaire << "|" << t.bNaturePresente << "|" << t.strNature;
        refs(t.nNbReferences, t.tReferences);
        o << "\n";
    }
    for (const FluxH& f : l.tFluxH)
        o << "fluxH " << f.strLibelle << "|" << f.strLibelleSimple << "|" << f.strLibelleCondition << "|"
          << f.bCondition << f.bDocumentAssocie << "|" << f.lLargeurTexte << "x" << f.lHauteurTexte << "|"
          << f.fXLibelle << "," << f.fYLibelle << "," << f.fXPoint << "," << f.fYPoint << "|" << f.lXLibelle << ","
          << f.lYLibelle << "," << f.lXPoint << "," << f.lYPoint << "|" << f.strCommentaire << "|" << f.strFichier
          << "\n";
    for (const FluxI& f : l.tFluxI) {
        o << "fluxI " << f.lNumFluxH << " " << f.lNbPoints;
        // Each point prints as its grid pair followed by its pixel pair.
        for (std::int32_t i = 1; i <= f.tPoints.taille(); ++i)
            o << " (" << f.tPointsGrille[i].x << "," << f.tPointsGrille[i].y << ")=(" << f.tPoints[i].x << ","
              << f.tPoints[i].y << ")";
        o << "\n";
    }
    for (const FluxV& f : l.tFluxV)
        o << "fluxV " << f.strLibelle << "|" << f.strLibelleSimple << "|" << f.strLibelleCondition << "|"
          << f.bCondition << "|" << f.lLargeurTexte << "x" << f.lHauteurTexte << "|" << f.lXLibelle << ","
          << f.lYLibelle << "," << f.lXPoint << "," << f.lYPoint << "|" << f.fX1 << "," << f.fY1 << "," << f.fX2
          << "," << f.fY2 << "|" << f.lX1 << "," << f.lY1 << "," << f.lX2 << "," << f.lY2 << "|" << f.strCommentaire
          << "|" << f.strFichier << "\n";
    return o.str();
}

}  // namespace

TEST(LogigrammeVersion1, LecteurDeValeurs) {
    // The input mixes separators on purpose: commas with spaces, an empty value between two
    // commas, CR LF, a lone LF, a blank line and a lone CR. It also holds quoted text with a comma
    // and with a line break, an exponent, halves and both flags.
    LecteurSequentiel l(
        "\"Texte, avec virgule\",,  12 , -3.5E1,\"\"\r\n"
        "\"Sur deux\r\nlignes\" , 7\n\n 2.5,3.5,#TRUE#,#FALSE#\r\"fin\"");
    EXPECT_EQ(l.lireTexte(), "Texte, avec virgule");
    EXPECT_EQ(l.lireTexte(), "");  // an empty value
    EXPECT_EQ(l.lireEntier32("n"), 12);
    // The exponent form is accepted: -3.5E1 reads as -35.
    EXPECT_DOUBLE_EQ(l.lireReel(), -35.0);
    // A quoted empty value "" reads as empty text, just like the value left empty between two
    // commas.
    EXPECT_EQ(l.lireTexte(), "");
    EXPECT_EQ(l.lireTexte(), "Sur deux\r\nlignes");
    EXPECT_EQ(l.lireEntier16("n"), 7);
    EXPECT_EQ(l.lireEntier32("n"), 2);  // halves to even
    // 3.5 rounds up to 4, the even neighbour, where 2.5 went down to 2.
    EXPECT_EQ(l.lireEntier32("n"), 4);
    EXPECT_TRUE(l.lireDrapeau("d"));
    EXPECT_FALSE(l.lireDrapeau("d"));
    // The end is reported only after the last value is consumed. Reading past it throws Echec
    // instead of returning an empty value.
    EXPECT_FALSE(l.finAtteinte());
    EXPECT_EQ(l.lireTexte(), "fin");
    EXPECT_TRUE(l.finAtteinte());
    EXPECT_THROW(l.lireTexte(), Echec);

    // Failures: a text cut by the end of the file, a text where a number is expected, a number
    // too large for its field.
    LecteurSequentiel coupe("1,\"coupé par la fin");
    // An unquoted value can be read as text. The next value opens a quote that the end of the text
    // cuts, and that read throws.
    EXPECT_EQ(coupe.lireTexte(), "1");
    EXPECT_THROW(coupe.lireTexte(), Echec);
    struct Cas {
        const char* texte;
        bool ok;
    };
    // lireReel rejects letters, quoted words, trailing characters, two decimal points, a bare
    // minus and inf. It accepts a quoted number, an exponent and an empty value.
    for (const Cas& c : std::vector<Cas>{{"abc", false}, {"\"Titre\"", false}, {"\"12\"", true}, {"12abc", false},
                                         {"1.2.3", false}, {"-", false}, {"1e3", true}, {"inf", false}, {",", true}}) {
        SCOPED_TRACE(c.texte);
        LecteurSequentiel l2(c.texte);
        if (c.ok)
            EXPECT_NO_THROW(l2.lireReel());
        else
            EXPECT_THROW(l2.lireReel(), Echec);
    }
    // 40000 does not fit the 16-bit reader and 3e9 does not fit the 32-bit one. Both throw instead
    // of wrapping.
    EXPECT_THROW(LecteurSequentiel("40000").lireEntier16("n"), Echec);
    EXPECT_THROW(LecteurSequentiel("3e9").lireEntier32("n"), Echec);
    // Out of range, the failure names the value.
    try {
        // The field name passed to the reader appears in the message, and the value is written out
        // in full as 3000000000.
        LecteurSequentiel("3e9").lireEntier32("la largeur des tâches");
        ADD_FAILURE() << "aucun échec";
    } catch (const Echec& e) {
        EXPECT_EQ(e.description(), "Valeur hors limites pour la largeur des tâches : 3000000000");
    }
}

TEST(LogigrammeVersion1, LuDansLeModele) {
    const Lu lu = lire(VERSION1);
    ASSERT_TRUE(lu.r.ok) << lu.r.description;
    const Logigramme& l = lu.l;
    EXPECT_TRUE(l.bLogigrammeVersion1);
    // Each 'dbquote' marker becomes a double quote in the text read.
    EXPECT_EQ(l.cartouche.strLibelle, "Le \"circuit\" des commandes");
    EXPECT_EQ(legendeLogigramme(l), "Logigramme [LG-COM-100 - Rév C - Le \"circuit\" des commandes]");
    EXPECT_EQ(l.nNbURLLogigramme, 0);
    EXPECT_EQ(l.lNbLignes, 3);
    EXPECT_EQ(l.lNbColonnes, 4);
    // 44 and 110 are not written in the file, which gives only the widths 100 and 120 and 3 lines
    // per task; they are computed while reading.
    EXPECT_EQ(l.lHauteurTache, 44);
    EXPECT_EQ(l.lLargeurColonneActeurs, 110);

    // One link per element: one entry always, counted when the link is not empty.
    EXPECT_EQ(l.tActeurs[1].strCommentaire, "Celui qui \"commande\"");
    // A non-empty link counts as one reference, and its file name is stored in upper case.
    EXPECT_EQ(l.tActeurs[1].nNbReferences, 1);
    EXPECT_EQ(l.tActeurs[1].tReferences[1].strFichier, "CLIENTS/ACCUEIL.LGM");
    // An empty link still occupies one entry in the list, but the count stays 0.
    EXPECT_EQ(l.tActeurs[3].nNbReferences, 0);
    EXPECT_EQ(l.tActeurs[3].tReferences.taille(), 1);
    // The file describes lanes 1 and 3 only, so lane 2 gets an empty label and the default fill
    // value.
    EXPECT_EQ(l.tActeurs[2].strLibelle, "");
    EXPECT_EQ(l.tActeurs[2].lCouleurFond, 16777215);

    EXPECT_EQ(l.tTaches[1].strLibelle, "Saisir, puis valider");
    // A line break inside a quoted value is kept as CR LF in the comment.
    EXPECT_EQ(l.tTaches[1].strCommentaire, "Ligne un\r\nLigne deux");
    EXPECT_EQ(l.tTaches[2].tReferences[1].strFichier, "PROC/CONTRÔLE.DOC");
    // Column 2, row 3 gives coordinates B3: a letter for the column, a number for the row.
    EXPECT_EQ(l.tTaches[2].strCoordonnees, "B3");

    // A polyline is a staircase of six points, of which lNbPoints are drawn.
    const FluxI& i = l.tFluxI[1];
    EXPECT_EQ(i.lNbPoints, 6);
    ASSERT_EQ(i.tPoints.taille(), 6);
    EXPECT_EQ(i.tPoints[2], (PointL{270, 0}));
    EXPECT_EQ(i.tPoints[3], (PointL{270, 65}));
    EXPECT_EQ(i.tPoints[6], (PointL{540, 130}));
    EXPECT_EQ(l.tFluxV[1].strCommentaire, "Avis \"urgent\"");
    // A version-1 flow record has no field for a link type, so the type stays empty.
    EXPECT_EQ(l.tFluxH[1].strTypeLien, "");
}

// Reading both texts must fill every field listed by decrire identically.
TEST(LogigrammeVersion1, MemeModeleQueSonJumeauAuFormatBalise) {
    const Lu v1 = lire(VERSION1);
    const Lu tag = lire(JUMEAU);
    ASSERT_TRUE(v1.r.ok) << v1.r.description;
    ASSERT_TRUE(tag.r.ok) << tag.r.description;
    EXPECT_EQ(decrire(v1.l), decrire(tag.l));
}

// Both models are drawn into recording surfaces with the export and copy flags set, once in colour
// and once without. The recorded drawing lines must be equal, and there must be more than 30 of
// them so an empty drawing cannot pass.
TEST(LogigrammeVersion1, DessineCommeSonJumeau) {
    Lu v1 = lire(VERSION1);
    Lu tag = lire(JUMEAU);
    ASSERT_TRUE(v1.r.ok && tag.r.ok);
    auto dessin = [](Logigramme& l, bool couleur) {
        SurfaceEnregistreuse s;
        s.choisirPolice(policeFenetre());
        EtatVue v;
        v.bExportationEnCours = v.bCopieEnCours = true;
        v.bImpressionCouleur = couleur;
        ContexteDessin c;
        c.vue = &v;
        c.surfaceMesure = &s;
        DessinerLogigramme(l, s, c);
        AFF_DessinerColonneActeursImpression(l, s, l.lNbLignes, c, l.lLargeurColonneActeurs, -200);
        AFF_DessinerActeurs(l, s, c, l.lLargeurColonneActeurs, -200);
        return s.lignes();
    };
    for (bool couleur : {true, false}) {
        const std::vector<std::string> a = dessin(v1.l, couleur), b = dessin(tag.l, couleur);
        EXPECT_GT(a.size(), 30u);
        EXPECT_EQ(a, b);
    }
}

TEST(LogigrammeVersion1, LibellesConditionnels) {
    struct Cas {
        const char* libelle;
        bool condition;
        const char* simple;
        const char* texteCondition;
    };
    // With the condition flag set, "Oui (stock)" splits into "Oui " (trailing space kept) and
    // "stock". The label stays whole when the flag is off, when a closing parenthesis comes before
    // the opening one, or when there is no opening parenthesis.
    for (const Cas& c : std::vector<Cas>{{"Oui (stock)", true, "Oui ", "stock"},
                                         {"Oui (stock)", false, "Oui (stock)", ""},
                                         {"(seul)", true, "", "seul"},
                                         {"a) b (c)", true, "a) b (c)", ""},
                                         {"sans ouvrante)", true, "sans ouvrante)", ""}}) {
        SCOPED_TRACE(c.libelle);
        std::string simple, condition;
        separerLibelleVersion1(c.libelle, c.condition, simple, condition);
        EXPECT_EQ(simple, c.simple);
        EXPECT_EQ(condition, c.texteCondition);
    }
    // In a document: the label shown keeps its condition in parentheses.
    std::vector<std::string> d = VERSION1;
    // Replaces the first horizontal flow record with a conditional label. The fifth number, -1, is
    // in the position that the twin writes as COND=Vrai for the record it replaces.
    d[17] = "\"Oui (stock)\",1,0,1,0,-1,0,\"\",\"\"";
    const Lu lu = lire(d);
    ASSERT_TRUE(lu.r.ok) << lu.r.description;
    EXPECT_EQ(lu.l.tFluxH[1].strLibelle, "Oui (stock)");
    EXPECT_EQ(lu.l.tFluxH[1].strLibelleSimple, "Oui ");
    EXPECT_EQ(lu.l.tFluxH[1].strLibelleCondition, "stock");
    // The text width is that of the whole 11-character label, 6 per character here, not that of
    // its simple part.
    EXPECT_EQ(lu.l.tFluxH[1].lLargeurTexte, 11 * 6);
}

TEST(LogigrammeVersion1, FichiersCassesRefuses) {
    const std::string complet = crlf(VERSION1);
    struct Cas {
        const char* nom;
        std::string texte;
        const char* mot;
    };
    // Each copy changes one line of VERSION1. The second actor moves to lane 7 of 3, the task
    // count becomes 40 against 4 records and then 2000000000, the horizontal flow count becomes
    // -3, the actor width becomes quoted text, and the row count becomes 900000000.
    std::vector<std::string> actorHors = VERSION1;
    actorHors[9] = "7,\"Outils\",0,0,6,\"\",\"\"";
    std::vector<std::string> tachesPromises = VERSION1;
    tachesPromises[10] = "40";
    std::vector<std::string> nombreAbsurde = VERSION1;
    nombreAbsurde[10] = "2000000000";
    std::vector<std::string> negatif = VERSION1;
    negatif[16] = "-3";
    std::vector<std::string> texteAuLieuDeNombre = VERSION1;
    texteAuLieuDeNombre[3] = "\"cent\"";
    std::vector<std::string> lignesAbsurdes = VERSION1;
    lignesAbsurdes[2] = "900000000,4";
    const std::vector<Cas> cas = {
        {"coupé au milieu d'un enregistrement", complet.substr(0, complet.find("\"Contrôler\"") + 5), "guillemets"},
        {"coupé entre deux valeurs", complet.substr(0, complet.find("2,3,\"Contr")), "fin du fichier"},
        {"tâches promises absentes", crlf(tachesPromises), "Valeur numérique attendue"},
        {"nombre de tâches absurde", crlf(nombreAbsurde), "trop de"},
        {"nombre négatif", crlf(negatif), "négatif"},
        {"acteur hors des couloirs", crlf(actorHors), "ligne 7"},
        {"texte au lieu d'un nombre", crlf(texteAuLieuDeNombre), "cent"},
        {"lignes absurdes", crlf(lignesAbsurdes), "trop de lignes"},
        {"version seule", "\"1.0.0\"\r\n", "fin du fichier"},
    };
    // Every case must fail, and the description must contain the word that names the cause.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SurfaceEnregistreuse mesure;
        Logigramme l;
        const ResultatOuverture r = ouvrirLogigrammeDepuisOctets(versCp1252(c.texte), "v1.lgm", l, mesure);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.description.find(c.mot), std::string::npos) << r.description;
    }

    // The version is recognised by characters 2 to 6 of the trimmed first line that is not
    // empty; anything else is not a flowchart.
    for (const char* entete : {"\r\n  \"1.0.0\"  ", "'1.0.0'"}) {
        SurfaceEnregistreuse mesure;
        Logigramme l;
        std::string t = complet;
        // The first line is replaced by a header with a leading blank line and surrounding spaces,
        // then by one in single quotes. Both must be accepted.
        t.replace(0, t.find("\r\n"), entete);
        EXPECT_TRUE(ouvrirLogigrammeDepuisOctets(versCp1252(t), "v1.lgm", l, mesure).ok) << entete;
    }
    // An unquoted version, and other version numbers, must be refused as not a flowchart rather
    // than read as version 1.
    for (const char* entete : {"1.0.0", "\"1.0.1\"", "\"2.0.0\""}) {
        SurfaceEnregistreuse mesure;
        Logigramme l;
        std::string t = complet;
        t.replace(0, t.find("\r\n"), entete);
        const ResultatOuverture r = ouvrirLogigrammeDepuisOctets(versCp1252(t), "v1.lgm", l, mesure);
        EXPECT_FALSE(r.ok) << entete;
        EXPECT_NE(r.description.find("pas un logigramme"), std::string::npos) << entete;
    }
}
