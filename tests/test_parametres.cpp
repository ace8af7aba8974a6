// The settings file: the profile reader and writer, the two access procedures and the loader
// of the preferences.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "platform/FichierParametres.h"
#include "platform/FichierIni.h"
#include "support/Affichage.h"

using namespace orv;

namespace {

// Returns the file's raw bytes, or the marker text "<absent>" when the file cannot be opened, so a
// missing file never compares equal to expected empty content.
std::string lireOctets(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return "<absent>";
    return f.readAll().toStdString();
}

// Replaces the whole file with exactly these bytes. ASSERT_TRUE in a void helper only returns from
// the helper, so a failed open skips the write without ending the calling test.
void ecrireOctets(const QString& chemin, const std::string& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets.data(), qint64(octets.size()));
}

// UTF-8 text to the Windows-1252 bytes of the file (the texts here are all in Latin-1).
std::string cp1252(const std::string& utf8) { return QString::fromStdString(utf8).toLatin1().toStdString(); }

// One expected entry of the settings file. The texts are UTF-8 literals that go through cp1252
// before being compared with the file's bytes.
struct Cle {
    const char* section;
    const char* cle;
    const char* defaut;
};

// Every key of the file in its order, with its default.
const std::vector<Cle> TOUTES_LES_CLES = {
    {"Affichage", "Présence de la grille Logigramme", "1"},
    {"Affichage", "Présence de la grille Diagramme", "1"},
    {"Affichage", "Présence des coordonnées Logigramme", "1"},
    {"Affichage", "Présence des coordonnées Diagramme", "1"},
    {"Affichage", "Présence des coordonnées Arbre", "1"},
    {"Affichage", "Présence des liens Logigramme", "1"},
    {"Affichage", "Présence des liens Diagramme", "1"},
    {"Affichage", "Présence des liens Arbre", "1"},
    {"Affichage", "Présence des libellés Logigramme", "1"},
    {"Affichage", "Présence des libellés Diagramme", "1"},
    {"Affichage", "Présence des libellés Arbre", "1"},
    {"Affichage", "Tracé Rateau Arbre", "1"},
    {"Affichage", "Sauvegarde architecture Arbre", "1"},
    {"Browser", "Nom", "IEXPLORE"},
    {"Couleur", "Couleur de Fond", "Blanc"},
    {"Visible", "Présence des paramètres", "1"},
    {"Visible", "Présence de copier", "1"},
    {"Visible", "Présence double cadre", "1"},
    {"Visible", "Présence multiFenêtres", "1"},
    {"Visible", "Présence mosaique", "1"},
};

// Every value of the file the opposite of its default, to see the loader set each one.
Parametres contraireDesDefauts() {
    // Starts from a default Parametres and flips every value the loader sets, so any value the
    // loader forgets to assign shows up as a failure in attendreDefauts.
    Parametres p;
    // Coordinates, links and labels are turned off for all three kinds through the default flags
    // of each kind's display settings.
    for (const char* kind : {"LGM", "DGE", "ABF"}) {
        DrapeauxAffichage& d = p.affichageDe(DocumentKind(kind)).defauts;
        d.bPresenceCoordonnees = d.bPresenceLiens = d.bPresenceLibelles = false;
    }
    test::defauts(p, "LGM").bPresenceGrille = false;
    test::defauts(p, "DGE").bPresenceGrille = false;
    // Both entries of the tree's own flags go false, since attendreDefauts checks each of them.
    test::defauts(p, "ABF").bPropres = {false, false};
    // Pointers to bool members let one loop clear the six global flags.
    for (bool Parametres::*b : {&Parametres::gbFondBlanc, &Parametres::gbPresenceParametres, &Parametres::gbPresenceCopier,
                                &Parametres::gbPresenceDoubleCadre, &Parametres::gbPresenceMultiFenetres,
                                &Parametres::gbPresenceMosaique})
        p.*b = false;
    // Turns on the references and both-annotations modes, the opposite of the default, where only
    // labels are on.
    for (const char* kind : {"LGM", "DGE", "ABF"})
        test::defauts(p, kind).bPresenceReferences = test::defauts(p, kind).bPresenceReferencesLibelles = true;
    p.gstrNavigateur = "autre";
    // rgb(1, 2, 3) differs from BLANC, so a loader that leaves the colour alone fails the BLANC
    // check.
    p.glCouleurFond = rgb(1, 2, 3);
    return p;
}

// Checks each loaded value against the defaults listed in TOUTES_LES_CLES, as the loader should
// produce them from a file holding only default texts.
void attendreDefauts(const Parametres& p) {
    const Parametres d;
    EXPECT_TRUE(test::defauts(p, "LGM").bPresenceGrille && test::defauts(p, "DGE").bPresenceGrille);
    for (const char* kind : {"LGM", "DGE", "ABF"})
        EXPECT_TRUE(test::defauts(p, kind).bPresenceCoordonnees && test::defauts(p, kind).bPresenceLiens) << kind;
    EXPECT_TRUE(test::defauts(p, "ABF").bPropres[0] && test::defauts(p, "ABF").bPropres[1]);
    EXPECT_TRUE(p.gbPresenceParametres && p.gbPresenceCopier && p.gbPresenceDoubleCadre && p.gbPresenceMultiFenetres &&
                p.gbPresenceMosaique);
    // Of the three annotation modes, the default has only labels on, for every kind.
    for (const char* kind : {"LGM", "DGE", "ABF"}) {
        const DrapeauxAffichage& d = test::defauts(p, kind);
        EXPECT_FALSE(d.bPresenceReferences) << kind;
        EXPECT_TRUE(d.bPresenceLibelles) << kind;
        EXPECT_FALSE(d.bPresenceReferencesLibelles) << kind;
    }
    EXPECT_EQ(p.gstrNavigateur, "IEXPLORE");
    EXPECT_TRUE(p.gbFondBlanc);
    EXPECT_EQ(p.glCouleurFond, BLANC);
}

// A settings file in a fresh folder; failure reports are collected.
class ParametresTest : public ::testing::Test {
protected:
    // Points the settings path into a fresh folder before any load, fills the globals with the
    // opposite of the defaults, and installs a handler that collects each failure report as "title
    // : detail".
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        chemin = dossier.filePath("Orvanne.ini");
        definirCheminFichierParametres(chemin.toStdString());
        parametres() = contraireDesDefauts();
        // The previous handler is kept in ancien so that TearDown can put it back.
        ancien = installerGestionnaireEchecs(
            [this](const std::string& t, const std::string& d) { rapports.push_back(t + " : " + d); });
    }
    // Undoes SetUp in reverse. The empty path brings back the default location (see
    // CheminParametres), and the globals are reset so that later tests, including tests without
    // this fixture, start from a default Parametres.
    void TearDown() override {
        installerGestionnaireEchecs(ancien);
        definirCheminFichierParametres("");
        parametres() = Parametres();
    }

    // A file holding one key.
    void fichierAvec(const std::string& section, const std::string& cle, const std::string& valeur) {
        // The whole file becomes one section header and one key, both ending in CRLF and encoded
        // as Windows-1252.
        ecrireOctets(chemin, cp1252("[" + section + "]\r\n" + cle + "=" + valeur + "\r\n"));
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dossier;
    QString chemin;
    std::vector<std::string> rapports;
    GestionnaireEchecs ancien;
};

}  // namespace

// ---- Loader ---------------------------------------------------------------------------------

TEST_F(ParametresTest, PremierDemarrageEcritToutesLesClesAvecLeurDefaut) {
    // The folder is new, so no file exists yet, and loading must create it with every key.
    ChargerParametres();
    attendreDefauts(parametres());

    // Rebuilds the expected file. A header is written at each change of section, with an empty
    // CRLF line before every header except the first. For example, going from the last Affichage
    // key to Browser adds "\r\n[Browser]\r\n".
    std::string attendu;
    std::string section;
    for (const Cle& c : TOUTES_LES_CLES) {
        if (section != c.section) {
            if (!section.empty()) attendu += "\r\n";
            section = c.section;
            attendu += "[" + section + "]\r\n";
        }
        attendu += std::string(c.cle) + "=" + c.defaut + "\r\n";
    }
    // The whole file must match exactly, and the two finds also pin accented names to single
    // Windows-1252 bytes.
    const std::string octets = lireOctets(chemin);
    EXPECT_EQ(octets, cp1252(attendu));
    EXPECT_NE(octets.find("Pr\xE9sence de la grille Logigramme=1\r\n"), std::string::npos);
    EXPECT_NE(octets.find("Pr\xE9sence multiFen\xEAtres=1\r\n"), std::string::npos);
    // Looking for this byte backs the "no UTF-8" message.
    EXPECT_EQ(octets.find("\xC3"), std::string::npos) << "no UTF-8 in the file";

    // The file written is read back as it stands: same values, nothing rewritten.
    parametres() = contraireDesDefauts();
    // A second load finds every key already present and must leave the file byte-for-byte as it
    // was.
    ChargerParametres();
    attendreDefauts(parametres());
    EXPECT_EQ(lireOctets(chemin), octets);
    for (const Cle& c : TOUTES_LES_CLES) {
        std::string valeur;
        EXPECT_TRUE(SYS_LireEntreeFichierIni(chemin.toStdString(), c.section, c.cle, valeur)) << c.cle;
        EXPECT_EQ(valeur, c.defaut) << c.cle;
    }
    // A first start with a writable folder reports no failure.
    EXPECT_TRUE(rapports.empty());
    // The temporary file of the writes is gone.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Orvanne.ini"});
}

// Each case writes the file again and resets the globals, with the grid flag preset to the
// opposite of the expected result, so every case proves that the loader assigned the flag.
TEST_F(ParametresTest, UnBooleenNEstEteintQuePourLeTexteZero) {
    const struct {
        const char* texte;
        bool attendu;
    } cas[] = {{"0", false}, {"1", true}, {"oui", true}, {"2", true}, {"00", true}, {"non", true}, {" 0 ", false}};
    for (const auto& c : cas) {
        fichierAvec("Affichage", "Présence de la grille Diagramme", c.texte);
        parametres() = Parametres();
        test::defauts(parametres(), "DGE").bPresenceGrille = !c.attendu;
        ChargerParametres();
        EXPECT_EQ(test::defauts(parametres(), "DGE").bPresenceGrille, c.attendu) << c.texte;
        std::string valeur;
        SYS_LireEntreeFichierIni(chemin.toStdString(), "Affichage", "Présence de la grille Diagramme", valeur);
        // The stored text stays as written. " 0 " reads back as "0" only because reading trims it.
        EXPECT_EQ(valeur, std::string(c.texte) == " 0 " ? "0" : c.texte) << "a value present is not rewritten";
    }
}

// Annotation mode of the diagram: "0" means references only, "1" labels only, "2" both, and any
// other text, numeric or not, turns all three off.
TEST_F(ParametresTest, ModeDAnnotation) {
    const struct {
        const char* texte;
        bool references, libelles, lesDeux;
    } cas[] = {{"0", true, false, false},
               {"1", false, true, false},
               {"2", false, false, true},
               {"5", false, false, false},
               {"deux", false, false, false}};
    for (const auto& c : cas) {
        fichierAvec("Affichage", "Présence des libellés Diagramme", c.texte);
        // The globals are reset to the opposite values for each case, so the other kinds can only
        // show the default mode if the loader wrote it for them while filling in their missing
        // keys.
        parametres() = contraireDesDefauts();
        ChargerParametres();
        const Parametres& p = parametres();
        EXPECT_EQ(test::defauts(p, "DGE").bPresenceReferences, c.references) << c.texte;
        EXPECT_EQ(test::defauts(p, "DGE").bPresenceLibelles, c.libelles) << c.texte;
        EXPECT_EQ(test::defauts(p, "DGE").bPresenceReferencesLibelles, c.lesDeux) << c.texte;
        // The other kinds keep their default mode.
        for (const char* kind : {"ABF", "LGM"}) {
            const DrapeauxAffichage& d = test::defauts(p, kind);
            EXPECT_TRUE(d.bPresenceLibelles && !d.bPresenceReferences && !d.bPresenceReferencesLibelles) << kind;
        }
    }
}

// A value made only of blanks counts as missing: the default is used and written over the blank
// value on the same line. The comment line after it must survive.
TEST_F(ParametresTest, UneValeurBlancheEstTraiteeCommeAbsenteEtReecrite) {
    ecrireOctets(chemin, "[Browser]\r\nNom=   \r\n; fin\r\n");
    ChargerParametres();
    EXPECT_EQ(parametres().gstrNavigateur, "IEXPLORE");
    const std::string octets = lireOctets(chemin);
    // 32 is the length of the expected start: 11 bytes for "[Browser]\r\n", 14 for
    // "Nom=IEXPLORE\r\n" and 7 for "; fin\r\n".
    EXPECT_EQ(octets.substr(0, 32), "[Browser]\r\nNom=IEXPLORE\r\n; fin\r\n");
    // The search starts at offset 20, past the "Nom=" at offset 11, so a second key added anywhere
    // would be found.
    EXPECT_EQ(octets.find("Nom=", 20), std::string::npos) << "rewritten in place, not added twice";
}

// The browser name is copied as text, with no check against a list.
TEST_F(ParametresTest, NavigateurLuTelQuel) {
    fichierAvec("Browser", "Nom", "NETSCAPE");
    ChargerParametres();
    EXPECT_EQ(parametres().gstrNavigateur, "NETSCAPE");
}

// Any text other than "Blanc" selects the button face colour, and the loader leaves that text in
// the file.
TEST_F(ParametresTest, CouleurDeFond) {
    fichierAvec("Couleur", "Couleur de Fond", "Systeme");
    ChargerParametres();
    EXPECT_FALSE(parametres().gbFondBlanc);
    EXPECT_EQ(parametres().glCouleurFond, couleurFaceBouton());
    std::string valeur;
    ASSERT_TRUE(SYS_LireEntreeFichierIni(chemin.toStdString(), "Couleur", "Couleur de Fond", valeur));
    EXPECT_EQ(valeur, "Systeme") << "another text than Blanc is left as it is";

    // Any other text than exactly "Blanc" is the button face too.
    fichierAvec("Couleur", "Couleur de Fond", "blanc");
    parametres() = Parametres();
    ChargerParametres();
    EXPECT_FALSE(parametres().gbFondBlanc);

    // The key deleted: white, and "Blanc" written back.
    ecrireOctets(chemin, "[Couleur]\r\n");
    parametres() = contraireDesDefauts();
    ChargerParametres();
    EXPECT_TRUE(parametres().gbFondBlanc);
    EXPECT_EQ(parametres().glCouleurFond, BLANC);
    ASSERT_TRUE(SYS_LireEntreeFichierIni(chemin.toStdString(), "Couleur", "Couleur de Fond", valeur));
    EXPECT_EQ(valeur, "Blanc");
}

// couleurFaceBouton must equal the active Button colour of the application palette, packed with
// rgb.
TEST_F(ParametresTest, CouleurFaceBoutonDeLaPalette) {
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(couleurFaceBouton(), rgb(c.red(), c.green(), c.blue()));
}

// Writing one key keeps every other line byte for byte, including comments, unknown keys, blank
// lines, LF-only lines and the other sections.
TEST_F(ParametresTest, LesAutresLignesSontGardeesQuandUneCleEstReecrite) {
    const std::string avant =
        "; Réglages d'Orvanne\r\n"
        "\r\n"
        "[Affichage]\r\n"
        "Inconnue = quelque chose\r\n"
        "  Présence des liens Arbre =  1  \r\n"
        "# autre commentaire\r\n"
        "\r\n"
        "[Perso]\n"
        "clé=valeur\n";
    ecrireOctets(chemin, cp1252(avant));
    // The existing key is found despite the blanks around it. Its line is rewritten as "key=value"
    // with no blanks and a CRLF ending, and the value " 0 " is stored trimmed.
    EXPECT_TRUE(SYS_EcrireEntreeFichierIni(chemin.toStdString(), "Affichage", "Présence des liens Arbre", " 0 "));
    // A new key goes after the last non-blank line of its section, which here is the "#" comment,
    // and before the blank line that separates it from the next section.
    EXPECT_TRUE(SYS_EcrireEntreeFichierIni(chemin.toStdString(), "Affichage", "Présence des liens Diagramme", "0"));
    // The appended line ends in CRLF even though the section it joins uses bare LF.
    EXPECT_TRUE(SYS_EcrireEntreeFichierIni(chemin.toStdString(), "Perso", "Autre", "x"));
    const std::string apres =
        "; Réglages d'Orvanne\r\n"
        "\r\n"
        "[Affichage]\r\n"
        "Inconnue = quelque chose\r\n"
        "Présence des liens Arbre=0\r\n"
        "# autre commentaire\r\n"
        "Présence des liens Diagramme=0\r\n"
        "\r\n"
        "[Perso]\n"
        "clé=valeur\n"
        "Autre=x\r\n";
    EXPECT_EQ(lireOctets(chemin), cp1252(apres));
    // Loading adds the missing keys and keeps the rest.
    ChargerParametres();
    EXPECT_FALSE(test::defauts(parametres(), "ABF").bPresenceLiens);
    EXPECT_FALSE(test::defauts(parametres(), "DGE").bPresenceLiens);
    const std::string charge = lireOctets(chemin);
    for (const char* ligne : {"; Réglages d'Orvanne\r\n\r\n[Affichage]\r\nInconnue = quelque chose\r\n",
                              "# autre commentaire\r\n", "[Perso]\nclé=valeur\nAutre=x\r\n"})
        EXPECT_NE(charge.find(cp1252(ligne)), std::string::npos) << ligne;
}

// Neither path can be created, whatever the user. Loading must still produce the defaults, report
// nothing and create no file.
TEST_F(ParametresTest, DossierNonInscriptibleIgnoreEnSilence) {
    // A path under a regular file, and a folder that does not exist: not writable, even as root.
    ecrireOctets(chemin, "");
    for (const QString& impossible : {chemin + "/Orvanne.ini", dossier.filePath("absent/Orvanne.ini")}) {
        definirCheminFichierParametres(impossible.toStdString());
        parametres() = contraireDesDefauts();
        ChargerParametres();
        attendreDefauts(parametres());
        EXPECT_TRUE(rapports.empty());
        EXPECT_FALSE(QFile::exists(impossible));
        EXPECT_FALSE(SYS_EcrireEntreeFichierIni(impossible.toStdString(), "Browser", "Nom", "x"))
            << "a key that could not be written is not reported as written";
        // A failed read empties the output string instead of leaving its earlier text.
        std::string valeur = "avant";
        EXPECT_FALSE(SYS_LireEntreeFichierIni(impossible.toStdString(), "Browser", "Nom", valeur));
        EXPECT_EQ(valeur, "");
    }
    EXPECT_TRUE(rapports.empty());
}

// The file itself is writable but its folder is not, so a write that cannot create anything in the
// folder must still update the file.
TEST_F(ParametresTest, FichierInscriptibleDansUnDossierEnLectureSeule) {
    // Root writes everywhere: the folder's refusal can only be seen by another user.
    if (geteuid() == 0) GTEST_SKIP() << "run as root: a read-only folder does not refuse new files";
    ecrireOctets(chemin, "[Couleur]\r\nCouleur de Fond=Blanc\r\n");
    // Write permission on the folder is restored right after the write, before any check, so the
    // temporary folder can still be removed.
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool ecrit = SYS_EcrireEntreeFichierIni(chemin.toStdString(), "Couleur", "Couleur de Fond", "Systeme");
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(ecrit);
    std::string valeur;
    EXPECT_TRUE(SYS_LireEntreeFichierIni(chemin.toStdString(), "Couleur", "Couleur de Fond", valeur));
    EXPECT_EQ(valeur, "Systeme");
}

// With an empty override the path is Orvanne.ini in the application folder. A non-empty override
// is returned exactly as given.
TEST(CheminParametres, BesideTheProgramNamedAfterTheTitle) {
    definirCheminFichierParametres("");
    const std::string chemin = cheminFichierParametres();
    const QString attendu = QCoreApplication::applicationDirPath() + "/Orvanne.ini";
    EXPECT_EQ(QString::fromStdString(chemin), attendu);
    definirCheminFichierParametres("/tmp/autre.ini");
    EXPECT_EQ(cheminFichierParametres(), "/tmp/autre.ini");
    // Resets the override so later tests get the default path again.
    definirCheminFichierParametres("");
}

TEST(CheminParametres, BesideAWritableProgramOtherwiseInTheUsersConfigurationFolder) {
    struct Cas {
        const char* programme;
        bool inscriptible;
        const char* xdg;
        const char* home;
        const char* attendu;
    };
    // Order tried: the program folder if writable; else an absolute XDG_CONFIG_HOME plus
    // "/orvanne"; else HOME plus "/.config/orvanne"; else the program folder anyway. For example,
    // the second case has no writable program folder and no XDG value, so the result is
    // "/home/u/.config/orvanne/Orvanne.ini". An empty program folder gives the bare file name.
    const Cas cas[] = {
        {"/opt/orvanne/bin", true, "/x/conf", "/home/u", "/opt/orvanne/bin/Orvanne.ini"},
        {"/usr/local/bin", false, "", "/home/u", "/home/u/.config/orvanne/Orvanne.ini"},
        {"/usr/local/bin", false, "/x/conf", "/home/u", "/x/conf/orvanne/Orvanne.ini"},
        // A relative $XDG_CONFIG_HOME is ignored.
        {"/usr/local/bin", false, "conf", "/home/u", "/home/u/.config/orvanne/Orvanne.ini"},
        // Nowhere else to go: beside the program, where writing will fail quietly.
        {"/usr/local/bin", false, "", "", "/usr/local/bin/Orvanne.ini"},
        {"", false, "/x/conf", "/home/u", "Orvanne.ini"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(cheminFichierParametresPour(c.programme, c.inscriptible, c.xdg, c.home), c.attendu)
            << c.programme << " " << c.inscriptible << " " << c.xdg << " " << c.home;
}

// ---- Profile file -------------------------------------------------------------------------------

class FichierIniTest : public ::testing::Test {
protected:
    void SetUp() override { chemin = dossier.filePath("essai.ini"); }
    // An absent section or key gives nullopt, while a key with an empty value gives "".
    std::optional<std::string> lire(const std::string& s, const std::string& c) {
        return lireEntreeIni(chemin.toStdString(), s, c);
    }
    bool ecrire(const std::string& s, const std::string& c, const std::string& v) {
        return ecrireEntreeIni(chemin.toStdString(), s, c, v);
    }
    QTemporaryDir dossier;
    QString chemin;
};

// Section and key names match without regard to case, accented capitals included, but an accented
// letter never matches its plain letter.
TEST_F(FichierIniTest, NomsComparesSansLaCasseAccentsCompris) {
    ecrireOctets(chemin, cp1252("[Affichage]\r\nPrésence des libellés Arbre=2\r\n[Œuvre]\r\nÉté=chaud\r\n"));
    EXPECT_EQ(lire("AFFICHAGE", "PRÉSENCE DES LIBELLÉS ARBRE"), "2");
    EXPECT_EQ(lire("affichage", "présence des libellés arbre"), "2");
    EXPECT_EQ(lire("affichage", "presence des libelles arbre"), std::nullopt) << "é is not e";
    // Œ and œ are one letter in Windows-1252.
    ecrireOctets(chemin, "[\x8C" "uvre]\r\n\xC9t\xE9=chaud\r\n");
    EXPECT_EQ(lire("œuvre", "été"), "chaud");
}

// Blanks and tabs are trimmed around headers, names and values.
TEST_F(FichierIniTest, BlancsEnleves) {
    ecrireOctets(chemin, "  [ Browser ]  \r\n \t Nom \t=  NETSCAPE 4 \t\r\nVide=\r\n");
    EXPECT_EQ(lire("Browser", "Nom"), "NETSCAPE 4");
    EXPECT_EQ(lire("Browser", "Vide"), "");
    EXPECT_EQ(lire("Browser", "Absente"), std::nullopt);
    EXPECT_EQ(lire("Autre", "Nom"), std::nullopt);
}

// Lookups stop at the first section with a matching name (case ignored) and at the first matching
// key inside it. Writes follow the same rule: ("a", "K") rewrites "k=1" in [A] and keeps the key's
// spelling, and "j" is added to [A], not to the later [a].
TEST_F(FichierIniTest, LaPremiereSectionEtLaPremiereCleGagnent) {
    ecrireOctets(chemin, "[A]\r\nk=1\r\nK=2\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\nj=5\r\n");
    EXPECT_EQ(lire("A", "k"), "1");
    EXPECT_EQ(lire("B", "k"), "3");
    EXPECT_EQ(lire("A", "j"), std::nullopt) << "only the first section of a name is read";
    ASSERT_TRUE(ecrire("a", "K", "9"));
    ASSERT_TRUE(ecrire("A", "j", "6"));
    EXPECT_EQ(lireOctets(chemin), "[A]\r\nk=9\r\nK=2\r\nj=6\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\nj=5\r\n");
}

// The 3000 characters of the value are cut to 1999 on reading.
TEST_F(FichierIniTest, ValeurLimiteeA1999Caracteres) {
    ecrireOctets(chemin, "[S]\r\nk=" + std::string(3000, '\xE9') + "\r\n");
    const auto v = lire("S", "k");
    ASSERT_TRUE(v);
    // The size is counted after converting back from the returned UTF-8, so it counts characters
    // rather than bytes.
    EXPECT_EQ(QString::fromStdString(*v).size(), 1999);
    EXPECT_EQ(QString::fromStdString(*v), QString(1999, QChar(0xE9)));
}

// Values are stored as Windows-1252 and read back as UTF-8. A character the code page lacks is
// written as '?', which cannot be read back as the original.
TEST_F(FichierIniTest, CaracteresWindows1252) {
    ASSERT_TRUE(ecrire("S", "prix", "10 € – « bon »"));
    ASSERT_TRUE(ecrire("S", "autre", "ā"));
    EXPECT_EQ(lireOctets(chemin), "[S]\r\nprix=10 \x80 \x96 \xAB bon \xBB\r\nautre=?\r\n");
    EXPECT_EQ(lire("S", "prix"), "10 € – « bon »");
}

// A missing file and a folder path both read as absent, and writing to a folder path fails.
TEST_F(FichierIniTest, FichierAbsentOuDossier) {
    EXPECT_EQ(lire("S", "k"), std::nullopt);
    EXPECT_EQ(lireEntreeIni(dossier.path().toStdString(), "S", "k"), std::nullopt);
    EXPECT_FALSE(ecrireEntreeIni(dossier.path().toStdString(), "S", "k", "v"));
}

// "z" goes after x=1, before the blank line. "w" first gets a line break added after the
// unterminated "y=2". The new section C follows an empty CRLF line.
TEST_F(FichierIniTest, AjoutsALaFinDeLaSectionEtDuFichier) {
    // Line feeds only, no final line break.
    ecrireOctets(chemin, "[A]\nx=1\n\n[B]\ny=2");
    ASSERT_TRUE(ecrire("A", "z", "3"));
    ASSERT_TRUE(ecrire("B", "w", "4"));
    ASSERT_TRUE(ecrire("C", "v", "5"));
    EXPECT_EQ(lireOctets(chemin), "[A]\nx=1\nz=3\r\n\n[B]\ny=2\r\nw=4\r\n\r\n[C]\r\nv=5\r\n");
    EXPECT_EQ(lire("A", "z"), "3");
    EXPECT_EQ(lire("B", "y"), "2");
    EXPECT_EQ(lire("C", "v"), "5");
    // A section header alone at the end of the file.
    ecrireOctets(chemin, "[D]");
    ASSERT_TRUE(ecrire("D", "k", "v"));
    EXPECT_EQ(lireOctets(chemin), "[D]\r\nk=v\r\n");
}

// Every case would change the file's structure, through line breaks or NUL in a value, or an empty
// key or a key or section name shaped like a separator, header or comment. Each must be refused
// and leave the file untouched.
TEST_F(FichierIniTest, TexteQuiCasseraitLeFormatRefuse) {
    ecrireOctets(chemin, "[S]\r\nk=1\r\n");
    const struct {
        const char* section;
        const char* cle;
        std::string valeur;
    } cas[] = {{"S", "k", "1\r\n[T]\r\nk=2"}, {"S", "k", "a\nb"}, {"S", "k", std::string("a\0b", 3)},
               {"S", "", "v"},         {"S", "a=b", "v"},      {"S", "[T]", "v"},
               {"S", ";k", "v"},       {"S]x", "k", "v"},      {"S\n", "k", "v"}};
    for (const auto& c : cas) EXPECT_FALSE(ecrire(c.section, c.cle, c.valeur)) << c.cle << " " << c.valeur;
    EXPECT_EQ(lireOctets(chemin), "[S]\r\nk=1\r\n");
}

TEST_F(FichierIniTest, FichiersAbimesOuEnormes) {
    // Binary bytes, NULs, a very long line without line break.
    std::string octets("\x00\xFF[S]\r\n", 7);
    octets += std::string("\0\0=\x01", 4) + "\r\n[S]\r\nk=v\r\n" + std::string(3'000'000, 'x');
    ecrireOctets(chemin, octets);
    // Lookups use only the first section of a name, so finding k shows that the first line, with
    // bytes before its bracket, is not taken as a header.
    EXPECT_EQ(lire("S", "k"), "v");
    EXPECT_EQ(lire("S", "x"), std::nullopt);
    ASSERT_TRUE(ecrire("S", "k", "w"));
    const std::string apres = lireOctets(chemin);
    // "w" replaces "v" at the same length, so an equal size means the 3 MB tail was kept whole.
    // The first 18 bytes are 7 + 4 + 2 + 5.
    EXPECT_EQ(apres.size(), octets.size());
    EXPECT_EQ(apres.substr(0, 21), octets.substr(0, 18) + "k=w");

    // Larger than any settings file: neither read nor rewritten.
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[S]\r\nk=v\r\n");
        // Resizing pads the file with zero bytes up to one byte over the limit, which is enough
        // for it to be neither read nor rewritten.
        ASSERT_TRUE(f.resize(TAILLE_MAXIMALE_INI + 1));
    }
    EXPECT_EQ(lire("S", "k"), std::nullopt);
    EXPECT_FALSE(ecrire("S", "k", "w"));
    EXPECT_EQ(QFileInfo(chemin).size(), TAILLE_MAXIMALE_INI + 1);
}

TEST_F(FichierIniTest, AccesAvecSablier) {
    // The hourglass is restored after each access, failures included.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    std::string v;
    SYS_LireEntreeFichierIni(chemin.toStdString(), "S", "k", v);
    SYS_EcrireEntreeFichierIni(chemin.toStdString(), "S", "k", "v");
    SYS_EcrireEntreeFichierIni(chemin.toStdString(), "S", "k\n", "v");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(SYS_LireEntreeFichierIni(chemin.toStdString(), "S", "k", v));
    EXPECT_EQ(v, "v");
}
