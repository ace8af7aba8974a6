// The command-line tool: `info` prints the model of a document as JSON, and fails with an exit
// code and a message on standard error for the documents the viewer would not open.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Result of one run of the tool. If the run times out, code stays -1 and normale stays false, so a
// caller that asserts normale stops there instead of reading a meaningless exit code.
struct Execution {
    int code = -1;
    bool normale = false;
    QByteArray sortie;
    QByteArray erreur;
};

// Starts the tool at ORV_OUTIL with the given arguments and environment, then waits up to 60
// seconds for it to finish. Only after the process has ended does it read the exit code, the exit
// status and both output streams. The default is the system environment; ExemplesSansAffichage
// passes a reduced one.
Execution lancer(const QStringList& arguments, const QProcessEnvironment& environnement =
                                                    QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.start(QStringLiteral(ORV_OUTIL), arguments);
    Execution e;
    // On timeout the child is killed and then waited for, so it does not outlive the test. The
    // returned Execution keeps its defaults.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.code = p.exitCode();
    // A crash gives CrashExit, so normale is false even though exitCode() still returns a number.
    e.normale = p.exitStatus() == QProcess::NormalExit;
    e.sortie = p.readAllStandardOutput();
    e.erreur = p.readAllStandardError();
    return e;
}

// Builds a path under ORV_FIXTURES/arbre. The name is read as UTF-8, so accented fixture names
// reach the tool unchanged.
QString fixture(const char* nom) { return QStringLiteral(ORV_FIXTURES "/arbre/") + QString::fromUtf8(nom); }

// The keys written at one indentation, in the order of the text, from the line `depuis` on.
QStringList clesAIndentation(const QByteArray& texte, int indentation, const QString& depuis = {}) {
    // The key order is checked on the raw text because QJsonObject keeps its keys sorted and loses
    // the tool's order. The pattern needs exactly `indentation` spaces followed directly by a
    // quote. With 2, `  "type":` matches, but a line with six spaces before its quote does not.
    const QRegularExpression motif(QStringLiteral("^ {%1}\"(\\w+)\":").arg(indentation));
    QStringList cles;
    // With an empty `depuis` the scan starts at once. Otherwise every line up to and including the
    // first one starting with `depuis` is skipped. Later blocks at the same indentation are still
    // collected, which is why callers cut the result with mid().
    bool commence = depuis.isEmpty();
    for (const QByteArray& ligne : texte.split('\n')) {
        const QString l = QString::fromUtf8(ligne);
        if (!commence) {
            commence = l.startsWith(depuis);
            continue;
        }
        const auto m = motif.match(l);
        if (m.hasMatch()) cles << m.captured(1);
    }
    return cles;
}

TEST(Outil, InfoDonneLeModeleDeLArbre) {
    const Execution e = lancer({"info", fixture("outil_petit.abf")});
    ASSERT_TRUE(e.normale);
    ASSERT_EQ(e.code, 0) << e.erreur.toStdString();
    EXPECT_TRUE(e.erreur.isEmpty()) << e.erreur.toStdString();

    // Parsing with an error object means a malformed output fails with Qt's own message rather
    // than an empty object.
    QJsonParseError erreur;
    const QJsonDocument doc = QJsonDocument::fromJson(e.sortie, &erreur);
    ASSERT_EQ(erreur.error, QJsonParseError::NoError) << erreur.errorString().toStdString();
    ASSERT_TRUE(doc.isObject());
    const QJsonObject a = doc.object();

    const QStringList ordre = {"type", "legende", "strNomFichier", "strLibelleArbre", "strReferenceArbre",
                               "strRevisionArbre", "strCommentaireArbre", "bAfficheCopie", "tURLArbre",
                               "nNbURLArbre", "lNbLignesMission", "lLargeurMission", "lHauteurLibelle",
                               "lHauteurMission", "lEntreMissionsX", "lEntreMissionsY", "lNbMissions",
                               "lNbNiveauxMax", "nIndDebut", "tMissions", "nHDessusArbre", "nHDessousArbre",
                               "nNbNiveaux", "lLGaucheArbre", "lLDroiteArbre"};
    // Exact list equality also means no extra key may appear at the top level.
    EXPECT_EQ(clesAIndentation(e.sortie, 2), ordre);

    EXPECT_EQ(a["type"].toString(), "ABF");
    EXPECT_EQ(a["legende"].toString(), QString::fromUtf8("Arbre fonctionnel [AF-PT - Rév 2 - Petit arbre]"));
    EXPECT_EQ(a["strNomFichier"].toString(), fixture("outil_petit.abf"));
    EXPECT_EQ(a["strCommentaireArbre"].toString(), QString::fromUtf8("Première ligne\r\nDeuxième ligne"));
    EXPECT_EQ(a["bAfficheCopie"], QJsonValue(true));
    // In this fixture the mission height is three label heights plus 2. For example, a label
    // height of 14 gives 44.
    EXPECT_EQ(a["lHauteurMission"].toInt(), 3 * a["lHauteurLibelle"].toInt() + 2);
    EXPECT_GT(a["lHauteurLibelle"].toInt(), 0);

    // Document references, in their sorted order.
    ASSERT_EQ(a["nNbURLArbre"].toInt(), 3);
    // References are in text order, not numeric: "R10" sorts before "R9" because '1' < '9'.
    const QJsonArray refs = a["tURLArbre"].toArray();
    ASSERT_EQ(refs.size(), 3);
    EXPECT_EQ(refs[0].toObject()["strReference"].toString(), "R10");
    EXPECT_EQ(refs[1].toObject()["strReference"].toString(), "R9");
    EXPECT_EQ(refs[1].toObject()["strFichier"].toString(), QString::fromUtf8("../LG/ÉTAPE.LGM"));
    EXPECT_EQ(refs[1].toObject()["strLien"].toString(), "PRINCIPAL");
    EXPECT_EQ(refs[2].toObject()["strType"].toString(), "PROCEDURE");
    EXPECT_EQ(refs[2].toObject()["bDejaVisite"], QJsonValue(false));
    // The six keys found first after the tURLArbre line are the first reference's fields, in the
    // order the tool writes them.
    EXPECT_EQ(clesAIndentation(e.sortie, 6, "  \"tURLArbre\"").mid(0, 6),
              QStringList({"strFichier", "strReference", "strLibelle", "strType", "strLien", "bDejaVisite"}));

    // Missions, with every field of the record in order.
    ASSERT_EQ(a["lNbMissions"].toInt(), 2);
    const QJsonArray missions = a["tMissions"].toArray();
    ASSERT_EQ(missions.size(), 2);
    const QStringList champs = {"strNumero", "lX", "lY", "strLibelle", "lPrecedent", "lSuivant",
                                "lParent", "lPremierFils", "nNiveau", "lRang", "lCouleurContour",
                                "lCouleurFond", "strCommentaire", "tReferences", "lNbReferences",
                                "lIndiceLogigrammePrincipal", "bDeploye", "bToutVisite"};
    // Only the first record's fields are compared. Later missions repeat the same keys at the same
    // indentation.
    EXPECT_EQ(clesAIndentation(e.sortie, 6, "  \"tMissions\"").mid(0, champs.size()), champs);
    const QJsonObject racine = missions[0].toObject();
    EXPECT_EQ(racine["strLibelle"].toString(), QString::fromUtf8("Racine à accents"));
    EXPECT_EQ(racine["strCommentaire"].toString(), "Ligne un\r\nLigne deux");
    // Links are 1-based indices into tMissions. missions[0] is index 1, so lPremierFils 2 here and
    // lParent 1 below point at each other.
    EXPECT_EQ(racine["lPremierFils"].toInt(), 2);
    EXPECT_EQ(racine["lCouleurFond"].toInt(), 12648447);
    EXPECT_EQ(racine["bDeploye"], QJsonValue(true));
    const QJsonObject fille = missions[1].toObject();
    EXPECT_EQ(fille["lParent"].toInt(), 1);
    EXPECT_EQ(fille["nNiveau"].toInt(), 2);
    EXPECT_EQ(fille["lIndiceLogigrammePrincipal"].toInt(), 1);
    // The comment holds quotes, backslashes and a tab. It must survive the tool's JSON escaping
    // and Qt's parsing back.
    EXPECT_EQ(fille["strCommentaire"].toString(), "Chemin \"C:\\dossier\"\tfin");  // escaped, then read back
    const QJsonArray refsFille = fille["tReferences"].toArray();
    ASSERT_EQ(refsFille.size(), 2);
    EXPECT_EQ(refsFille[0].toObject()["strType"].toString(), "LOGIGRAMME");
    EXPECT_EQ(refsFille[1].toObject()["strFichier"].toString(), "HTTP://EXEMPLE.FR/PAGE.HTML");
    EXPECT_GT(fille["lX"].toInt(), racine["lX"].toInt());

    // Internal helpers of the layout are not part of the model.
    EXPECT_FALSE(a.contains("tYHautSousArbre"));
    EXPECT_FALSE(a.contains("lYTravail"));
}

// A document written the way the suite's files go wrong: blank lines before the opening line,
// the body first, lone carriage returns, a line feed inside a line, the title's closing line with
// a trailing blank (a title line, the block goes on), numbers with blanks and halves, a duplicate,
// a gap, a content on the same line as its tags, equal references, lines after "<!ABF>".
TEST(Outil, CasLimitesDeLArbre) {
    const Execution e = lancer({"info", fixture("outil_cas_limites.abf")});
    ASSERT_TRUE(e.normale);
    ASSERT_EQ(e.code, 0) << e.erreur.toStdString();
    // No parse-error check here. An unparsable output gives an empty object, which the next
    // assertion catches.
    const QJsonObject a = QJsonDocument::fromJson(e.sortie).object();
    ASSERT_FALSE(a.isEmpty());

    EXPECT_EQ(a["legende"].toString(), QString::fromUtf8("Arbre fonctionnel [AF-1 - Rév C - Arbre des limites]"));
    EXPECT_EQ(a["strCommentaireArbre"].toString(), "l1\r\n\r\nl2");
    EXPECT_EQ(a["bAfficheCopie"], QJsonValue(true));
    // Halves round to even: 2.5 gives 2, and 3.5 would give 4.
    EXPECT_EQ(a["lNbLignesMission"].toInt(), 2);  // 2.5, halves to even
    EXPECT_EQ(a["lLargeurMission"].toInt(), 120);  // "1 2<tab>0"
    EXPECT_EQ(a["lHauteurMission"].toInt(), 2 * a["lHauteurLibelle"].toInt() + 2);
    EXPECT_EQ(a["lNbMissions"].toInt(), 8);  // the body after "<!ABF>" is not read
    EXPECT_EQ(a["lNbNiveauxMax"].toInt(), 3);
    EXPECT_EQ(a["nIndDebut"].toInt(), 2);
    EXPECT_EQ(a["nNbURLArbre"].toInt(), 0);
    EXPECT_EQ(a["tURLArbre"].toArray().size(), 0);

    // The links expected for each mission in the order of the file. Indices are 1-based, and 0
    // means no link.
    struct Attendu {
        const char* numero;
        const char* libelle;
        int precedent, suivant, parent, premierFils, niveau, rang;
    };
    // The root "0" is the second entry, matching nIndDebut 2. Its first child is index 3 ("1"),
    // whose next sibling is 5 and whose first child is 4. Entries 6 to 8 are left out of the tree:
    // every link is 0.
    const Attendu attendus[] = {
        {"1.2", "Tâche œuvre – 2", 4, 0, 3, 0, 3, 2},
        {"0", "Racine €", 0, 0, 0, 3, 1, 1},
        {"1", "", 0, 5, 2, 4, 2, 1},  // "<LIB>Même ligne<!LIB>": empty
        {"1.1", "", 0, 1, 3, 0, 3, 1},
        {"2", "", 3, 0, 2, 0, 2, 2},  // COL=2.5
        {"1", "doublon", 0, 0, 0, 0, 2, 2},  // not linked: its rank stays its level
        {"4", "", 0, 0, 0, 0, 2, 2},
        {"1.10", "", 0, 0, 0, 0, 3, 3},
    };
    const QJsonArray missions = a["tMissions"].toArray();
    ASSERT_EQ(missions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const QJsonObject m = missions[i].toObject();
        const Attendu& x = attendus[i];
        // Tracing i + 1 names each failure by the mission's 1-based index, as the links count it.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(m["strNumero"].toString(), QString::fromUtf8(x.numero));
        EXPECT_EQ(m["strLibelle"].toString(), QString::fromUtf8(x.libelle));
        EXPECT_EQ(m["lPrecedent"].toInt(), x.precedent);
        EXPECT_EQ(m["lSuivant"].toInt(), x.suivant);
        EXPECT_EQ(m["lParent"].toInt(), x.parent);
        EXPECT_EQ(m["lPremierFils"].toInt(), x.premierFils);
        EXPECT_EQ(m["nNiveau"].toInt(), x.niveau);
        EXPECT_EQ(m["lRang"].toInt(), x.rang);
    }
    const QJsonObject m1 = missions[0].toObject();
    EXPECT_EQ(m1["lCouleurContour"].toInt(), 255);
    // The blanks inside the number are skipped before it is read.
    EXPECT_EQ(m1["lCouleurFond"].toInt(), 16777215);  // "1 6 777 215"

    const QJsonObject racine = missions[1].toObject();
    // Inside a comment, CR LF and a lone LF are both kept as they stand, and so are the leading
    // and trailing blanks.
    EXPECT_EQ(racine["strCommentaire"].toString(), QString::fromUtf8("Première ligne\r\n  seconde\nsuite  "));
    EXPECT_EQ(racine["lCouleurFond"].toInt(), 12632256);
    // Sorted: DOCUMENT first, then the two equal LOGIGRAMME R in the order the exchanges leave.
    const QJsonArray refs = racine["tReferences"].toArray();
    ASSERT_EQ(refs.size(), 3);
    EXPECT_EQ(racine["lNbReferences"].toInt(), 3);
    // The expected order after sorting. A.LGM comes last although its name sorts first; the test's
    // opening comment attributes this to the order the sort's exchanges leave.
    const char* fichiers[] = {"PROC/ÉTAPE.DOC", "B.LGM", "A.LGM"};
    const char* libelles[] = {"", "second", "premier"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(refs[i].toObject()["strFichier"].toString(), QString::fromUtf8(fichiers[i]));
        EXPECT_EQ(refs[i].toObject()["strLibelle"].toString(), QString::fromUtf8(libelles[i]));
    }
    EXPECT_EQ(refs[2].toObject()["strLien"].toString(), "PRINCIPAL");
    // The index 3 is the 1-based position of the PRINCIPAL reference, A.LGM, in the sorted list.
    EXPECT_EQ(racine["lIndiceLogigrammePrincipal"].toInt(), 3);  // found in the sorted list
}

// Each failing document must give exit code 1, an empty standard output and the expected message
// part on standard error.
TEST(Outil, EchecsCodeDeSortieEtMessage) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString binaire = dossier.filePath("binaire.abf");
    {
        QFile f(binaire);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray octets;
        // Writes 100000 generated bytes, so the file has a known extension but no readable
        // document.
        for (int i = 0; i < 100000; ++i) octets.append(char((i * 7919 + 13) % 256));
        f.write(octets);
    }
    // None of the dossier paths is ever created. "notes.txt" still gets the extension message, so
    // the extension is checked before the file's existence and is reported in capitals. "plan.LGM"
    // and "plan.dge" reach the existence check, so those extensions are accepted whatever their
    // case.
    struct {
        QString chemin;
        const char* message;
    } cas[] = {
        {fixture("outil_depassement.abf"), "Valeur hors limites pour COL= : 2000000000"},
        {fixture("outil_sans_param.abf"), "Fichier incomplet : bloc <PARAM> absent ou non fermé."},
        // "<!TITLE> " does not end the title: the parameters and the body are title lines.
        {fixture("outil_fin_titre_avec_blanc.abf"), "aucune mission"},
        {dossier.filePath("absent.abf"), "Fichier introuvable"},
        {binaire, "n'est pas un arbre fonctionnel"},
        {dossier.filePath("plan.dge"), "Fichier introuvable"},
        {dossier.filePath("plan.LGM"), "Fichier introuvable"},
        {dossier.filePath("notes.txt"), "Extension inconnue : TXT"},
    };
    for (const auto& c : cas) {
        const Execution e = lancer({"info", c.chemin});
        // The tool must exit on its own for every failure rather than crash.
        EXPECT_TRUE(e.normale) << c.message;
        EXPECT_EQ(e.code, 1) << c.message;
        EXPECT_TRUE(e.sortie.isEmpty()) << c.message;
        EXPECT_TRUE(QString::fromUtf8(e.erreur).contains(QString::fromUtf8(c.message)))
            << c.message << " / " << e.erreur.toStdString();
    }
}

// Usage errors give exit code 2 and a message naming "info CHEMIN". The cases are no argument, a
// command without a path, an unknown command, and two paths.
TEST(Outil, UsageSansCommandeValable) {
    const QStringList cas[] = {{}, {"info"}, {"inconnue", "x.abf"}, {"info", "a.abf", "b.abf"}};
    for (const QStringList& arguments : cas) {
        const Execution e = lancer(arguments);
        EXPECT_TRUE(e.normale);
        EXPECT_EQ(e.code, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(e.erreur.contains("info CHEMIN"));
    }
}

TEST(Outil, ExemplesSansAffichage) {
    // Neither a display nor a chosen platform: the tool works on its own.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // With no chosen platform and no display server, the tool must still load and print a
    // document.
    environnement.remove("QT_QPA_PLATFORM");
    environnement.remove("DISPLAY");
    environnement.remove("WAYLAND_DISPLAY");
    struct {
        const char* fichier;
        const char* legende;
    } cas[] = {
        {"Gestion des commandes.abf", "Arbre fonctionnel [AF-COM-001 - Rév C - Gestion des commandes]"},
        {"Arbre minimal.abf", "Arbre fonctionnel [Arbre minimal]"},
    };
    for (const auto& c : cas) {
        // Sample names contain spaces. QProcess passes each list entry as a single argument, so no
        // quoting is needed.
        const Execution e = lancer({"info", QStringLiteral(ORV_EXEMPLES "/") + QString::fromUtf8(c.fichier)},
                                   environnement);
        ASSERT_TRUE(e.normale) << c.fichier;
        ASSERT_EQ(e.code, 0) << c.fichier << ": " << e.erreur.toStdString();
        const QJsonObject a = QJsonDocument::fromJson(e.sortie).object();
        // Beside the first case, the second legend holds only the label inside the brackets.
        EXPECT_EQ(a["legende"].toString(), QString::fromUtf8(c.legende));
    }
}

}  // namespace
