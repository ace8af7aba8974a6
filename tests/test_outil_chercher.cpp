// orvanne-outil chercher: the matches of the documents given, in the order the viewer's
// forward step visits them, one JSON line each, and its exit status.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

struct Sortie {
    int code = -1;
    std::string out;
    std::string err;
};

Sortie chercher(const QStringList& arguments, const QString& dossier) {
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
    p.setEnvironment(env);
    p.setWorkingDirectory(dossier);
    p.start(QString::fromUtf8(ORV_OUTIL), QStringList{QStringLiteral("chercher")} + arguments);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

const QString COMMANDES = QString::fromUtf8(ORV_FIXTURES) + QStringLiteral("/recherche/commandes.abf");

TEST(OutilChercher, CorrespondancesDansLOrdreEtCodesDeSortie) {
    QTemporaryDir dossier;
    Sortie s = chercher({QStringLiteral("FABRICATION"), COMMANDES}, dossier.path());
    EXPECT_EQ(s.code, 0);
    const std::string fichier = COMMANDES.toStdString();
    EXPECT_EQ(s.out, "{\"fichier\": \"" + fichier +
                         "\", \"strType\": \"Mission\", \"nIndiceElt\": 2, \"strLibelle\": \"Ordre de fabrication\"}\n"
                         "{\"fichier\": \"" + fichier +
                         "\", \"strType\": \"Mission\", \"nIndiceElt\": 5, \"strLibelle\": \"Étape de\\r\\nfabrication\"}\n");

    // Whole words: "ordre" no longer finds "Ordres"; "de fabrication" is cut by the line break.
    s = chercher({QStringLiteral("ordre"), COMMANDES, QStringLiteral("--mot-entier")}, dossier.path());
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.out.find("Ordres"), std::string::npos);
    EXPECT_NE(s.out.find("\"nIndiceElt\": 2"), std::string::npos);
    s = chercher({QStringLiteral("étape"), COMMANDES}, dossier.path());
    EXPECT_NE(s.out.find("\"nIndiceElt\": 5"), std::string::npos);

    // The documents in the order given, each in tree order.
    s = chercher({QStringLiteral("contrôle"), COMMANDES, COMMANDES}, dossier.path());
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 2);

    s = chercher({QStringLiteral("absent"), COMMANDES}, dossier.path());
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.out.empty());

    // An unreadable document: its message, the others still searched, status 2.
    const QString binaire = dossier.filePath(QStringLiteral("casse.abf"));
    std::ofstream(binaire.toStdString(), std::ios::binary) << std::string("\0\xff\x01<ID NUM=", 11);
    s = chercher({QStringLiteral("ordre"), QStringLiteral("/nulle/part.abf"), COMMANDES}, dossier.path());
    EXPECT_EQ(s.code, 2);
    EXPECT_FALSE(s.err.empty());
    EXPECT_NE(s.out.find("Ordre de fabrication"), std::string::npos);
    s = chercher({QStringLiteral("ordre"), binaire}, dossier.path());
    EXPECT_NE(s.code, 0);

    // Usage.
    EXPECT_EQ(chercher({QStringLiteral("ordre")}, dossier.path()).code, 2);
    EXPECT_EQ(chercher({QStringLiteral("ordre"), COMMANDES, QStringLiteral("--inconnue")}, dossier.path()).code, 2);
}

}  // namespace
