// Every input that once made a fuzz target fail (tests/fixtures/fuzz/<target>/) goes again
// through the path the viewer takes: read, link, lay out, paint a view, draw the whole picture.
// Each must end normally, with a message or without. The samples go the same way, so that the
// path itself stays exercised when no input is kept.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "Parcours.h"

namespace {

struct Cible {
    const char* nom;
    const char* extension;  // none: the tag reader alone
};

const Cible CIBLES[] = {
    {"tag", nullptr}, {"arbre", ".abf"}, {"diagramme", ".dge"}, {"logigramme", ".lgm"}, {"logigramme_v1", ".lgm"},
};

void rejouer(const Cible& c, const QByteArray& octets) {
    const auto* donnees = reinterpret_cast<const std::uint8_t*>(octets.constData());
    if (c.extension)
        orv::fuzz::parcourirDocument(donnees, std::size_t(octets.size()), c.extension);
    else
        orv::fuzz::parcourirTag(donnees, std::size_t(octets.size()));
}

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
    return f.readAll();
}

TEST(RegressionsFuzz, EntreesConserveesEtExemples) {
    orv::fuzz::preparer();
    int rejouees = 0;
    for (const Cible& c : CIBLES) {
        const QDir dossier(QString::fromUtf8(ORV_FIXTURES) + "/fuzz/" + c.nom);
        for (const QString& nom : dossier.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
            SCOPED_TRACE(std::string(c.nom) + "/" + nom.toStdString());
            rejouer(c, lire(dossier.filePath(nom)));
            ++rejouees;
        }
    }
    const QString exemples = QString::fromUtf8(ORV_EXEMPLES);
    rejouer(CIBLES[0], lire(exemples + "/Gestion des commandes.abf"));
    rejouer(CIBLES[1], lire(exemples + "/Gestion des commandes.abf"));
    rejouer(CIBLES[2], lire(exemples + "/Traitement des commandes.dge"));
    rejouer(CIBLES[3], lire(exemples + "/commandes/Cycle-commande.lgm"));
    rejouer(CIBLES[4], lire(exemples + "/finances/Facturation.lgm"));
    RecordProperty("entrees_rejouees", rejouees);
}

}  // namespace
