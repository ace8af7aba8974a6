// orvanne-outil tells how far its long work got on standard error when that is a terminal, and
// writes nothing of it when standard error is a file or a pipe: what reads it gets the messages
// alone, and standard output never carries any of it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "support/generateur_arbre.h"
#include "support/generateur_logigramme.h"

namespace {

struct Sortie {
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

Sortie lancer(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), arguments);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The same on a terminal of its own (standard output and error both on it), by `script`.
Sortie lancerSurTerminal(const QStringList& arguments) {
    QString commande = QStringLiteral("'%1'").arg(QStringLiteral(ORV_OUTIL));
    for (const QString& a : arguments) commande += QStringLiteral(" '%1'").arg(a);
    QProcess p;
    p.start(QStringLiteral("script"), {QStringLiteral("-qec"), commande, QStringLiteral("/dev/null")});
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(), {}};
}

struct Progression : ::testing::Test {
    QTemporaryDir dossier;
    QString arbre, logigramme;

    void SetUp() override {
        arbre = dossier.filePath(QStringLiteral("grand.abf"));
        std::ofstream(arbre.toStdString(), std::ios::binary) << orv::test::genererArbre(5000);
        logigramme = dossier.filePath(QStringLiteral("flux.lgm"));
        std::ofstream(logigramme.toStdString(), std::ios::binary) << orv::test::genererLogigramme(3000);
    }
};

}  // namespace

TEST_F(Progression, RienDeLAvancementQuandLesSortiesSontDesTubes) {
    const QStringList commandes[] = {
        {QStringLiteral("info"), arbre},
        {QStringLiteral("exporter"), arbre, dossier.filePath(QStringLiteral("a.svg"))},
        {QStringLiteral("exporter"), logigramme, dossier.filePath(QStringLiteral("l.png"))},
        {QStringLiteral("imprimer"), arbre, dossier.filePath(QStringLiteral("a.pdf")), QStringLiteral("--mosaique")},
        {QStringLiteral("chercher"), QStringLiteral("tâche"), arbre, logigramme},
        {QStringLiteral("liens"), arbre, logigramme},
    };
    for (const QStringList& arguments : commandes) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Sortie s = lancer(arguments);
        EXPECT_LE(s.code, 1);
        EXPECT_TRUE(s.erreurs.isEmpty()) << s.erreurs.toStdString();
        EXPECT_FALSE(s.sortie.contains('\r'));
    }
    // A failure is said alone, without any progress around it.
    const Sortie absent = lancer({QStringLiteral("exporter"), dossier.filePath(QStringLiteral("absent.abf")),
                                  dossier.filePath(QStringLiteral("x.png"))});
    EXPECT_EQ(absent.code, 1);
    EXPECT_FALSE(absent.erreurs.contains('\r'));
    EXPECT_FALSE(absent.erreurs.contains('%'));
}

TEST_F(Progression, LAvancementSurUnTerminalPuisEfface) {
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty()) GTEST_SKIP() << "script absent";
    const QString svg = dossier.filePath(QStringLiteral("a.svg"));
    const Sortie exporter = lancerSurTerminal({QStringLiteral("exporter"), arbre, svg});
    ASSERT_EQ(exporter.code, 0) << exporter.sortie.toStdString();
    const QString texte = QString::fromUtf8(exporter.sortie);
    EXPECT_TRUE(texte.contains(QStringLiteral("\rLecture de grand.abf : "))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("\rExportation de a.svg : "))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral(" %"))) << texte.toStdString();
    // The last thing written blanks the line and goes back to its start.
    EXPECT_TRUE(texte.endsWith(QStringLiteral(" \r"))) << texte.toStdString();

    // Over several documents, a count; the program's output is never on the progress line.
    const Sortie chercher =
        lancerSurTerminal({QStringLiteral("chercher"), QStringLiteral("Mission"), arbre, logigramme, arbre});
    const QString lignes = QString::fromUtf8(chercher.sortie);
    EXPECT_TRUE(lignes.contains(QStringLiteral("Recherche dans les documents : 1/3"))) << lignes.left(400).toStdString();
    for (const QString& ligne : lignes.split(QStringLiteral("\n"))) {
        const qsizetype json = ligne.indexOf(QStringLiteral("{\"fichier\""));
        if (json < 0) continue;
        // Whatever stands before the object on its line was blanked before it.
        EXPECT_TRUE(ligne.left(json).trimmed().isEmpty() || ligne.left(json).endsWith('\r')) << ligne.toStdString();
    }
}
