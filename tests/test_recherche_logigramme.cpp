// Searching flowcharts: the elements each format gives to the search table and their order
// (named actors, tasks without connectors, vertical then horizontal flows whose label is more
// than a condition), where a match is brought into view, and orvanne-outil chercher on them.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "logigramme/DocumentLogigramme.h"
#include "platform/Export.h"
#include "recherche/TableRecherche.h"

using namespace orv;

namespace {

const std::string COMMANDES = std::string(ORV_EXEMPLES) + "/commandes/Cycle-commande.lgm";
const std::string FACTURATION = std::string(ORV_EXEMPLES) + "/finances/Facturation.lgm";

std::unique_ptr<DocumentLogigramme> lire(const std::string& chemin) {
    static std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = std::make_unique<DocumentLogigramme>();
    EXPECT_TRUE(d->ouvrir(chemin, *mesure).ok) << chemin;
    return d;
}

// "Type n" for each entry, in order.
std::vector<std::string> entrees(const TableauRecherche& tab) {
    std::vector<std::string> v;
    for (const ElementRecherche& e : tab) v.push_back(e.strType + " " + std::to_string(e.nIndiceElt));
    return v;
}

}  // namespace

TEST(RechercheLogigramme, TableDesDeuxFormats) {
    // The first format: four actors, the tasks between the two connectors, and the flows whose
    // label is not empty ("Visa (montant élevé)" is searched with its condition).
    auto facturation = lire(FACTURATION);
    TableauRecherche tab;
    tab.push_back({});  // entries of an earlier window stay first
    EXPECT_EQ(facturation->CreerTableauRecherche(tab, 3), 19);
    tab.erase(tab.begin());
    EXPECT_EQ(entrees(tab), (std::vector<std::string>{"Acteur 1", "Acteur 2", "Acteur 3", "Acteur 4", "Tache 2",
                                                       "Tache 3", "Tache 4", "Tache 5", "Tache 6", "Tache 7", "Tache 8",
                                                       "Tache 9", "Tache 10", "FluxV 1", "FluxV 2", "FluxH 1",
                                                       "FluxH 3", "FluxH 4", "FluxH 6"}));
    EXPECT_EQ(tab[0].strLibelle, " Comptabilité clients ");
    EXPECT_EQ(tab[0].nIndiceFen, 3);
    tab.clear();

    // The tag format: connectors (tasks 1, 11, 29, 31), unnamed flows and flows whose label is
    // only a condition ("(encours suffisant)", H 7) are left out; a label followed by its
    // condition is searched whole.
    auto commandes = lire(COMMANDES);
    const std::int32_t n = commandes->CreerTableauRecherche(tab, 1);
    ASSERT_EQ(n, std::int32_t(tab.size()));
    std::vector<std::string> types;
    for (const ElementRecherche& e : tab)
        if (types.empty() || types.back() != e.strType) types.push_back(e.strType);
    EXPECT_EQ(types, (std::vector<std::string>{"Acteur", "Tache", "FluxV", "FluxH"}));
    for (const ElementRecherche& e : tab) {
        if (e.strType == "Tache")
            EXPECT_EQ(commandes->logigramme.tTaches[e.nIndiceElt].lType, TACHE) << e.nIndiceElt;
        EXPECT_NE(e.strLibelle, "  ");
    }
    const std::vector<std::string> v = entrees(tab);
    for (const char* absent : {"Tache 1", "Tache 11", "Tache 29", "Tache 31", "FluxV 6", "FluxH 1", "FluxH 7", "FluxH 15"})
        EXPECT_EQ(std::count(v.begin(), v.end(), absent), 0) << absent;
    EXPECT_EQ(std::count(v.begin(), v.end(), "Acteur 7"), 1);
    const auto h4 = std::find(v.begin(), v.end(), "FluxH 4");
    ASSERT_NE(h4, v.end());
    EXPECT_EQ(tab[std::size_t(h4 - v.begin())].strLibelle, " Bon de commande\r\n(devis accepté) ");
}

TEST(RechercheLogigramme, PlaceDUnElement) {
    auto d = lire(COMMANDES);
    const Logigramme& l = d->logigramme;
    EtatVue vue;
    vue.changerZoom(10);  // ratio 2
    vue.lLargeurZone = 800;
    vue.lHauteurZone = 400;
    const Tache& t = l.tTaches[8];
    const std::optional<PlaceRecherche> p = d->placeRecherche("Tache", 8, vue);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->dansPanneau);
    // The task's centre in the middle of the area: the origin shows x - (eX + w) / 2 at the left.
    EXPECT_EQ(p->origine.x, t.lX - 200 + l.lLargeurTache + l.lEntreTachesX / 2);
    EXPECT_EQ(p->origine.y, t.lY - 100 + l.lHauteurTache + l.lEntreTachesY / 2);
    EXPECT_EQ(p->point.x, t.lX + l.lLargeurTache / 2);
    EXPECT_EQ(p->point.y, t.lY);
    const FluxH& h = l.tFluxH[3];
    const std::optional<PlaceRecherche> q = d->placeRecherche("FluxH", 3, vue);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->point.x, std::int32_t(std::nearbyint(h.lXLibelle + h.lLargeurTexte / 2.0)));
    // An actor is in the pane; an index or a type that is not there has no place.
    const std::optional<PlaceRecherche> a = d->placeRecherche("Acteur", 2, vue);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->dansPanneau);
    EXPECT_EQ(a->origine.y, l.lHauteurLigne);
    EXPECT_FALSE(d->placeRecherche("Acteur", 8, vue));
    EXPECT_FALSE(d->placeRecherche("Tache", 0, vue));
    EXPECT_FALSE(d->placeRecherche("FluxV", 99, vue));
    EXPECT_FALSE(d->placeRecherche("Mission", 1, vue));
}

TEST(RechercheLogigramme, OutilChercher) {
    QTemporaryDir dossier;
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
    p.setEnvironment(env);
    p.setWorkingDirectory(dossier.path());
    p.start(QString::fromUtf8(ORV_OUTIL), {QStringLiteral("chercher"), QStringLiteral("facture"),
                                           QString::fromStdString(COMMANDES), QString::fromStdString(FACTURATION)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const std::string sortie = p.readAllStandardOutput().toStdString();
    // Tasks first, then flows; the first document's matches, then the second's.
    const std::string attendu =
        "{\"fichier\": \"" + COMMANDES + "\", \"strType\": \"Tache\", \"nIndiceElt\": 23, \"strLibelle\": \"Établir la facture\"}\n"
        "{\"fichier\": \"" + COMMANDES + "\", \"strType\": \"Tache\", \"nIndiceElt\": 24, \"strLibelle\": \"Générer la facture\"}\n"
        "{\"fichier\": \"" + COMMANDES + "\", \"strType\": \"Tache\", \"nIndiceElt\": 25, \"strLibelle\": \"Régler la facture\"}\n"
        "{\"fichier\": \"" + COMMANDES + "\", \"strType\": \"FluxH\", \"nIndiceElt\": 17, \"strLibelle\": \"Facture\"}\n";
    EXPECT_EQ(sortie.substr(0, attendu.size()), attendu);
    EXPECT_NE(sortie.find("\"fichier\": \"" + FACTURATION + "\", \"strType\": \"FluxH\", \"nIndiceElt\": 4"),
              std::string::npos);
}
