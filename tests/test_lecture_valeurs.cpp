// Values of a document beyond what can be drawn or stored: the reader refuses the document with
// a message that names the value and its tag, and the viewer (its warning box), `info` and
// `exporter` all say the same thing.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"
#include "types/TypesEnregistres.h"
#include "view/DocumentVue.h"
#include "view/RegistreTypes.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

struct Execution {
    int code = -1;
    QByteArray erreur;
};

// Runs the tool built at ORV_OUTIL and waits up to 60 seconds; on a timeout it kills the process,
// waits for it to end and returns the default Execution, so `code` stays -1 and `erreur` stays
// empty.
Execution outil(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(ORV_OUTIL), arguments);
    Execution e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // A crash reports -1 rather than the exit code, so the tests that expect 1 also fail when the
    // tool does not exit normally.
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.erreur = p.readAllStandardError();
    return e;
}

// The document with its first `avant` replaced by `apres`.
std::string remplacer(std::string texte, const std::string& avant, const std::string& apres) {
    // When `avant` is absent, a failure naming it is recorded, but the text is returned unchanged
    // so the remaining cases still run.
    const std::size_t p = texte.find(avant);
    EXPECT_NE(p, std::string::npos) << avant;
    if (p != std::string::npos) texte.replace(p, avant.size(), apres);
    return texte;
}

// The boxes the reader shows, as "title: text".
struct Boites {
    // The handler captures `this` and appends each box to `liste` for as long as the object lives;
    // the destructor puts back the handler that was there before.
    Boites() {
        ancien = installerGestionnaireEchecs(
            [this](const std::string& t, const std::string& d) { liste.push_back(t + ": " + d); });
    }
    ~Boites() { installerGestionnaireEchecs(ancien); }
    std::vector<std::string> liste;
    GestionnaireEchecs ancien;
};

// What the viewer shows when it opens the document: its boxes.
std::vector<std::string> boitesVisionneuse(const std::string& chemin) {
    // The types are registered first, and `typeDuChemin` is dereferenced without a check, so the
    // file name must carry the extension of a registered kind.
    enregistrerTypes();
    Boites boites;
    SurfaceEnregistreuse mesure;
    std::unique_ptr<DocumentVue> document = creerDocument(typeDuChemin(chemin)->kind());
    document->prendreParametresAffichage(Parametres{});
    // Each case must fail to open; the boxes are read while `boites` is still alive, before the
    // destructor restores the old handler.
    EXPECT_FALSE(document->ouvrir(chemin, mesure).ok) << chemin;
    return boites.liste;
}

struct Cas {
    const char* nom;
    std::string fichier;  // its name gives its kind
    std::string octets;
    std::string message;  // the whole message
    const char* boite;    // the title of the viewer's box, "" when it shows none
};

std::vector<Cas> cas() {
    const std::string lgm = test::genererLogigramme(6, 3);
    const std::string dge = test::genererDiagramme(6, 3);
    const std::string abf = test::genererArbre(6);
    // If the fixture cannot be opened, the failure is recorded and `v1` is empty; `remplacer` then
    // reports "120,3" as not found.
    const std::string v1 = [] {
        QFile f(QStringLiteral(ORV_FIXTURES "/logigramme/version1.lgm"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }();
    // Each case changes one value in a valid document. For example, deleting the whole
    // `<LARPROC=100>` line in e.dge yields the message for 0, the same as for an explicit zero.
    // The 1e30 values are reported as 1.000000015e+30, the nearest single-precision float.
    return {
        // Sizes that leave nothing to draw.
        {"tâches sans largeur", "a.lgm", remplacer(lgm, "<LARTA=120>", "<LARTA=0>"),
         "Valeur hors limites pour LARTA= : 0 (la largeur des tâches doit être positive).", "OuvrirFichier"},
        {"tâches de hauteur négative", "b.lgm", remplacer(lgm, "<HAUTA=3>", "<HAUTA=-2>"),
         "Valeur hors limites pour HAUTA= : -2 (la hauteur des tâches, en lignes, ne peut pas être négative).", "OuvrirFichier"},
        {"acteurs de largeur négative", "c.lgm", remplacer(lgm, "<LARAC=100>", "<LARAC=-100>"),
         "Valeur hors limites pour LARAC= : -100 (la largeur des acteurs ne peut pas être négative).", "OuvrirFichier"},
        {"version 1 sans largeur", "d.lgm", remplacer(v1, "120,3", "0,3"),
         "Valeur hors limites pour la largeur des tâches : 0 (la largeur des tâches doit être positive).", "OuvrirFichier"},
        {"diagramme sans LARPROC", "e.dge", remplacer(dge, "<LARPROC=100>\r\n", ""),
         "Valeur hors limites pour LARPROC= : 0 (la largeur des processus doit être positive).", "OuvrirFichier"},
        {"processus de largeur négative", "f.dge", remplacer(dge, "<LARPROC=100>", "<LARPROC=-5>"),
         "Valeur hors limites pour LARPROC= : -5 (la largeur des processus doit être positive).", "OuvrirFichier"},
        {"processus de hauteur négative", "g.dge", remplacer(dge, "<HAUTPROC=3>", "<HAUTPROC=-1>"),
         "Valeur hors limites pour HAUTPROC= : -1 (la hauteur des processus, en lignes, ne peut pas être négative).",
         "OuvrirFichier"},
        {"missions de largeur négative", "h.abf", remplacer(abf, "<LARMIS=150>", "<LARMIS=-150>"),
         "Valeur hors limites pour LARMIS= : -150 (la largeur des missions ne peut pas être négative).", "OuvrirFichier"},
        {"missions de hauteur négative", "i.abf", remplacer(abf, "<HAUMIS=3>", "<HAUMIS=-3>"),
         "Valeur hors limites pour HAUMIS= : -3 (la hauteur des missions, en lignes, ne peut pas être négative).",
         "OuvrirFichier"},
        // Values beyond 32 bits: the tag is named, and the element when the value is one of its.
        {"LARPROC démesuré", "j.dge", remplacer(dge, "<LARPROC=100>", "<LARPROC=99999999999>"),
         "Valeur hors limites pour LARPROC= : 99999999999", ""},
        {"lien démesuré", "k.dge", remplacer(dge, "<ID NUM=1 ", "<ID NUM=1 1X=1e30 "),
         "Valeur hors limites pour 1X= : 1.000000015e+30 (lien I n° 1)", ""},
        {"largeur de missions démesurée", "l.abf", remplacer(abf, "<LARMIS=150>", "<LARMIS=99999999999>"),
         "Valeur hors limites pour LARMIS= : 99999999999", "LireTag"},
        {"position de flux démesurée", "m.lgm", remplacer(lgm, "LX=", "LX=1e30 X="),
         "Lecture du logigramme impossible : Valeur hors limites pour LX= : 1.000000015e+30", ""},
    };
}

}  // namespace

// Writes the document into the folder; its path.
std::string ecrire(const QTemporaryDir& dossier, const Cas& c) {
    // Writes the bytes as they are; a failed open is recorded, and the path is returned anyway.
    const QString chemin = dossier.filePath(QString::fromStdString(c.fichier));
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.octets.data(), qint64(c.octets.size()));
    return chemin.toStdString();
}

TEST(ValeursLues, LeLecteurNommeLaValeurEtSaBalise) {
    QTemporaryDir dossier;
    for (const Cas& c : cas()) {
        SCOPED_TRACE(c.nom);
        const std::vector<std::string> boites = boitesVisionneuse(ecrire(dossier, c));
        // Checks whether the first character of `boite` is non-zero; an empty title means the
        // viewer must show no box at all.
        if (*c.boite) {
            // Because this is an ASSERT inside the loop, a wrong box count ends the whole test and
            // skips the remaining cases.
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_EQ(boites[0], std::string(c.boite) + ": " + c.message);
        } else {
            EXPECT_TRUE(boites.empty());
        }
    }
}

// Runs `info` and `exporter` on each case; both must exit with 1.
TEST(ValeursLues, InfoEtExporterDisentLaMemeChose) {
    QTemporaryDir dossier;
    // Unlike the viewer test, this one checks the folder, because its paths are passed to a
    // separate process.
    ASSERT_TRUE(dossier.isValid());
    for (const Cas& c : cas()) {
        SCOPED_TRACE(c.nom);
        const QString chemin = QString::fromStdString(ecrire(dossier, c));
        const Execution info = outil({"info", chemin});
        const Execution exporter = outil({"exporter", chemin, dossier.filePath("x.png")});
        EXPECT_EQ(info.code, 1);
        EXPECT_EQ(exporter.code, 1);
        EXPECT_TRUE(info.erreur.contains(QByteArray::fromStdString(c.message))) << info.erreur.toStdString();
        // Standard error must be byte-for-byte identical, so `exporter` writes nothing to it
        // beyond what `info` writes for the same document.
        EXPECT_EQ(info.erreur, exporter.erreur);
    }
}
