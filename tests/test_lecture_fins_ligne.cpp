// Line endings of the document files: a file without any carriage return ends its lines at line
// feeds (written on Unix, or passed through a version-control system); a file with CR LF keeps
// its rules, a line feed alone staying inside its line.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "docread/Tag.h"

using namespace orv;

namespace {

struct Execution {
    int code = -1;
    QByteArray sortie;
    QByteArray erreur;
};

Execution info(const QString& chemin) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), {QStringLiteral("info"), chemin});
    Execution e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.sortie = p.readAllStandardOutput();
    e.erreur = p.readAllStandardError();
    return e;
}

// The model that `info` gives, but for the path it was read from.
QJsonObject modele(const Execution& e) {
    QJsonObject o = QJsonDocument::fromJson(e.sortie).object();
    o.remove(QStringLiteral("strNomFichier"));
    return o;
}

// Every line break of the file written as a line feed alone.
QByteArray enFinsUnix(QByteArray octets) {
    octets.replace("\r\n", "\n");
    octets.replace('\r', '\n');
    return octets;
}

std::vector<std::string> lignes(const std::string& octets) {
    FichierTag f(octets);
    std::vector<std::string> r;
    while (!f.finAtteinte()) r.push_back(f.lireLigne());
    return r;
}

}  // namespace

// Every sample and a fixture of each kind (both flowchart formats): the copy with LF endings
// gives the same model as the original.
TEST(FinsDeLigne, LaCopieUnixDonneLeMemeModele) {
    QStringList documents;
    QDirIterator it(QStringLiteral(ORV_EXEMPLES), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) documents << it.next();
    for (const char* f : {"arbre/outil_petit.abf", "diagramme/petit.dge", "logigramme/complet.lgm",
                          "logigramme/version1.lgm"})
        documents << QStringLiteral(ORV_FIXTURES "/") + QString::fromUtf8(f);
    ASSERT_GE(documents.size(), 10);

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const QString& original : documents) {
        SCOPED_TRACE(original.toStdString());
        QFile source(original);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray octets = source.readAll();
        ASSERT_TRUE(octets.contains("\r\n"));

        // The same name in another folder: the caption and the references do not change.
        const QString copie = dossier.filePath(QFileInfo(original).fileName());
        QFile cible(copie);
        ASSERT_TRUE(cible.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cible.write(enFinsUnix(octets));
        cible.close();

        const Execution a = info(original);
        const Execution b = info(copie);
        ASSERT_EQ(a.code, 0) << a.erreur.toStdString();
        ASSERT_EQ(b.code, 0) << b.erreur.toStdString();
        EXPECT_EQ(modele(a), modele(b));
        EXPECT_FALSE(modele(b).isEmpty());
    }
}

// The lines a file is cut into: LF ends them only in a file that has no CR at all.
TEST(FinsDeLigne, DecoupageDesLignes) {
    struct Cas {
        const char* nom;
        std::string octets;
        std::vector<std::string> attendu;
    };
    const std::vector<Cas> cas = {
        {"unix", "<ABF>\n<TITLE>\n\nfin\n", {"<ABF>", "<TITLE>", "", "fin"}},
        {"unix sans saut final", "a\nb", {"a", "b"}},
        {"windows", "a\r\nb\r\n", {"a", "b"}},
        {"LF seul dans un fichier CR LF", "a\nb\r\nc\r\n", {"a\nb", "c"}},
        {"un CR seul suffit", "a\nb\rc\n", {"a\nb", "c\n"}},
        {"vide", "", {}},
        {"un seul saut", "\n", {""}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lignes(c.octets), c.attendu);
    }
}

// A block gathered whole gives in a LF file the text that the same file with CR LF gives, and
// the reading goes on at the same line.
TEST(FinsDeLigne, BlocRassembleCommeEnCrLf) {
    const std::string crlf =
        "<PROCESS>\r\n<ID COL=1>\r\n<LIB>\r\nPr\xE9parer\r\n<!LIB>\r\n<!ID>\r\n<!PROCESS>\r\nsuite\r\n";
    std::string lf = crlf;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);

    for (bool exactement : {true, false}) {
        SCOPED_TRACE(exactement);
        FichierTag a(crlf), b(lf);
        ASSERT_EQ(a.lireLigne(), "<PROCESS>");
        ASSERT_EQ(b.lireLigne(), "<PROCESS>");
        std::string ta, tb;
        const std::string derniereA(a.ajouterLignesJusquA(ta, {"<!PROCESS>"}, exactement));
        const std::string derniereB(b.ajouterLignesJusquA(tb, {"<!PROCESS>"}, exactement));
        EXPECT_EQ(ta, tb);
        EXPECT_EQ(derniereB, "<!PROCESS>");
        EXPECT_EQ(derniereA, derniereB);
        EXPECT_EQ(b.lireLigne(), "suite");
        EXPECT_TRUE(b.finAtteinte());

        // Up to the end of the file when no line ends the block.
        FichierTag c(lf), d(crlf);
        std::string tc, td;
        c.ajouterLignesJusquA(tc, {"<ABSENT>"}, exactement);
        d.ajouterLignesJusquA(td, {"<ABSENT>"}, exactement);
        EXPECT_EQ(tc, td);
        EXPECT_TRUE(c.finAtteinte());
    }
}
