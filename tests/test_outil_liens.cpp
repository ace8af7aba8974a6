// The link checker of the tool: every reference of the documents given, one JSON object a
// line, with the address the viewer would hand on, what it would do with it and whether a local
// target is there; the exit status tells missing targets and unreadable documents apart.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

struct Execution {
    int code = -1;
    std::vector<QJsonObject> lignes;
    bool toutesJson = true;
    QByteArray erreur;
};

Execution lancer(const QStringList& chemins) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), QStringList{QStringLiteral("liens")} + chemins);
    Execution e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.erreur = p.readAllStandardError();
    for (const QByteArray& ligne : p.readAllStandardOutput().split('\n')) {
        if (ligne.isEmpty()) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(ligne);
        e.toutesJson = e.toutesJson && doc.isObject();
        e.lignes.push_back(doc.object());
    }
    return e;
}

// The line of the reference whose code is `code`.
QJsonObject ligneDe(const Execution& e, const QString& code) {
    for (const QJsonObject& o : e.lignes)
        if (o.value("strReference").toString() == code) return o;
    return {};
}

struct OutilLiens : ::testing::Test {
    QTemporaryDir dossier;
    QString renvois;

    void SetUp() override {
        renvois = dossier.filePath("renvois.abf");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_FIXTURES "/navigation/renvois.abf"), renvois));
        QDir(dossier.path()).mkpath("Sous");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_FIXTURES "/navigation/cible.abf"), dossier.filePath("Sous/cible.abf")));
    }
    QString racine() const { return QDir::cleanPath(dossier.path()) + "/"; }
};

}  // namespace

TEST_F(OutilLiens, UneLigneParReferenceAvecSaDestination) {
    const Execution e = lancer({renvois});
    // AUTRE.ABF is missing.
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.erreur.isEmpty()) << e.erreur.toStdString();
    ASSERT_TRUE(e.toutesJson);
    ASSERT_EQ(e.lignes.size(), 9u);
    const QStringList cles = e.lignes.front().keys();
    for (const char* cle : {"fichier", "element", "strType", "strReference", "strLibelle", "strFichier", "adresse", "action",
                            "existe"})
        EXPECT_TRUE(cles.contains(QLatin1String(cle))) << cle;

    // Found on the disk whatever the letter case, opened by the viewer.
    const QJsonObject cible = ligneDe(e, "L-1");
    EXPECT_EQ(cible.value("fichier").toString(), renvois);
    EXPECT_EQ(cible.value("element").toString(), "Mission 2");
    EXPECT_EQ(cible.value("strType").toString(), "LOGIGRAMME");
    EXPECT_EQ(cible.value("strLibelle").toString(), "Cible");
    EXPECT_EQ(cible.value("strFichier").toString(), "SOUS/CIBLE.ABF");
    EXPECT_EQ(cible.value("adresse").toString(), racine() + "Sous/cible.abf");
    EXPECT_EQ(cible.value("action").toString(), "viewer");
    EXPECT_EQ(cible.value("existe"), QJsonValue(true));

    const QJsonObject manquant = ligneDe(e, "A-1");
    EXPECT_EQ(manquant.value("adresse").toString(), racine() + "AUTRE.ABF");
    EXPECT_EQ(manquant.value("existe"), QJsonValue(false));

    const QJsonObject web = ligneDe(e, "W-DOC");
    EXPECT_EQ(web.value("element").toString(), "document");
    EXPECT_EQ(web.value("adresse").toString(), "HTTP://EXEMPLE.FR/DOCUMENT.HTML");
    EXPECT_EQ(web.value("action").toString(), "ouvreur");
    EXPECT_TRUE(web.value("existe").isNull());
    EXPECT_EQ(ligneDe(e, "D-1").value("action").toString(), "ouvreur");  // mailto:

    const QJsonObject vide = ligneDe(e, "X-1");
    EXPECT_EQ(vide.value("strFichier").toString(), "");
    EXPECT_EQ(vide.value("adresse").toString(), "");
    EXPECT_EQ(vide.value("action").toString(), "aucune");
    EXPECT_TRUE(vide.value("existe").isNull());
}

TEST_F(OutilLiens, StatutsDeSortie) {
    // Every local target there: 0.
    QFile autre(dossier.filePath("autre.abf"));
    ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
    autre.close();
    EXPECT_EQ(lancer({renvois}).code, 0);

    // Several documents: each one's lines name it; a document that cannot be read gives 2, its
    // failure on standard error, and the others are still listed.
    const QString cible = dossier.filePath("Sous/cible.abf");
    const Execution plusieurs = lancer({renvois, dossier.filePath("absent.abf"), cible});
    EXPECT_EQ(plusieurs.code, 2);
    EXPECT_FALSE(plusieurs.erreur.isEmpty());
    EXPECT_EQ(plusieurs.lignes.size(), 9u);  // the target tree has no references
    for (const QJsonObject& o : plusieurs.lignes) EXPECT_EQ(o.value("fichier").toString(), renvois);

    // An unreadable document wins over a missing target.
    ASSERT_TRUE(QFile::remove(dossier.filePath("autre.abf")));
    EXPECT_EQ(lancer({renvois, dossier.filePath("absent.abf")}).code, 2);

    // Without a path: the usage, status 2.
    const Execution usage = lancer({});
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.erreur.contains("liens CHEMIN..."));
}

// A "|" in the name of the document's folder is part of the folder: the targets are found there.
TEST_F(OutilLiens, BarreDansLeNomDuDossier) {
    ASSERT_TRUE(QDir(dossier.path()).mkpath("dossier|a/Sous"));
    const QString copie = dossier.filePath("dossier|a/renvois.abf");
    ASSERT_TRUE(QFile::copy(renvois, copie));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_FIXTURES "/navigation/cible.abf"), dossier.filePath("dossier|a/Sous/cible.abf")));
    const Execution e = lancer({copie});
    const QJsonObject cible = ligneDe(e, "L-1");
    EXPECT_EQ(cible.value("adresse").toString(), racine() + "dossier|a/Sous/cible.abf");
    EXPECT_EQ(cible.value("existe"), QJsonValue(true));
    EXPECT_EQ(cible.value("action").toString(), "viewer");
}

// A target that would start a program is never handed on, whatever its name says: an
// executable, a link to one, a script, a desktop entry. A target that cannot be read for its
// first bytes counts as missing.
TEST_F(OutilLiens, ProgrammesSousUnNomDeDocument) {
    const QString document = dossier.filePath("programmes.abf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_FIXTURES "/navigation/programmes.abf"), document));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), dossier.filePath("faux.pdf")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"), dossier.filePath("lien.pdf")));
    const auto ecrire = [&](const char* nom, const QByteArray& octets) {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    ecrire("script.txt", "#!/bin/sh\necho bonjour\n");
    ecrire("lanceur.pdf", "# lanceur\n\n[Desktop Entry]\nType=Application\nExec=xterm\n");
    ecrire("vrai.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {dossier.filePath("tube.pdf")}), 0);

    const Execution e = lancer({document});
    ASSERT_TRUE(e.toutesJson);
    for (const char* code : {"P-ELF", "P-LIEN", "P-SCRIPT", "P-DESKTOP"}) {
        const QJsonObject o = ligneDe(e, code);
        EXPECT_EQ(o.value("action").toString(), "aucune") << code;
        EXPECT_EQ(o.value("existe"), QJsonValue(true)) << code;
    }
    EXPECT_EQ(ligneDe(e, "P-VRAI").value("action").toString(), "ouvreur");
    EXPECT_EQ(ligneDe(e, "P-VRAI").value("existe"), QJsonValue(true));
    EXPECT_EQ(ligneDe(e, "P-TUBE").value("existe"), QJsonValue(false));
    EXPECT_EQ(e.code, 1);
}
