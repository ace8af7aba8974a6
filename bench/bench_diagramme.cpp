// Opening and painting large sequence diagrams.
//
//   BM_OuvrirDiagramme/N   read and lay out a diagram of N processes (20 to a row) with as many
//                          H links and their routes, and a V link every tenth process; grows
//                          linearly with N.
//   BM_PeindreDiagramme/N  paint one 1280 x 800 view of that diagram at zoom 0 into an image,
//                          the view at the middle of the diagram, through the document view as
//                          the window's paint does; stays flat: a paint costs what is visible.
//   BM_SurvolerDiagramme/N one pointer move over that view: what lies under a point at the
//                          middle of the view (a process box there); stays flat: the search
//                          looks at the elements near the point only.
//
//   BM_PeindreLibellesEnormesDiagramme  the middle view when the labels are 1 MiB each (those of
//                                       the phases, processes, references and links): only what
//                                       shows of them is measured and drawn, but for a byte search
//                                       through a link's label to its condition on the next line.
//   BM_PeindreVueEnsembleDiagramme/N    the overview of the diagram of N processes.
//
// The files are generated once into a temporary folder, removed at the end. With ORV_BENCH_PNG=P
// set, the last paint of each shape is saved as P-0.png (the view) or P-1.png (the overview).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/Parametres.h"
#include "diagramme/Diagramme.h"
#include "diagramme/DocumentDiagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "platform/Export.h"
#include "support/generateur_diagramme.h"
#include "view/EtatVue.h"
#include "LectureBrute.h"

namespace {

QTemporaryDir& dossierTemporaire() {
    static QTemporaryDir dossier;
    return dossier;
}

const std::string& fichierDiagramme(std::int32_t n) {
    static std::map<std::int32_t, std::string> fichiers;
    auto it = fichiers.find(n);
    if (it != fichiers.end()) return it->second;
    const std::string chemin = dossierTemporaire().filePath(QString("diagramme-%1.dge").arg(n)).toStdString();
    std::ofstream sortie(chemin, std::ios::binary);
    const std::string octets = orv::test::genererDiagramme(n, 20);
    sortie.write(octets.data(), std::streamsize(octets.size()));
    return fichiers.emplace(n, chemin).first->second;
}

orv::Surface& mesure() {
    static std::unique_ptr<orv::Surface> surface = orv::creerSurfaceMesure();
    return *surface;
}

void BM_OuvrirDiagramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    const std::string& chemin = fichierDiagramme(n);
    for (auto _ : etat) {
        orv::Diagramme diagramme;
        const orv::ResultatOuverture r = orv::ouvrirDiagramme(chemin, diagramme, mesure());
        if (!r.ok) {
            etat.SkipWithError(r.description.c_str());
            break;
        }
        benchmark::DoNotOptimize(diagramme.nNbLiensI);
    }
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetBytesProcessed(etat.iterations() * orv::bench::tailleFichier(chemin));
    etat.SetComplexityN(n);
}

// The same file read as `wc -l` reads it: the yardstick of the opening speed.
void BM_CompterLignesDiagramme(benchmark::State& etat) {
    orv::bench::mesurerLectureBrute(etat, fichierDiagramme(std::int32_t(etat.range(0))));
}

// The `wc -l` command on the same file, as a process of its own.
void BM_CommandeWcDiagramme(benchmark::State& etat) {
    orv::bench::mesurerCommandeWc(etat, fichierDiagramme(std::int32_t(etat.range(0))));
}

// Paints one 1280 x 800 view of the document as the window's paint does, the view at the
// middle of the diagram (set through the scroll bars as the window does) or its overview.
void peindre(benchmark::State& etat, const std::string& chemin, bool vueEnsemble) {
    orv::DocumentDiagramme document;
    const orv::ResultatOuverture r = document.ouvrir(chemin, mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::EtatVue vue;
    vue.changerZoom(0);
    vue.lLargeurZone = 1280;
    vue.lHauteurZone = 800;
    vue.lLargeurFenetre = 1280;
    const orv::BarresDefilement barres = document.calculerBarres(vue, 0, 0, true);
    document.calculerBarres(vue, barres.horizontale.max / 2, barres.verticale.max / 2, false);
    if (vueEnsemble) {
        vue.bVue = true;
        document.calculerRectangleVue(vue);
    }
    orv::SurfaceImage image(1280, 800);
    orv::ContexteDessin contexte;
    contexte.parametres = &orv::parametres();
    contexte.surfaceMesure = &mesure();
    for (auto _ : etat) {
        document.peindre(image, vue, vue, orv::RectL{0, 0, 1280, 800}, contexte);
        benchmark::ClobberMemory();
    }
    if (const char* png = std::getenv("ORV_BENCH_PNG")) image.enregistrer(std::string(png) + "-" + std::to_string(vueEnsemble) + ".png");
}

void BM_PeindreDiagramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    peindre(etat, fichierDiagramme(n), false);
    etat.SetComplexityN(n);
}

void BM_PeindreVueEnsembleDiagramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    peindre(etat, fichierDiagramme(n), true);
    etat.SetComplexityN(n);
}

void BM_PeindreLibellesEnormesDiagramme(benchmark::State& etat) {
    const std::string chemin = dossierTemporaire().filePath("diagramme-libelles.dge").toStdString();
    {
        std::ofstream sortie(chemin, std::ios::binary);
        const std::string octets = orv::bench::libellesEnormes(orv::bench::libellesEnormes(orv::test::genererDiagramme(40, 20), 30), 39, "<LIENH>");
        sortie.write(octets.data(), std::streamsize(octets.size()));
    }
    peindre(etat, chemin, false);
}

void BM_SurvolerDiagramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    orv::DocumentDiagramme document;
    const orv::ResultatOuverture r = document.ouvrir(fichierDiagramme(n), mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::EtatVue vue;
    vue.changerZoom(0);
    vue.lLargeurZone = 1280;
    vue.lHauteurZone = 800;
    vue.lLargeurFenetre = 1280;
    const orv::BarresDefilement barres = document.calculerBarres(vue, 0, 0, true);
    document.calculerBarres(vue, barres.horizontale.max / 2, barres.verticale.max / 2, false);
    // The process nearest the middle of the view: the pointer rests on its box.
    const orv::PointL milieu = document.mapping(vue).versLogique({640, 400});
    const orv::Diagramme& d = document.diagramme;
    orv::PointL point = milieu;
    std::int64_t meilleure = -1;
    for (const orv::Processus& p : d.tProcessus) {
        if (p.lType != 1) continue;
        const std::int64_t dx = std::int64_t(p.lX) + d.lLargeurProcessus / 2 - milieu.x, dy = std::int64_t(p.lY) - milieu.y;
        if (meilleure < 0 || dx * dx + dy * dy < meilleure) {
            meilleure = dx * dx + dy * dy;
            point = {p.lX + d.lLargeurProcessus / 2, p.lY};
        }
    }
    for (auto _ : etat) {
        orv::Survol s = document.survoler(point, vue, false, mesure());
        benchmark::DoNotOptimize(s.element);
    }
    if (document.survoler(point, vue, false, mesure()).element == 0) etat.SkipWithError("nothing under the point");
    etat.SetComplexityN(n);
}

BENCHMARK(BM_CompterLignesDiagramme)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandeWcDiagramme)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OuvrirDiagramme)->Arg(1000)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeindreDiagramme)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreLibellesEnormesDiagramme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreVueEnsembleDiagramme)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurvolerDiagramme)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
