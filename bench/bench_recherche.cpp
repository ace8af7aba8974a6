// Searching large functional trees.
//
//   BM_ChercherArbre/N        build the search table of a balanced tree of N missions (every
//                             mission expanded) and step forward through it until the end,
//                             a match every hundred missions; grows linearly with N.
//   BM_PasSuivantArbre/N      one forward step on a built table, the next match a hundred
//                             entries away; stays flat whatever N.
//
// The files are generated once into a temporary folder, removed at the end.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "arbre/DocumentArbre.h"
#include "platform/Export.h"
#include "recherche/TableRecherche.h"
#include "support/generateur_arbre.h"

namespace {

QTemporaryDir& dossierRecherche() {
    static QTemporaryDir dossier;
    return dossier;
}

// The tree of n missions, read once; one label in a hundred holds the searched word.
orv::DocumentArbre& arbreRecherche(std::int32_t n) {
    static std::map<std::int32_t, std::unique_ptr<orv::DocumentArbre>> arbres;
    auto it = arbres.find(n);
    if (it != arbres.end()) return *it->second;
    const std::string chemin = dossierRecherche().filePath(QString("recherche-%1.abf").arg(n)).toStdString();
    {
        std::ofstream sortie(chemin, std::ios::binary);
        const std::string octets = orv::test::genererArbre(n, 10);
        sortie.write(octets.data(), std::streamsize(octets.size()));
    }
    static std::unique_ptr<orv::Surface> mesure = orv::creerSurfaceMesure();
    auto document = std::make_unique<orv::DocumentArbre>();
    document->ouvrir(chemin, *mesure);
    for (std::int32_t i = 1; i <= document->arbre.tMissions.taille(); ++i)
        if (i % 100 == 0) document->arbre.tMissions[i].strLibelle += " cible";
    return *arbres.emplace(n, std::move(document)).first->second;
}

void BM_ChercherArbre(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    const orv::DocumentArbre& arbre = arbreRecherche(n);
    for (auto _ : etat) {
        orv::PasRecherche pas;
        std::int32_t trouvees = 0;
        while (pas.suivant("CIBLE", true, [&](orv::TableauRecherche& tab) { arbre.CreerTableauRecherche(tab, 1); }) ==
               orv::ResultatRecherche::Trouve)
            ++trouvees;
        benchmark::DoNotOptimize(trouvees);
    }
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetComplexityN(n);
}

void BM_PasSuivantArbre(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    const orv::DocumentArbre& arbre = arbreRecherche(n);
    orv::PasRecherche pas;
    auto construire = [&](orv::TableauRecherche& tab) { arbre.CreerTableauRecherche(tab, 1); };
    pas.suivant("CIBLE", true, construire);
    for (auto _ : etat) {
        if (pas.suivant("CIBLE", true, construire) != orv::ResultatRecherche::Trouve) pas.nIndice = 0;
        benchmark::DoNotOptimize(pas.nIndice);
    }
}

}  // namespace

BENCHMARK(BM_ChercherArbre)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasSuivantArbre)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
