// Opening and painting large flowcharts.
//
//   BM_OuvrirLogigramme/N   read and lay out a generated flowchart of N tasks on 20 lanes
//                           (with its flows) from its file; grows linearly with N.
//   BM_PeindreLogigramme/N  paint one 1280 x 800 view of that flowchart at zoom 0, the view at
//                           the middle of the chart, and its actors pane, through the kind's
//                           view as the window does; stays flat: a paint costs what is visible.
//   BM_SurvolerLogigramme/N one pointer move over the middle of that view, on a task that leads
//                           somewhere (hit tests, status caption); stays flat: the tests read the
//                           index of the chart's cells, not the lists.
//
//   BM_PeindreLibellesEnormesLogigramme  the middle view when the labels are 1 MiB each (those of
//                                        the actors, tasks, references beside the connectors and
//                                        flows): only what shows of them is measured and drawn, but
//                                        for a byte search through a flow's label to its condition.
//   BM_PeindreVueEnsembleLogigramme/N    the overview of the chart of N tasks.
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
#include "logigramme/DocumentLogigramme.h"
#include "logigramme/LectureLogigramme.h"
#include "platform/Export.h"
#include "support/generateur_logigramme.h"
#include "view/EtatVue.h"
#include "LectureBrute.h"

namespace {

QTemporaryDir& dossierTemporaire() {
    static QTemporaryDir dossier;
    return dossier;
}

// The file of a flowchart of n tasks on 20 lanes, written once.
const std::string& fichierLogigramme(std::int32_t n) {
    static std::map<std::int32_t, std::string> fichiers;
    auto it = fichiers.find(n);
    if (it != fichiers.end()) return it->second;
    const std::string chemin = dossierTemporaire().filePath(QString("logigramme-%1.lgm").arg(n)).toStdString();
    std::ofstream sortie(chemin, std::ios::binary);
    const std::string octets = orv::test::genererLogigramme(n, 20);
    sortie.write(octets.data(), std::streamsize(octets.size()));
    return fichiers.emplace(n, chemin).first->second;
}

orv::Surface& mesure() {
    static std::unique_ptr<orv::Surface> surface = orv::creerSurfaceMesure();
    return *surface;
}

void BM_OuvrirLogigramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    const std::string& chemin = fichierLogigramme(n);
    for (auto _ : etat) {
        orv::Logigramme logigramme;
        const orv::ResultatOuverture r = orv::ouvrirLogigramme(chemin, logigramme, mesure());
        if (!r.ok) {
            etat.SkipWithError(r.description.c_str());
            break;
        }
        benchmark::DoNotOptimize(logigramme.lNbTaches);
    }
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetBytesProcessed(etat.iterations() * orv::bench::tailleFichier(chemin));
    etat.SetComplexityN(n);
}

// The same file read as `wc -l` reads it: the yardstick of the opening speed.
void BM_CompterLignesLogigramme(benchmark::State& etat) {
    orv::bench::mesurerLectureBrute(etat, fichierLogigramme(std::int32_t(etat.range(0))));
}

// The `wc -l` command on the same file, as a process of its own.
void BM_CommandeWcLogigramme(benchmark::State& etat) {
    orv::bench::mesurerCommandeWc(etat, fichierLogigramme(std::int32_t(etat.range(0))));
}

// Paints one 1280 x 800 view of the chart and its pane as the window's paint events do, the
// view at the middle of the chart or the overview.
void peindre(benchmark::State& etat, const std::string& chemin, bool vueEnsemble) {
    orv::DocumentLogigramme document;
    document.prendreParametresAffichage(orv::parametres());
    const orv::ResultatOuverture r = document.ouvrir(chemin, mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::Logigramme& l = document.logigramme;
    orv::EtatVue vue;
    // The view at the middle of the chart.
    vue.origine = {(l.lNbColonnes * l.lLargeurColonne) / 2, (l.lNbLignes * l.lHauteurLigne) / 2 - 400};
    vue.changerZoom(0);
    const std::int32_t panneau = document.largeurPanneau(vue);
    vue.lLargeurZone = 1280 - panneau;
    vue.lHauteurZone = 800;
    vue.lLargeurFenetre = vue.lLargeurZone;
    if (vueEnsemble) {
        vue.bVue = true;
        document.calculerRectangleVue(vue);
    }
    orv::SurfaceImage image(vue.lLargeurZone, 800);
    orv::SurfaceImage imagePanneau(panneau, 800);
    orv::ContexteDessin contexte;
    contexte.parametres = &orv::parametres();
    contexte.surfaceMesure = &mesure();
    // What the window's paint events do: the kind's paint of the whole area and of its pane.
    for (auto _ : etat) {
        document.peindre(image, vue, vue, orv::RectL{0, 0, vue.lLargeurZone, 800}, contexte);
        document.peindrePanneau(imagePanneau, vue, orv::RectL{0, 0, panneau, 800}, contexte);
        benchmark::ClobberMemory();
    }
    if (const char* png = std::getenv("ORV_BENCH_PNG")) {
        image.enregistrer(std::string(png) + "-" + std::to_string(vueEnsemble) + ".png");
        imagePanneau.enregistrer(std::string(png) + "-panneau-" + std::to_string(vueEnsemble) + ".png");
    }
}

void BM_PeindreLogigramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    peindre(etat, fichierLogigramme(n), false);
    etat.SetComplexityN(n);
}

void BM_PeindreVueEnsembleLogigramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    peindre(etat, fichierLogigramme(n), true);
    etat.SetComplexityN(n);
}

void BM_PeindreLibellesEnormesLogigramme(benchmark::State& etat) {
    const std::string chemin = dossierTemporaire().filePath("logigramme-libelles.lgm").toStdString();
    {
        std::ofstream sortie(chemin, std::ios::binary);
        const std::string octets = orv::bench::libellesEnormes(orv::bench::libellesEnormes(orv::test::genererLogigramme(60, 6), 40), 20, "<FLXH>");
        sortie.write(octets.data(), std::streamsize(octets.size()));
    }
    peindre(etat, chemin, false);
}

void BM_SurvolerLogigramme(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    orv::DocumentLogigramme document;
    document.prendreParametresAffichage(orv::parametres());
    const orv::ResultatOuverture r = document.ouvrir(fichierLogigramme(n), mesure());
    if (!r.ok) {
        etat.SkipWithError(r.description.c_str());
        return;
    }
    orv::Logigramme& l = document.logigramme;
    orv::EtatVue vue;
    vue.origine = {(l.lNbColonnes * l.lLargeurColonne) / 2, (l.lNbLignes * l.lHauteurLigne) / 2 - 400};
    vue.changerZoom(0);
    vue.lLargeurZone = 1280 - document.largeurPanneau(vue);
    vue.lHauteurZone = 800;
    vue.lLargeurFenetre = vue.lLargeurZone;
    // The task nearest the middle of the view, a reference with a target given to it so that
    // the move also composes the status caption.
    const orv::Mapping m = document.mapping(vue);
    const orv::PointL milieu = m.versLogique({vue.lLargeurZone / 2, 400});
    std::int32_t choisie = 0;
    std::int64_t meilleure = INT64_MAX;
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i) {
        const orv::Tache& t = l.tTaches[i];
        if (t.lType != orv::TACHE) continue;
        const std::int64_t dx = t.lX - milieu.x, dy = t.lY - milieu.y, d = dx * dx + dy * dy;
        if (d < meilleure) {
            meilleure = d;
            choisie = i;
        }
    }
    if (!choisie) {
        etat.SkipWithError("aucune tâche");
        return;
    }
    orv::Tache& t = l.tTaches[choisie];
    orv::Reference ref;
    ref.strFichier = "CIBLE-DU-BANC.LGM";
    ref.strType = "LOGIGRAMME";
    ref.strLibelle = "Cible";
    t.tReferences.ajouter(ref);
    t.nNbReferences = std::int16_t(t.tReferences.taille());
    const orv::PointL point{t.lX + l.lLargeurTache / 2, t.lY};
    for (auto _ : etat) {
        orv::Survol s = document.survoler(point, vue, false, mesure());
        benchmark::DoNotOptimize(s);
    }
    etat.SetComplexityN(n);
}

BENCHMARK(BM_CompterLignesLogigramme)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandeWcLogigramme)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OuvrirLogigramme)->Arg(1000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeindreLogigramme)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreLibellesEnormesLogigramme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeindreVueEnsembleLogigramme)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurvolerLogigramme)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
