// Opening and painting large functional trees.
//
//   BM_OuvrirArbre/N   read, link and lay out a balanced tree of N missions from its file;
//                      grows linearly with N.
//   BM_PeindreArbre/N  paint one 1280 x 800 view of that tree at zoom 0 into an image, the view
//                      at the middle of the tree, as the window's paint does; stays flat: a
//                      paint costs what is visible.
//
// The files are generated once into a temporary folder, removed at the end.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "arbre/Arbre.h"
#include "arbre/DocumentArbre.h"
#include "arbre/LectureArbre.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"
#include "view/EtatVue.h"

namespace {

QTemporaryDir& dossierTemporaire() {
    static QTemporaryDir dossier;
    return dossier;
}

// The file of a balanced tree of n missions (10 children per mission), written once.
const std::string& fichierArbre(std::int32_t n) {
    static std::map<std::int32_t, std::string> fichiers;
    auto it = fichiers.find(n);
    if (it != fichiers.end()) return it->second;
    const std::string chemin =
        dossierTemporaire().filePath(QString("arbre-%1.abf").arg(n)).toStdString();
    std::ofstream sortie(chemin, std::ios::binary);
    const std::string octets = orv::test::genererArbre(n, 10);
    sortie.write(octets.data(), std::streamsize(octets.size()));
    return fichiers.emplace(n, chemin).first->second;
}

orv::Surface& mesure() {
    static std::unique_ptr<orv::Surface> surface = orv::creerSurfaceMesure();
    return *surface;
}

void BM_OuvrirArbre(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    const std::string& chemin = fichierArbre(n);
    for (auto _ : etat) {
        orv::Arbre arbre;
        const orv::ResultatOuverture r = orv::ouvrirArbre(chemin, arbre, mesure());
        if (!r.ok) {
            etat.SkipWithError(r.description.c_str());
            break;
        }
        benchmark::DoNotOptimize(arbre.nHDessousArbre);
    }
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetComplexityN(n);
}

void BM_PeindreArbre(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    orv::DocumentArbre document;
    const orv::ResultatOuverture r = document.ouvrir(fichierArbre(n), mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::Arbre& arbre = document.arbre;
    // The view at the middle of the tree: vertically halfway between its topmost and lowest
    // boxes (the root is at Y 0), horizontally halfway across its levels.
    arbre.lTeteArbreY = (arbre.nHDessousArbre - arbre.nHDessusArbre) / 2;
    arbre.lTeteArbreX = arbre.lLDroiteArbre / 2;
    orv::EtatVue vue;
    vue.changerZoom(0);
    vue.lLargeurZone = 1280;
    vue.lHauteurZone = 800;
    vue.lLargeurFenetre = 1280;
    orv::SurfaceImage image(1280, 800);
    orv::ContexteDessin contexte;
    contexte.parametres = &orv::parametres();
    contexte.surfaceMesure = &mesure();
    // What the window's paint event does: the kind's paint of the whole area.
    for (auto _ : etat) {
        document.peindre(image, vue, vue, orv::RectL{0, 0, 1280, 800}, contexte);
        benchmark::ClobberMemory();
    }
    etat.SetComplexityN(n);
}

BENCHMARK(BM_OuvrirArbre)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreArbre)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
