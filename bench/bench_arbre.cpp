// Opening and painting large functional trees.
//
//   BM_OuvrirArbre/N   read, link and lay out a balanced tree of N missions from its file;
//                      grows linearly with N.
//   BM_PeindreArbre/N  paint one 1280 x 800 view of that tree at zoom 0 into an image, the view
//                      at the middle of the tree, as the window's paint does; stays flat: a
//                      paint costs what is visible.
//
//   BM_PeindreChaineProfonde      one view of a chain 14 000 missions deep, the view at its
//                                 middle: the missions left of the view cost nothing.
//   BM_PeindreLibellesEnormes     one view of missions whose labels are 1 MiB each: only the
//                                 lines that the boxes show are laid out.
//   BM_PeindreVueEnsemble/N       the overview of the balanced tree of N missions: what is
//                                 smaller than a pixel is drawn as a point or a line.
//
// The files are generated once into a temporary folder, removed at the end.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "arbre/Arbre.h"
#include "arbre/DispositionArbre.h"
#include "arbre/DocumentArbre.h"
#include "arbre/LectureArbre.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"
#include "view/EtatVue.h"
#include "LectureBrute.h"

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
    etat.SetBytesProcessed(etat.iterations() * orv::bench::tailleFichier(chemin));
    etat.SetComplexityN(n);
}

// The same file read as `wc -l` reads it: the yardstick of the opening speed.
void BM_CompterLignesArbre(benchmark::State& etat) {
    orv::bench::mesurerLectureBrute(etat, fichierArbre(std::int32_t(etat.range(0))));
}

// The `wc -l` command on the same file, as a process of its own.
void BM_CommandeWcArbre(benchmark::State& etat) {
    orv::bench::mesurerCommandeWc(etat, fichierArbre(std::int32_t(etat.range(0))));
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
    orv::EtatVue vue;
    vue.origine = {arbre.lLDroiteArbre / 2, (arbre.nHDessousArbre - arbre.nHDessusArbre) / 2};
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

// The context and the 1280 x 800 view of the paint benchmarks.
struct Peinture {
    orv::EtatVue vue;
    orv::SurfaceImage image{1280, 800};
    orv::ContexteDessin contexte;
    Peinture() {
        vue.changerZoom(0);
        vue.lLargeurZone = 1280;
        vue.lHauteurZone = 800;
        vue.lLargeurFenetre = 1280;
        contexte.parametres = &orv::parametres();
        contexte.surfaceMesure = &mesure();
    }
    void peindre(benchmark::State& etat, orv::DocumentArbre& document) {
        for (auto _ : etat) {
            document.peindre(image, vue, vue, orv::RectL{0, 0, 1280, 800}, contexte);
            benchmark::ClobberMemory();
        }
    }
};

void BM_PeindreChaineProfonde(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    // A chain this deep needs numbers thousands of characters long ("1.1.1..."): the chain is
    // built in memory from a short one, its links set directly and its numbers kept short.
    orv::DocumentArbre document;
    std::string octets = orv::test::genererProfond(2);
    const orv::ResultatOuverture r = orv::ouvrirArbreDepuisOctets(octets, "profond.abf", document.arbre, mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::Arbre& arbre = document.arbre;
    const orv::Mission modele = arbre.tMissions[1];
    arbre.tMissions.vider();
    arbre.tMissions.redimensionner(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        orv::Mission& m = arbre.tMissions[i];
        m = modele;
        m.strNumero = std::to_string(i);
        m.strLibelle = "Mission " + std::to_string(i);
        m.nNiveau = std::int16_t(std::min(i, 32767));
        m.lRang = m.nNiveau;
        m.lParent = i - 1;
        m.lPremierFils = i < n ? i + 1 : 0;
        m.lSuivant = m.lPrecedent = 0;
    }
    arbre.lNbMissions = n;
    arbre.lNbNiveauxMax = n;
    arbre.nIndDebut = 1;
    orv::disposerArbre(arbre);
    Peinture peinture;
    peinture.vue.origine = {arbre.lLDroiteArbre / 2, (arbre.nHDessousArbre - arbre.nHDessusArbre) / 2};
    peinture.peindre(etat, document);
}

void BM_PeindreLibellesEnormes(benchmark::State& etat) {
    // Twelve missions under the root, each label one line of 1 MiB of words.
    std::string mot = "Libell\xE9 ";
    std::string libelle;
    while (libelle.size() < (1u << 20)) libelle += mot;
    std::string s;
    orv::test::detail::ajouterEnTete(s, "Libell\xE9s \xE9normes");
    for (std::int32_t i = 0; i <= 12; ++i) {
        const std::string numero = i == 0 ? "0" : std::to_string(i);
        s += "<ID NUM=" + numero + " COL=" + (i == 0 ? "1" : "2") + " COLC=0 COLF=16777215>\r\n<LIB>\r\n";
        s += libelle + "\r\n<!LIB>\r\n<!ID>\r\n";
    }
    orv::test::detail::ajouterPied(s);
    orv::DocumentArbre document;
    const orv::ResultatOuverture r = orv::ouvrirArbreDepuisOctets(s, "libelles.abf", document.arbre, mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    Peinture().peindre(etat, document);
}

void BM_PeindreVueEnsemble(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    orv::DocumentArbre document;
    const orv::ResultatOuverture r = document.ouvrir(fichierArbre(n), mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    Peinture p;
    p.vue.bVue = true;
    document.calculerRectangleVue(p.vue);
    p.peindre(etat, document);
    etat.SetComplexityN(n);
}

BENCHMARK(BM_CompterLignesArbre)->Arg(70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandeWcArbre)->Arg(70000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OuvrirArbre)->Arg(1000)->Arg(70000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeindreArbre)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreChaineProfonde)->Arg(14000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreLibellesEnormes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreVueEnsemble)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
