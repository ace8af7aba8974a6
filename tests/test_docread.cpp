// The tag reader: decoding, line reading, the reading primitives, the reference block and its
// order, and the title block.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "app/Echec.h"
#include "docread/Parallele.h"
#include "docread/Tag.h"
#include "docread/TexteInterne.h"

using namespace orv;
namespace fs = std::filesystem;

namespace {

// A file in memory made of the given lines, each ended by CR LF.
FichierTag fichierDeLignes(const std::vector<std::string>& lignes) {
    std::string octets;
    for (const auto& l : lignes) octets += l + "\r\n";
    return FichierTag(utf8VersCp1252(octets));
}

std::vector<std::string> toutesLesLignes(FichierTag& f) {
    std::vector<std::string> lignes;
    while (!f.finAtteinte()) lignes.push_back(f.lireLigne());
    return lignes;
}

std::string descriptionEchecOuverture(const std::string& chemin) {
    try {
        FichierTag::ouvrir(chemin);
    } catch (const Echec& e) {
        return e.description();
    }
    return "aucun échec";
}

Reference ref(std::string type, std::string code, std::string libelle) {
    Reference r;
    r.strType = std::move(type);
    r.strReference = std::move(code);
    r.strLibelle = std::move(libelle);
    return r;
}

// The exchange sort written out, the order the fast one must give.
void trierParEchanges(std::vector<Reference>& v) {
    auto plusGrand = [](const Reference& a, const Reference& b) {
        if (a.strType != b.strType) return a.strType > b.strType;
        return a.strReference > b.strReference;
    };
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (plusGrand(v[i], v[j])) std::swap(v[i], v[j]);
}

std::vector<std::string> libelles(const ListeReferences& l) {
    std::vector<std::string> r;
    for (const auto& x : l) r.push_back(x.strLibelle);
    return r;
}

double secondesDepuis(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------------

TEST(Textes, DecodageWindows1252) {
    EXPECT_EQ(cp1252VersUtf8("\xe9t\xe9"), "été");
    EXPECT_EQ(cp1252VersUtf8("\x80"), "€");
    EXPECT_EQ(cp1252VersUtf8("\x92\x9c\x9f\x8a"), "’œŸŠ");
    EXPECT_EQ(cp1252VersUtf8("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
    EXPECT_EQ(cp1252VersUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(cp1252VersUtf8("\xa0\xff"), "\u00a0ÿ");
}

TEST(Textes, LesDeuxConversionsSontInversesSurLes256Octets) {
    std::string tous;
    for (int c = 0; c < 256; ++c) tous.push_back(static_cast<char>(c));
    const std::string utf8 = cp1252VersUtf8(tous);
    EXPECT_EQ(utf8VersCp1252(utf8), tous);
}

TEST(Textes, CaracteresSansCodeDansLaPageDeviennentPointDInterrogation) {
    EXPECT_EQ(utf8VersCp1252("a中b"), "a?b");
    EXPECT_EQ(utf8VersCp1252("😀"), "?");
    EXPECT_EQ(utf8VersCp1252("\u0080"), "?");
    // Malformed sequences: a lone continuation byte, a cut sequence, an overlong form.
    EXPECT_EQ(utf8VersCp1252("a\x80z"), "a?z");
    EXPECT_EQ(utf8VersCp1252("a\xc3"), "a?");
    EXPECT_EQ(utf8VersCp1252("\xc0\xaf"), "??");
    EXPECT_EQ(utf8VersCp1252("Œuvre — “é”"), "\x8cuvre \x97 \x93\xe9\x94");
}

TEST(Textes, RognerNeRetireQueLesEspaces) {
    for (const std::string t : {"  a b  ", " \ta\r\n ", "    ", "", "a", " a", "a "}) {
        std::string surPlace = t;
        rognerSurPlace(surPlace);
        EXPECT_EQ(surPlace, rogner(t)) << '"' << t << '"';
    }
    EXPECT_EQ(rogner("  a b  "), "a b");
    EXPECT_EQ(rogner(" \ta\r\n "), "\ta\r\n");
    EXPECT_EQ(rogner("    "), "");
    EXPECT_EQ(rogner(""), "");
}

TEST(Textes, MajusculesAvecAccents) {
    EXPECT_EQ(majuscules("abc xyz"), "ABC XYZ");
    EXPECT_EQ(majuscules("procédé à ça où"), "PROCÉDÉ À ÇA OÙ");
    EXPECT_EQ(majuscules("œuvre ÿ š ž"), "ŒUVRE Ÿ Š Ž");
    EXPECT_EQ(majuscules("ß ÷ µ 1.2 €"), "ß ÷ µ 1.2 €");
    EXPECT_EQ(majuscules("../a.lgm"), "../A.LGM");
}

// ---- Files ------------------------------------------------------------------------------

// A text gathered block after block takes room for the rest of the file; when decoding makes it
// outgrow that room (accents take two bytes), the room at least doubles: thousands of blocks are
// never copied over and over.
TEST(FichierTag, BlocsRassemblesSansRecopiesRepetees) {
    std::string octets;
    for (int i = 0; i < 20000; ++i) octets += "<B>\r\n\xE9\xE9\xE9\xE9\xE9\xE9\r\n";
    FichierTag f(octets);
    std::string texte, ligne;
    int agrandissements = 0;
    while (!f.finAtteinte()) {
        const std::size_t avant = texte.capacity();
        reserverPourLaSuite(texte, f);
        if (texte.capacity() != avant) ++agrandissements;
        EXPECT_GE(texte.capacity(), texte.size() + f.restant());
        f.lireLigne(ligne);
        texte += ligne;
        f.lireLigne(ligne);
        texte += ligne;
    }
    EXPECT_EQ(texte.size(), 20000u * (3 + 12));
    EXPECT_LE(agrandissements, 4);
}

// Gathering a block whole gives what the loop of single lines gives: the same text, the same
// last line, the same place to go on from, whatever the line breaks (CR LF, lone CR, lone LF),
// the accented bytes and the near misses of the ending lines around it.
TEST(FichierTag, BlocRassembleCommeLigneParLigne) {
    // Ends with a common start or not.
    const std::initializer_list<std::string_view> finsCommunes = {"<!ID>", "<!FIN>"};
    const std::initializer_list<std::string_view> finsDiverses = {"<!ID>", "FIN>"};
    auto verifier = [&](const std::string& octets, bool exactement, bool apresUneLigne) {
      for (const auto& fins : {finsCommunes, finsDiverses}) {
        FichierTag attendu(octets), obtenu(octets);
        if (apresUneLigne) {
            attendu.lireLigne();
            obtenu.lireLigne();
        }
        std::string texteAttendu = "avant", texteObtenu = "avant";
        std::string derniereAttendue;
        while (!attendu.finAtteinte()) {
            texteAttendu += SAUT_LIGNE;
            const std::string_view ligne = attendu.ajouterLigne(texteAttendu);
            derniereAttendue = std::string(ligne);
            bool fin = false;
            for (std::string_view f : fins)
                fin = fin || (exactement ? ligne == f : ligne.find(f) != std::string_view::npos);
            if (fin) break;
        }
        const std::string derniere(obtenu.ajouterLignesJusquA(texteObtenu, fins, exactement));
        ASSERT_EQ(texteObtenu, texteAttendu);
        ASSERT_EQ(derniere, derniereAttendue);
        ASSERT_EQ(obtenu.restant(), attendu.restant());
        ASSERT_EQ(obtenu.lireLigne(), attendu.lireLigne());
      }
    };
    // An end across the border of the windows searched.
    for (std::size_t avant = 240; avant < 270; ++avant) {
        SCOPED_TRACE(avant);
        verifier(std::string(avant, 'x') + "\r\nFIN>\r\n<!FIN>\r\nsuite", true, false);
        verifier(std::string(avant, 'x') + "FIN>\r\nsuite", false, false);
    }
    std::mt19937 alea(77);
    const std::vector<std::string> morceaux = {"<!ID>", "<!ID> ", " <!ID>", "<!FIN>", "<!FI", "x", "\xe9t\xe9",
                                               "\r\n", "\r\n", "\r", "\n", "<!ID", "ID>", ""};
    for (int essai = 0; essai < 20000; ++essai) {
        SCOPED_TRACE(essai);
        std::string octets;
        const int n = int(alea() % (essai % 5 == 0 ? 400 : 40));  // some beyond the first windows
        for (int i = 0; i < n; ++i) octets += morceaux[alea() % (essai % 4 == 1 ? 9 : morceaux.size())];
        verifier(octets, essai % 2 == 0, essai % 3 == 0);
        if (HasFatalFailure()) return;
    }
}

// Blocks ended by their second end, the first missing from the whole file: each block is found
// without searching the rest of the file (that would take hours here).
TEST(FichierTag, BlocsSansLeurPremiereFinRestentLineaires) {
    std::string octets;
    for (int i = 0; i < 200000; ++i) octets += "ligne\r\n<!B>\r\n";
    for (const bool communes : {true, false}) {
        FichierTag fichier(octets);
        std::string texte;
        int blocs = 0;
        while (!fichier.finAtteinte()) {
            texte.clear();
            const std::string_view derniere = communes ? fichier.ajouterLignesJusquA(texte, {"<!A>", "<!B>"}, blocs % 2 == 0)
                                                       : fichier.ajouterLignesJusquA(texte, {"A>", "<!B>"}, blocs % 2 == 0);
            ASSERT_EQ(derniere, "<!B>");
            ASSERT_EQ(texte, "\r\nligne\r\n<!B>");
            ++blocs;
        }
        EXPECT_EQ(blocs, 200000);
    }
}

TEST(FichierTag, FinsDeLigne) {
    struct Cas {
        std::string octets;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        // Without any CR in the file, its lines end at LF.
        {"\n", {""}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"", {}},
        {"\xe9t\xe9\r\n\x80", {"été", "€"}},
    };
    for (const auto& c : cas) {
        FichierTag f(c.octets);
        EXPECT_EQ(toutesLesLignes(f), c.lignes) << "octets: " << c.octets;
        EXPECT_TRUE(f.finAtteinte());
        EXPECT_EQ(f.lireLigne(), "");
    }
}

TEST(FichierTag, OuvrirUnFichierDuDisque) {
    FichierTag f = FichierTag::ouvrir(std::string(ORV_FIXTURES) + "/docread/titre_cp1252.abf");
    const auto lignes = toutesLesLignes(f);
    ASSERT_GE(lignes.size(), 4u);
    EXPECT_EQ(lignes[0], "<ABF VERSION=2>");
    EXPECT_EQ(lignes[3], "Procédé d’achat €");
    EXPECT_EQ(lignes.back(), "<!ABF>");
}

TEST(FichierTag, EchecsDOuverture) {
    const fs::path dossier = fs::temp_directory_path() / ("orv_docread_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    // Each message names the file as it was given.
    EXPECT_EQ(descriptionEchecOuverture((dossier / "absent.abf").string()),
              "Fichier introuvable : " + (dossier / "absent.abf").string());
    EXPECT_EQ(descriptionEchecOuverture((dossier / "absent" / "x.abf").string()),
              "Fichier introuvable : " + (dossier / "absent" / "x.abf").string());
    EXPECT_EQ(descriptionEchecOuverture("relatif/Absent.ABF"), "Fichier introuvable : relatif/Absent.ABF");
    EXPECT_EQ(descriptionEchecOuverture(""), "Fichier introuvable");
    EXPECT_EQ(descriptionEchecOuverture(dossier.string()), "Permission refusée : " + dossier.string());
    // A device is refused at once rather than read without end.
    EXPECT_NE(descriptionEchecOuverture("/dev/zero"), "aucun échec");

    // A (sparse) file just above the limit is refused without being read.
    const fs::path gros = dossier / "gros.abf";
    { std::ofstream(gros) << "<ABF>"; }
    std::error_code code;
    fs::resize_file(gros, FichierTag::TAILLE_MAXIMALE + 1, code);
    if (!code) {
        EXPECT_EQ(descriptionEchecOuverture(gros.string()), "Fichier trop volumineux : " + gros.string());
    }
    fs::remove_all(dossier);
}

TEST(FichierTag, OctetsQuelconquesSansDommage) {
    std::mt19937 alea(7);
    std::string octets(300000, '\0');
    for (auto& o : octets) o = static_cast<char>(alea() % 256);
    for (std::size_t i = 0; i < 1000; ++i) octets[alea() % octets.size()] = '\0';

    FichierTag f(octets);
    std::size_t total = 0;
    std::size_t nbLignes = 0;
    while (!f.finAtteinte()) {
        const std::string l = f.lireLigne();
        EXPECT_EQ(l.find('\r'), std::string::npos);
        total += utf8VersCp1252(l).size();
        ++nbLignes;
        EXPECT_TRUE(std::isfinite(TAG_LireNombre(l, "COL=")));
    }
    // Every byte but the line ends comes back.
    std::size_t finsDeLigne = 0;
    for (std::size_t i = 0; i < octets.size(); ++i)
        if (octets[i] == '\r') finsDeLigne += (i + 1 < octets.size() && octets[i + 1] == '\n') ? 2 : 1;
    EXPECT_EQ(total + finsDeLigne, octets.size());
    EXPECT_GT(nbLignes, 100u);

    // The block readers run over the same junk and end.
    FichierTag g(octets);
    BlocTitre titre;
    LireBlocTitre(g, "LBF", "<!TITLE>", "<!ABF>", titre);
    std::string bloc;
    TAG_LireBloc(g, bloc, "<ID", {"<!LIENS>", "<!ABF>"});
    const std::string tout = cp1252VersUtf8(octets);
    const ListeReferences refs = TAG_LireReferences(tout + "<!FILE>" + tout + "<!FILE>");
    EXPECT_EQ(refs.taille(), 2);
    DecoupeurBlocs d(tout);
    for (int i = 0; i < 1000; ++i) d.extraire("<!ID");
}

// ---- Primitives -------------------------------------------------------------------------

TEST(Primitives, Contient) {
    struct Cas {
        const char* texte;
        const char* motif;
        bool attendu;
    };
    const Cas cas[] = {
        {"<abf version=1>", "<ABF", true},   {"<ABF", "<abf", true},
        {"x", "", false},                     {"", "x", false},
        {"", "", false},                      {"<COPIE=vrai>", "<COPIE=Vrai>", true},
        {"<COPIE=Faux>", "<COPIE=Vrai>", false}, {"ÉTÉ ŒUVRE", "été œuvre", true},
        {"abc", "abcd", false},                 {"xxAbCd", "abc", true},
        {"xxaB", "abc", false},                 {"ÉTÉ <iD", "<ID", true},
        {"aé", "É", true},                      {"<I D", "<ID", false},
    };
    for (const auto& c : cas) EXPECT_EQ(TAG_Contient(c.texte, c.motif), c.attendu) << c.texte << " / " << c.motif;
}

// The tag search tries sixteen positions at a time on a motif's first and last bytes: it must
// find what std::string_view::find finds, at the edges of its blocks and past them, and ignore
// case only for letters (the case bit also links '@' and '`', '[' and '{').
TEST(Primitives, ChercherCommeFind) {
    std::mt19937 alea(1234);
    const std::string alphabet = "<<!>=aAbBiIdD@`[{ 0\xe9";
    auto tirer = [&](std::size_t n) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += alphabet[alea() % alphabet.size()];
        return t;
    };
    auto minuscules = [](std::string t) {
        for (char& c : t)
            if (c >= 'A' && c <= 'Z') c = char(c + 0x20);
        return t;
    };
    for (int essai = 0; essai < 200000; ++essai) {
        const std::string texte = tirer(alea() % 70);
        std::string motif = tirer(alea() % 6);
        // A motif taken from the text is found more often than a random one.
        if (essai % 2 == 0 && !texte.empty()) {
            const std::size_t a = alea() % texte.size();
            motif = texte.substr(a, alea() % 6);
        }
        const std::size_t depuis = alea() % (texte.size() + 3);
        ASSERT_EQ(interne::chercher(texte, motif, depuis), std::string_view(texte).find(motif, depuis))
            << texte << " / " << motif << " / " << depuis;
        if (interne::estAscii(motif)) {
            ASSERT_EQ(interne::chercherSansCasseAscii(texte, motif, depuis),
                      std::string_view(minuscules(texte)).find(minuscules(motif), depuis))
                << texte << " / " << motif << " / " << depuis;
        }
    }
}

// An element's readings through its noted places give what the primitives give on its text,
// with more "=" and ">" than the places it notes as well.
TEST(Primitives, BlocElementCommeLesPrimitives) {
    std::mt19937 alea(99);
    const std::vector<std::string> morceaux = {"<ID ", "NUM=", "COL=", "COLC=", "12", "-3.5", " ", "=", ">", "<LIB>",
                                               "<!LIB>", "\r\n", "Libell\xc3\xa9", "<COM>", "<!COM>", "X", "x=",
                                               "<FILE=", "a.lgm", "TYPE=", "<", "!"};
    const std::vector<std::string> motifs = {"NUM=", "COL=", "COLC=", "X=", "=", ">", "<LIB>", "<!LIB>", "<COM>",
                                             "<!COM>", "LIB", "", "<!", "TYPE="};
    // Long runs of attributes, searched from every place: some occurrences straddle the end of
    // the noted places.
    for (std::size_t decalage = 0; decalage < 8; ++decalage) {
        std::string texte(decalage, 'a');
        for (int i = 0; i < 60; ++i) texte += "ABC=>";
        const BlocElement bloc(texte);
        for (std::string_view m : {"ABC=", "C=>", "BC="})
            for (std::size_t depuis = 0; depuis <= texte.size(); ++depuis)
                ASSERT_EQ(bloc.chercher(m, depuis), std::string_view(texte).find(m, depuis)) << decalage << " " << m;
        for (const MotifSigne m : {MotifSigne("abc="), MotifSigne("C=>a"), MotifSigne("bC=>x"), MotifSigne("aabc="),
                                   MotifSigne("c=>abc=>")})
            ASSERT_EQ(bloc.contient(m), TAG_Contient(texte, m.vue())) << decalage << " " << m.vue();
    }
    for (int essai = 0; essai < 30000; ++essai) {
        std::string texte;
        const int n = int(alea() % (essai % 4 == 0 ? 200 : 30));
        for (int i = 0; i < n; ++i) texte += morceaux[alea() % morceaux.size()];
        const BlocElement bloc(texte);
        const std::string& m = motifs[alea() % motifs.size()];
        const std::string& f = motifs[alea() % motifs.size()];
        const std::size_t depuis = alea() % (texte.size() + 3);
        ASSERT_EQ(bloc.chercher(m, depuis), std::string_view(texte).find(m, depuis)) << texte << " / " << m;
        const NomAttribut noms[] = {"NUM=", "COL=", "COLC=", "X=", "TYPE=", "="};
        const NomAttribut nom = noms[alea() % std::size(noms)];
        ASSERT_EQ(bloc.nombre(nom), TAG_LireNombre(texte, nom.vue())) << texte << " / " << nom.vue();
        ASSERT_EQ(bloc.valeur(m), TAG_LireValeur(texte, m)) << texte << " / " << m;
        ASSERT_EQ(bloc.contenu(m, f), TAG_LireContenu(texte, m, f)) << texte << " / " << m << " / " << f;
        // Letter case ignored.
        const MotifSigne signes[] = {"NUM=", "num=", "COLC=", "x=12", "colc=-3.5>", "<LIB>", "<!lib>", "=", ">",
                                     "TYPE=", "<file="};
        const MotifSigne signe = signes[alea() % std::size(signes)];
        ASSERT_EQ(bloc.contient(signe), TAG_Contient(texte, signe.vue())) << texte << " / " << signe.vue();
    }
}

// Both pieces run whatever happens to the other, on two threads or one; the failure reported is
// the one the sequence would meet first; `ici` may wait for a step of `ailleurs`.
TEST(Parallele, EchecDansLOrdreDeLaSuite) {
    for (const std::int64_t elements : {std::int64_t(0), ELEMENTS_POUR_UN_FIL}) {
        SCOPED_TRACE(elements);
        auto message = [&](const std::function<void()>& ici, const std::function<void()>& ailleurs) {
            try {
                enParallele(ici, ailleurs, elements);
            } catch (const Echec& e) {
                return e.description();
            }
            return std::string("aucun");
        };
        std::atomic<int> faits = 0;
        const auto ok = [&] { ++faits; };
        const auto echecIci = [&] { ++faits; throw Echec("ici"); };
        const auto echecAilleurs = [&] { ++faits; throw Echec("ailleurs"); };
        EXPECT_EQ(message(ok, ok), "aucun");
        EXPECT_EQ(message(echecIci, ok), "ici");
        EXPECT_EQ(message(ok, echecAilleurs), "ailleurs");
        EXPECT_EQ(message(echecIci, echecAilleurs), "ici");
        EXPECT_EQ(faits, 8);

        std::promise<void> etape;
        std::future<void> etapeFaite = etape.get_future();
        std::vector<int> table(200000);
        enParallele(
            [&] {
                etapeFaite.wait();
                for (std::size_t i = 0; i < table.size() / 2; ++i) table[i] = table[i + table.size() / 2] - 1;
            },
            [&] {
                for (std::size_t i = table.size() / 2; i < table.size(); ++i) table[i] = 2;
                etape.set_value();
            },
            elements);
        EXPECT_EQ(std::count(table.begin(), table.end(), 1), 100000);
        EXPECT_EQ(std::count(table.begin(), table.end(), 2), 100000);
    }
}

// Two threads share the runs; each element is read once, in increasing order within a thread,
// and of several failures the one at the lowest element is reported, every element before it
// having been read.
TEST(Parallele, LotsPartagesLusUneFoisEtPremierEchecSignale) {
    struct Cas {
        std::int32_t nombre;
        std::int32_t parLot;
        std::vector<std::int32_t> echecs;
    };
    const Cas cas[] = {{0, 16, {}}, {1, 16, {}}, {10007, 64, {}}, {10007, 64, {9000, 3001, 3000, 7777}},
                       {10007, 1, {10007}}, {5000, 5000, {1}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::atomic<int>> lus(std::size_t(c.nombre) + 1);
        LotsPartages lots(c.nombre, c.parLot);
        auto lire = [&] {
            std::int32_t dernier = 0;
            lots.lire([&](std::int32_t i) {
                ASSERT_GT(i, dernier);
                dernier = i;
                ++lus[std::size_t(i)];
                if (std::find(c.echecs.begin(), c.echecs.end(), i) != c.echecs.end())
                    throw Echec("échec " + std::to_string(i));
            });
        };
        enParallele(lire, lire, ELEMENTS_POUR_UN_FIL);
        const std::int32_t premier =
            c.echecs.empty() ? c.nombre + 1 : *std::min_element(c.echecs.begin(), c.echecs.end());
        std::string message = "aucun";
        try {
            lots.signalerEchec();
        } catch (const Echec& e) {
            message = e.description();
        }
        EXPECT_EQ(message, c.echecs.empty() ? "aucun" : "échec " + std::to_string(premier));
        for (std::int32_t i = 1; i <= c.nombre; ++i) {
            if (i <= premier) ASSERT_EQ(lus[std::size_t(i)], 1) << i;
            else ASSERT_LE(lus[std::size_t(i)], 1) << i;
        }
    }
}

TEST(Primitives, CompterOccurrences) {
    EXPECT_EQ(TAG_CompterOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(TAG_CompterOccurrences("aaa", "aa"), 1);
    EXPECT_EQ(TAG_CompterOccurrences("<!FILE><!FILE>x<!FILE>", "<!FILE>"), 3);
    EXPECT_EQ(TAG_CompterOccurrences("<!file>", "<!FILE>"), 0);
    EXPECT_EQ(TAG_CompterOccurrences("abc", ""), 0);
    EXPECT_EQ(TAG_CompterOccurrences("", "a"), 0);
}

TEST(Primitives, LireNombre) {
    struct Cas {
        std::string texte;
        const char* nom;
        double attendu;
    };
    const std::vector<Cas> cas = {
        {"<HAUMIS=4>", "<HAUMIS=", 4},
        {"<HAUMIS=4>", "LARMIS", 0},
        {"<ID NUM=1 COL=12>", "col", 12},
        {"<ID NUM=1 COL=12>", "COL=", 12},
        {"COLC=255 COL=3", "COL", 3},
        {"COLF=16777215>", "COLF", 16777215},
        {"X= 1 2 3>", "X", 123},
        {"X=\t-\n4\t5>", "X", -45},
        {"X=+7", "X", 7},
        {"X=-3.5>", "X", -3.5},
        {"X=.5", "X", 0.5},
        {"X=1.2.3", "X", 1.2},
        {"X=1e3", "X", 1000},
        {"X=1E+2>", "X", 100},
        {"X=25e-1", "X", 2.5},
        {"X=1 e 2", "X", 100},
        {"X=1e", "X", 1},
        {"X=1e+>", "X", 1},
        {"X=1-2", "X", 1},
        {"X=3\r\n4", "X", 3},
        {"X=4\n5", "X", 45},
        {"x=5 X=6", "X", 6},
        {"X = 5", "X", 0},
        {"X=", "X", 0},
        {"X=-", "X", 0},
        {"X=abc", "X", 0},
        {"X=e5", "X", 0},
        {"X=1e400", "X", 0},
        {"X=-1e400", "X", 0},
        {"X=1e-400", "X", 0},
        {"X=0e999999999999", "X", 0},
        {"X=" + std::string(400, '9'), "X", 0},
        {"X=2e99999999999999999999", "X", 0},
        {"X=000000000000000000012>", "X", 12},
        {"X=123456789012345678", "X", 123456789012345678.0},
        {"X=-0>", "X", 0},
        {"X=  -0012>", "X", -12},
        {"X=7a", "X", 7},
        {"X=1.5 3>", "X", 1.53},
        {"X=5.>", "X", 5},
        {"X=-0.000>", "X", 0},
        {"X=12345678901234.56789", "X", 12345678901234.56789},
    };
    for (const auto& c : cas) {
        const double v = TAG_LireNombre(c.texte, c.nom);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(v, c.attendu) << c.texte << " / " << c.nom;
    }
    // Decimals are read to the exact double that the correctly rounded conversion gives.
    std::mt19937_64 alea(5);
    for (int essai = 0; essai < 100000; ++essai) {
        std::string nombre = essai % 2 ? "-" : "";
        nombre += std::to_string(alea() % (essai % 3 ? 1000 : 100000000));
        nombre += "." + std::to_string(alea()).substr(0, 1 + alea() % 16);
        const double attendu = std::strtod(nombre.c_str(), nullptr);
        ASSERT_EQ(TAG_LireNombre("X=" + nombre + ">", "X"), attendu == 0 ? 0.0 : attendu) << nombre;
    }
}

TEST(Primitives, LireValeur) {
    const std::string ligne = "<FILE=../a.lgm TYPE=LOGIGRAMME>";
    struct Cas {
        std::string texte;
        const char* nom;
        const char* attendu;
    };
    const std::vector<Cas> cas = {
        {ligne, "TYPE=", "LOGIGRAMME"},
        {ligne, "<FILE=", "../a.lgm"},
        {"<ID NUM=1.2 COL=3>", "NUM=", "1.2"},
        {"<ID NUM=1.2>", "NUM=", "1.2"},
        {"NUM=a>b c", "NUM=", "a"},
        {"NUM=1.2", "NUM=", ""},
        {"NUM=>", "NUM=", ""},
        {"NUM= 5>", "NUM=", ""},
        {"", "NUM=", ""},
        {"COL=3>", "NUM=", ""},
        {"num=1 ", "NUM=", ""},
        {"NUM=été>", "NUM=", "été"},
    };
    for (const auto& c : cas) EXPECT_EQ(TAG_LireValeur(c.texte, c.nom), c.attendu) << c.texte << " / " << c.nom;
}

TEST(Primitives, LireContenu) {
    struct Cas {
        std::string texte;
        const char* ouvrant;
        const char* fermant;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"<REF>\r\nR1\r\n<!REF>", "<REF>", "<!REF>", "R1"},
        {"<ID>\r\n<REF>\r\nR1\r\nR2\r\n<!REF>\r\n<!ID>", "<REF>", "<!REF>", "R1\r\nR2"},
        {"<REF>\r\nX\r\n<!REF>", "<REF>", "<!REF>", "X"},
        {"<REF>\r\n\r\n<!REF>", "<REF>", "<!REF>", ""},
        {"<REF>R1<!REF>", "<REF>", "<!REF>", ""},
        // On the same line as its tags, a content of any length is empty (not cut at both ends).
        {"<LIB>Même ligne<!LIB>", "<LIB>", "<!LIB>", ""},
        {"\r\n<LIB>Même ligne<!LIB>\r\n<!ID>", "<LIB>", "<!LIB>", ""},
        {"<FILE=x TYPE=Y>abcdefgh<!FILE>", "<FILE=", "<!FILE>", ""},
        // A lone line feed stays inside a line: still the same line.
        {"<COM>ligne un\nligne deux<!COM>", "<COM>", "<!COM>", ""},
        // Once a line break follows the opening tag, the two characters are dropped as usual.
        {"<LIB>ab\r\ncd<!LIB>", "<LIB>", "<!LIB>", "\r\n"},
        {"<REF>\r\nR1\r\n", "<REF>", "<!REF>", ""},
        {"<LIB>\r\nLibellé à voir\r\n<!LIB>", "<LIB>", "<!LIB>", "Libellé à voir"},
        {"<LIB>\r\né\r\n<!LIB>", "<LIB>", "<!LIB>", "é"},
        // Characters, not bytes, around the content.
        {"<REF>\r\nabcé<!REF>", "<REF>", "<!REF>", "ab"},
        {"<REF>é\r\nab\r\n<!REF>", "<REF>", "<!REF>", "\nab"},
        {"<REF>\r\nàé<!REF>", "<REF>", "<!REF>", ""},
        {"<LIB>\r\nabcdé<!LIB>", "<LIB>", "<!LIB>", "abc"},
        {"<LIB>\r\nabcdéf<!LIB>", "<LIB>", "<!LIB>", "abcd"},
        // A missing opening tag: the search starts at the character numbered by its length.
        {"0123456789<!REF>", "<REF>", "<!REF>", "67"},
        {"éééééééééé<!REF>", "<REF>", "<!REF>", "éé"},
        {"<!REF>abcdefgh", "<REF>", "<!REF>", ""},
        {"abc", "<REF>", "<!REF>", ""},
        // An opening tag with attributes: the content starts after its ">".
        {"<FILE=x TYPE=Y>\r\nab\r\n<!FILE>", "<FILE=", "<!FILE>", "ab"},
        {"<FILE=x\r\nab\r\n<!FILE>", "<FILE=", "<!FILE>", ""},
        {"ab\r\n<!FILE>", "<FILE=", "<!FILE>", ""},
        {"", "<REF>", "<!REF>", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TAG_LireContenu(c.texte, c.ouvrant, c.fermant), c.attendu) << c.texte;
}

TEST(Primitives, ExtraireBloc) {
    struct Cas {
        std::string texte;
        const char* marqueur;
        std::string tete;
        std::string reste;
    };
    const std::vector<Cas> cas = {
        {"<ID 1>\r\n<!ID>\r\n<ID 2>", "<!ID", "<ID 1>\r\n<!ID>", "\r\n<ID 2>"},
        {"x\r\n<!FILE>\r\ny", "<!FILE>", "x\r\n<!FILE>\r", "\ny"},
        {"a<!FILE>b", "  <!FILE> ", "a<!FILE>b", ""},
        {"a<!FILE>", "<!FILE>", "a<!FILE>", ""},
        {"é<!FILE>é\r\n", "<!FILE>", "é<!FILE>é", "\r\n"},
        // No marker: the head is as many characters as the marker has.
        {"abcdefghij", "<!FILE>", "abcdefg", "hij"},
        {"éééééééééé", "<!FILE>", "ééééééé", "ééé"},
        {"abc", "<!FILE>", "abc", ""},
        {"", "<!FILE>", "", ""},
    };
    for (const auto& c : cas) {
        std::string texte = c.texte;
        EXPECT_EQ(TAG_ExtraireBloc(texte, c.marqueur), c.tete) << c.texte;
        EXPECT_EQ(texte, c.reste) << c.texte;
    }
}

TEST(Primitives, DecoupeurCommeLaBoucleDExtraction) {
    std::mt19937 alea(11);
    const std::vector<std::string> morceaux = {"<!ID", "<!ID>", "<!FILE>", "<", "!", "I", "D", ">", "\r\n",
                                               "a", "é", "€", " ", "<!F", "ILE>"};
    const std::vector<std::string> marqueurs = {"<!ID", "<!FILE>", " <!FILE> ", "absent", "<!IDENTIFIANT_LONG>", ""};
    for (int essai = 0; essai < 2000; ++essai) {
        std::string texte;
        const int longueur = static_cast<int>(alea() % 40);
        for (int i = 0; i < longueur; ++i) texte += morceaux[alea() % morceaux.size()];
        std::string boucle = texte;
        DecoupeurBlocs d(texte);
        // Most runs keep one marker, as the readers do; some mix them.
        const bool melange = alea() % 4 == 0;
        const std::string& fixe = marqueurs[alea() % marqueurs.size()];
        const int coupes = static_cast<int>(alea() % 25);
        for (int k = 0; k < coupes; ++k) {
            const std::string& m = melange ? marqueurs[alea() % marqueurs.size()] : fixe;
            const std::string attendu = TAG_ExtraireBloc(boucle, m);
            ASSERT_EQ(d.extraire(m), attendu) << "essai " << essai << " coupe " << k;
            ASSERT_EQ(d.reste(), boucle);
        }
    }
}

TEST(Primitives, DecoupeurLineaireSansMarqueur) {
    // Many cuts for a marker that never comes: each must not scan the whole rest again.
    std::string texte;
    for (int i = 0; i < 30000; ++i) texte += "<id x>\r\n";
    const auto t0 = std::chrono::steady_clock::now();
    DecoupeurBlocs d(texte);
    std::size_t total = 0;
    for (int i = 0; i < 60000; ++i) total += d.extraire("<!ID").size();
    EXPECT_EQ(total, texte.size());
    EXPECT_LT(secondesDepuis(t0), 2.0);
}

TEST(Primitives, MinimumPositif) {
    const int cas[][3] = {{0, 0, 0}, {0, 3, 3}, {3, 0, 3}, {2, 5, 2}, {5, 2, 2}, {4, 4, 4}};
    for (const auto& c : cas) EXPECT_EQ(OUT_MinimumPositif(c[0], c[1]), c[2]);
}

TEST(Primitives, Remplacer) {
    struct Cas {
        const char* texte;
        const char* motif;
        const char* remplacement;
        bool tous;
        const char* attendu;
    };
    const Cas cas[] = {
        {"a'dbquote'b'dbquote'", "'dbquote'", "\"", true, "a\"b\""},
        {"a'dbquote'b'dbquote'", "'dbquote'", "\"", false, "a\"b'dbquote'"},
        {"aaa", "a", "aa", true, "aaaaaa"},
        {"xax", "a", "", true, "xx"},
        {"abc", "", "x", true, "abc"},
        {"abc", "z", "x", true, "abc"},
        {"", "a", "b", true, ""},
        {"été", "é", "e", true, "ete"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(STR_Remplacer(c.texte, c.motif, c.remplacement, c.tous), c.attendu) << c.texte;
}

// ---- Multi-line readers -----------------------------------------------------------------

TEST(LireTexte, BouclesEtMarqueurs) {
    struct Cas {
        std::vector<std::string> lignes;
        std::string separateur;
        std::string attendu;
        std::string ligneSuivante;  // "<fin>" when the end was reached
    };
    const std::vector<Cas> cas = {
        {{"a", "b", "<!REF>", "suite"}, " ", "a b", "suite"},
        {{"a", "xx<!REF>yy", "suite"}, " ", "a", "suite"},
        {{"a", "<!TITLE>", "suite"}, " ", "a", "suite"},
        {{"a", "<!ABF>", "suite"}, " ", "a", "suite"},
        {{"a", "<!ref>", "b", "<!REF>", "suite"}, " ", "a <!ref> b", "suite"},
        {{"", "a", "", "b", "<!REF>", "suite"}, "\r\n", "a\r\n\r\nb", "suite"},
        {{"  a ", " b  ", "<!REF>", "suite"}, " ", "a   b", "suite"},
        // The end of the file stops the text and drops the last line read.
        {{"a", "b", "c"}, " ", "a b", "<fin>"},
        {{"a", "<!REF>"}, " ", "a", "<fin>"},
        {{"a"}, " ", "", "<fin>"},
        {{}, " ", "", "<fin>"},
    };
    for (const auto& c : cas) {
        FichierTag f = fichierDeLignes(c.lignes);
        EXPECT_EQ(TAG_LireTexte(f, c.separateur, {"<!REF>", "<!TITLE>", "<!ABF>"}), c.attendu);
        EXPECT_EQ(f.finAtteinte() ? std::string("<fin>") : f.lireLigne(), c.ligneSuivante);
    }
}

TEST(LireBloc, CollecteEtComptage) {
    struct Cas {
        std::vector<std::string> lignes;
        std::string texte;
        int nombre;
        std::string ligneSuivante;
    };
    const std::vector<Cas> cas = {
        {{"<ID 1>", "<LIB>", "<!ID>", "<id 2>", "<!LIENS>", "après"},
         "\r\n<ID 1>\r\n<LIB>\r\n<!ID>\r\n<id 2>\r\n<!LIENS>", 2, "après"},
        {{"<!LIENS>", "après"}, "\r\n<!LIENS>", 0, "après"},
        {{"<ID>", "x<!DGE>y", "après"}, "\r\n<ID>\r\nx<!DGE>y", 1, "après"},
        // At the end of the file the last line is kept.
        {{"a", "<ID b"}, "\r\na\r\n<ID b", 1, "<fin>"},
        {{"x  "}, "\r\nx", 0, "<fin>"},
        {{}, "", 0, "<fin>"},
    };
    for (const auto& c : cas) {
        FichierTag f = fichierDeLignes(c.lignes);
        std::string texte = "ancien";
        EXPECT_EQ(TAG_LireBloc(f, texte, "<ID", {"<!LIENS>", "<!DGE>"}), c.nombre);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(f.finAtteinte() ? std::string("<fin>") : f.lireLigne(), c.ligneSuivante);
    }
}

// ---- References -------------------------------------------------------------------------

TEST(References, LectureDesChamps) {
    const std::string texte =
        "<FILE=../Procédé.lgm TYPE=LOGIGRAMME>\r\n<LIEN>\r\nPRINCIPAL\r\n<!LIEN>\r\n<REF>\r\nRé-1\r\n<!REF>\r\n"
        "<LIB>\r\nLibellé à suivre\r\n<!LIB>\r\n<!FILE>\r\n"
        "<FILE=http://x/y.htm TYPE=WEB>\r\n<REF>R2<!REF>\r\n<!FILE>";
    const ListeReferences l = TAG_LireReferences(texte);
    ASSERT_EQ(l.taille(), 2);
    EXPECT_EQ(l[1].strFichier, "../PROCÉDÉ.LGM");
    EXPECT_EQ(l[1].strType, "LOGIGRAMME");
    EXPECT_EQ(l[1].strLien, "PRINCIPAL");
    EXPECT_EQ(l[1].strReference, "Ré-1");
    EXPECT_EQ(l[1].strLibelle, "Libellé à suivre");
    EXPECT_FALSE(l[1].bDejaVisite);
    EXPECT_EQ(l[2].strFichier, "HTTP://X/Y.HTM");
    EXPECT_EQ(l[2].strType, "WEB");
    EXPECT_EQ(l[2].strReference, "");  // written on the line of its tags
}

TEST(References, SansFinDeReferenceLaListeEstVide) {
    EXPECT_EQ(TAG_LireReferences("<FILE=a.lgm TYPE=LOGIGRAMME>\r\n<REF>\r\nR\r\n<!REF>").taille(), 0);
    EXPECT_EQ(TAG_LireReferences("").taille(), 0);
}

TEST(References, OrdreParTypePuisCode) {
    const std::string texte =
        "<FILE=p TYPE=PROCEDURE>\r\n<REF>\r\nR1\r\n<!REF>\r\n<!FILE>\r\n"
        "<FILE=a TYPE=LOGIGRAMME>\r\n<REF>\r\nR9\r\n<!REF>\r\n<!FILE>\r\n"
        "<FILE=b TYPE=LOGIGRAMME>\r\n<REF>\r\nR10\r\n<!REF>\r\n<!FILE>\r\n";
    const ListeReferences l = TAG_LireReferences(texte);
    ASSERT_EQ(l.taille(), 3);
    EXPECT_EQ(l[1].strFichier, "B");
    EXPECT_EQ(l[2].strFichier, "A");
    EXPECT_EQ(l[3].strFichier, "P");
}

TEST(References, TriCommeLEchangeAvecDoublons) {
    std::mt19937 alea(3);
    for (int essai = 0; essai < 3000; ++essai) {
        const int n = static_cast<int>(alea() % (essai < 2500 ? 24 : 200));
        const int nbTypes = 1 + static_cast<int>(alea() % 3);
        const int nbCodes = 1 + static_cast<int>(alea() % (essai % 2 ? 3 : 12));
        std::vector<Reference> v;
        for (int i = 0; i < n; ++i)
            v.push_back(ref(std::string(1, char('A' + alea() % nbTypes)), "R" + std::to_string(alea() % nbCodes),
                            std::to_string(i)));
        ListeReferences l;
        for (const auto& r : v) l.ajouter(r);
        trierParEchanges(v);
        ASSERT_TRUE(OUT_TrierReferences(n, l));
        std::vector<std::string> attendu;
        for (const auto& r : v) attendu.push_back(r.strLibelle);
        ASSERT_EQ(libelles(l), attendu) << "essai " << essai;
    }
}

TEST(References, TriDesSeulesPremieresEntrees) {
    ListeReferences l;
    for (auto c : {"C", "B", "A", "0"}) l.ajouter(ref("T", c, c));
    EXPECT_TRUE(OUT_TrierReferences(3, l));
    EXPECT_EQ(libelles(l), (std::vector<std::string>{"A", "B", "C", "0"}));
    EXPECT_TRUE(OUT_TrierReferences(0, l));
    EXPECT_FALSE(OUT_TrierReferences(9, l));
    EXPECT_EQ(libelles(l), (std::vector<std::string>{"A", "B", "C", "0"}));
}

TEST(References, CentMilleReferencesTrieesVite) {
    // Descending codes with duplicates: the worst case of the exchange sort.
    std::string texte;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        texte += "<FILE=f" + std::to_string(i) + ".lgm TYPE=" + (i % 3 ? "LOGIGRAMME" : "DIAGRAMME") +
                 ">\r\n<REF>\r\nR" + std::to_string((n - i) % 500) + "\r\n<!REF>\r\n<!FILE>\r\n";
    }
    const auto t0 = std::chrono::steady_clock::now();
    const ListeReferences l = TAG_LireReferences(texte);
    EXPECT_LT(secondesDepuis(t0), 10.0);
    ASSERT_EQ(l.taille(), n);
    for (int i = 1; i < n; ++i) {
        const auto& a = l[i];
        const auto& b = l[i + 1];
        ASSERT_TRUE(a.strType < b.strType || (a.strType == b.strType && a.strReference <= b.strReference)) << i;
    }
}

// ---- Title block ------------------------------------------------------------------------

TEST(BlocTitre, LectureComplete) {
    FichierTag f = FichierTag::ouvrir(std::string(ORV_FIXTURES) + "/docread/titre_cp1252.abf");
    ASSERT_TRUE(TAG_Contient(f.lireLigne(), "<ABF"));
    ASSERT_EQ(f.lireLigne(), "<TITLE>");
    BlocTitre t;
    EXPECT_EQ(LireBlocTitre(f, "LBF", "<!TITLE>", "<!ABF>", t), "<!TITLE>");
    EXPECT_EQ(t.strLibelle, "Procédé d’achat €");
    EXPECT_EQ(t.strReference, "R-ÉTÉ");
    EXPECT_EQ(t.strRevision, "");
    EXPECT_EQ(t.strCommentaire, "Première ligne\r\nSeconde ligne");
    const ListeReferences l = TAG_LireReferences(t.strURL);
    ASSERT_EQ(l.taille(), 1);
    EXPECT_EQ(l[1].strFichier, "../PROCÉDÉ.LGM");
    EXPECT_EQ(l[1].strLien, "PRINCIPAL");
    EXPECT_EQ(l[1].strReference, "Lé-1");
    EXPECT_EQ(l[1].strLibelle, "Libellé à suivre");
    EXPECT_EQ(f.lireLigne(), "<!ABF>");
}

TEST(BlocTitre, CasParticuliers) {
    struct Cas {
        std::vector<std::string> lignes;
        std::string fermeture;
        std::string derniere;        // the line returned
        std::string libelle, reference, commentaire;
        std::string ligneSuivante;   // "<fin>" at the end of the file
    };
    const std::vector<Cas> cas = {
        // A comment without its closing tag swallows the title's closing line; the title loop
        // then runs on to the document's closing line.
        {{"<COM>", "c1", "<!TITLE>", "<PARAM>", "<HAUMIS=3>", "<!PARAM>", "<!ABF>", "x"},
         "<!TITLE>", "<!ABF>", "", "", "c1", "x"},
        // A sub-block opening line with a trailing blank is not recognised.
        {{"<REF> ", "R", "<!REF>", "<!TITLE>", "x"}, "<!TITLE>", "<!TITLE>", "", "", "", "x"},
        // The last sub-block read wins. A closing line with trailing blanks does not end the
        // loop: the lines after it are still title lines, up to the exact closing line.
        {{"<REF>", "R1", "<!REF>", "<REF>", "R2", "<!REF>", "<!TITLE>  ", "<REF>", "R3", "<!REF>", "<!TITLE>", "x"},
         "<!TITLE>", "<!TITLE>", "", "R3", "", "x"},
        // The same for the document's closing line with a blank before it.
        {{"<LBF>", "L", "<!LBF>", " <!ABF>", "<REF>", "R", "<!REF>", "<!ABF>", "x"},
         "<!TITLE>", "<!ABF>", "L", "R", "", "x"},
        // Blanks around the last line of the file: the loop ends there, at the end of the file.
        {{"<REF>", "R", "<!REF>", "<!TITLE> "}, "<!TITLE>", "<!TITLE> ", "", "R", "", "<fin>"},
        // Multi-line label joined by blanks.
        {{"<LBF>", "Mon", "arbre", "<!LBF>", "<!TITRE>", "x"}, "<!TITRE>", "<!TITRE>", "Mon arbre", "", "", "x"},
        // The French form does not close on the English closing line.
        {{"<!TITLE>", "<!TITRE>", "x"}, "<!TITRE>", "<!TITRE>", "", "", "", "x"},
        // A label ended by the title's closing line: that line is consumed with it.
        {{"<LBF>", "L", "<!TITLE>", "<REF>", "R", "<!REF>", "<!ABF>"}, "<!TITLE>", "<!ABF>", "L", "R", "", "<fin>"},
        // The end of the file without closing line.
        {{"<REF>", "R", "<!REF>", "autre"}, "<!TITLE>", "autre", "", "R", "", "<fin>"},
        {{}, "<!TITLE>", "", "", "", "", "<fin>"},
    };
    for (const auto& c : cas) {
        FichierTag f = fichierDeLignes(c.lignes);
        BlocTitre t;
        EXPECT_EQ(LireBlocTitre(f, "LBF", c.fermeture, "<!ABF>", t), c.derniere);
        EXPECT_EQ(t.strLibelle, c.libelle);
        EXPECT_EQ(t.strReference, c.reference);
        EXPECT_EQ(t.strCommentaire, c.commentaire);
        EXPECT_EQ(f.finAtteinte() ? std::string("<fin>") : f.lireLigne(), c.ligneSuivante);
    }
}

TEST(BlocTitre, EtiquetteDonneeAvecSesChevrons) {
    FichierTag f = fichierDeLignes({"<LBD>", "Diagramme", "<!LBD>", "<!TITLE>"});
    BlocTitre t;
    EXPECT_EQ(LireBlocTitre(f, "<LBD>", "<!TITLE>", "<!DGE>", t), "<!TITLE>");
    EXPECT_EQ(t.strLibelle, "Diagramme");
}

TEST(Nombres, ValeurAuDebutDUnTexteFinitAuPremierBlanc) {
    const std::pair<const char*, double> cas[] = {
        {"2 1X=0.5", 2.0}, {"  -3.5e2x", -350.0}, {"+.5", 0.5}, {"7.", 7.0},
        {"abc", 0.0},      {"", 0.0},             {"1e", 1.0},  {"\t12\t3", 12.0},
    };
    for (auto [texte, attendu] : cas) EXPECT_DOUBLE_EQ(TAG_ValeurDebut(texte), attendu) << texte;
    EXPECT_EQ(TAG_ValeurDebut("1e999"), HUGE_VAL);
    EXPECT_TRUE(std::signbit(TAG_ValeurDebut("-0.0")));
    // Too small for a double is zero, not infinite.
    EXPECT_EQ(TAG_ValeurDebut("12e-400"), 0.0);
    EXPECT_EQ(TAG_ValeurDebut("0.0001e-99999999999999999999"), 0.0);
    EXPECT_TRUE(std::signbit(TAG_ValeurDebut("-3e-999")));
    EXPECT_EQ(TAG_ValeurDebut("-0.001e400"), -HUGE_VAL);
    // Any mix of digits, points, signs and exponents reads as the correctly rounded conversion of
    // its longest number.
    std::mt19937_64 alea(8);
    const char* const morceaux[] = {"0", "7", "12", "000", "9999999", "123456789", ".", "-", "+", "e", "E3", " ", "x"};
    for (int essai = 0; essai < 100000; ++essai) {
        std::string texte;
        for (int k = int(alea() % 7); k >= 0; --k) texte += morceaux[alea() % std::size(morceaux)];
        // The reference: the longest number at the start (blanks first), as strtod would read it
        // without its hexadecimal, infinity and blank-skipping forms.
        std::size_t i = texte.find_first_not_of(' ');
        if (i == std::string::npos) i = texte.size();
        std::size_t j = i;
        if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) ++j;
        const std::size_t avantChiffres = j;
        while (j < texte.size() && std::isdigit(static_cast<unsigned char>(texte[j]))) ++j;
        std::size_t chiffres = j - avantChiffres;
        if (j < texte.size() && texte[j] == '.') {
            const std::size_t k = ++j;
            while (j < texte.size() && std::isdigit(static_cast<unsigned char>(texte[j]))) ++j;
            chiffres += j - k;
        }
        double attendu = 0.0;
        if (chiffres > 0) {
            if (j < texte.size() && (texte[j] == 'e' || texte[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < texte.size() && (texte[k] == '+' || texte[k] == '-')) ++k;
                const std::size_t e = k;
                while (k < texte.size() && std::isdigit(static_cast<unsigned char>(texte[k]))) ++k;
                if (k > e) j = k;
            }
            attendu = std::strtod(texte.substr(i, j - i).c_str(), nullptr);
        }
        const double lu = TAG_ValeurDebut(texte);
        ASSERT_EQ(lu, attendu) << "[" << texte << "]";
        ASSERT_EQ(std::signbit(lu), std::signbit(attendu)) << "[" << texte << "]";
    }
}
