// Printing and copying large functional trees.
//
//   BM_ImprimerVue/N          the one-page print of a balanced tree of N missions into an A4
//                             PDF page; grows linearly with N (the page shows every mission).
//   BM_PageMosaique/N         one page of the mosaic at zoom 0, in the middle of the tree, as
//                             the job draws each tile; stays flat: a page costs what it shows.
//   BM_PlanMosaique/N         the plan of every page of the mosaic of that tree.
//   BM_Copier/N               the copied picture (SVG and PNG) of the tree; linear in N.
//
// The files are generated once into a temporary folder, removed at the end.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "arbre/DocumentArbre.h"
#include "platform/Export.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "sortie/Impression.h"
#include "sortie/MiseEnPage.h"
#include "support/generateur_arbre.h"

namespace {

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

orv::Surface& mesure() {
    static std::unique_ptr<orv::Surface> surface = orv::creerSurfaceMesure();
    return *surface;
}

// A balanced tree of n missions (10 children per mission), read once.
orv::DocumentArbre& arbre(std::int32_t n) {
    static std::map<std::int32_t, std::unique_ptr<orv::DocumentArbre>> arbres;
    auto it = arbres.find(n);
    if (it != arbres.end()) return *it->second;
    const std::string chemin = dossier().filePath(QString("sortie-%1.abf").arg(n)).toStdString();
    std::ofstream(chemin, std::ios::binary) << orv::test::genererArbre(n, 10);
    auto d = std::make_unique<orv::DocumentArbre>();
    d->prendreParametresAffichage(orv::Parametres{});
    d->ouvrir(chemin, mesure());
    return *arbres.emplace(n, std::move(d)).first->second;
}

// The printable area of an A4 portrait page of the PDF output.
orv::MesuresPage pageA4() {
    orv::SortiePdf pdf(dossier().filePath("mesure.pdf").toStdString());
    orv::ImprimanteQt imprimante(pdf.printer());
    return orv::PagesImprimante(imprimante).mesures();
}

void BM_ImprimerVue(benchmark::State& etat) {
    orv::DocumentArbre& d = arbre(std::int32_t(etat.range(0)));
    const std::string sortie = dossier().filePath("vue.pdf").toStdString();
    for (auto _ : etat) {
        orv::SortiePdf pdf(sortie);
        orv::DemandeImpression demande;
        if (!orv::imprimerSurImprimante(pdf.printer(), d, demande, mesure(), orv::Parametres{}))
            etat.SkipWithError("impression");
    }
}
BENCHMARK(BM_ImprimerVue)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PageMosaique(benchmark::State& etat) {
    orv::DocumentArbre& d = arbre(std::int32_t(etat.range(0)));
    const std::optional<orv::CadreImage> cadre = d.preparerImage();
    const orv::MesuresPage page = pageA4();
    const orv::PlanMosaique plan = orv::planifierMosaique(page, *cadre, 1.0, 1.0, d.arbre.lHauteurMission / 2.0);
    const orv::TuileMosaique& tuile = plan.tuiles[plan.tuiles.size() / 2];
    // A page image at 100 dots an inch.
    const double echelle = 100.0 / 1200.0;
    orv::SurfaceImage image(int(page.PW * echelle), int(page.PH * echelle));
    orv::EtatVue vue;
    vue.bImpressionEnCours = true;
    vue.bImpressionCouleur = true;
    orv::ContexteDessin contexte;
    contexte.vue = &vue;
    contexte.surfaceMesure = &mesure();
    contexte.zoneVisible = tuile.zone;
    for (auto _ : etat) {
        orv::EtatSauve sauve(image);
        const orv::Mapping& m = tuile.mapping;
        image.definirFenetre(m.fenetreOrigine, m.fenetreEtendue);
        image.definirViewport({0, 0}, {std::int32_t(m.viewportEtendue.cx * echelle),
                                       std::int32_t(m.viewportEtendue.cy * echelle)});
        d.dessinerImage(image, contexte);
    }
    d.terminerImage();
    etat.counters["pages"] = double(plan.tuiles.size());
}
BENCHMARK(BM_PageMosaique)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlanMosaique(benchmark::State& etat) {
    orv::DocumentArbre& d = arbre(std::int32_t(etat.range(0)));
    const std::optional<orv::CadreImage> cadre = d.preparerImage();
    d.terminerImage();
    const orv::MesuresPage page = pageA4();
    for (auto _ : etat)
        benchmark::DoNotOptimize(orv::planifierMosaique(page, *cadre, 1.0, 1.0, d.arbre.lHauteurMission / 2.0));
}
BENCHMARK(BM_PlanMosaique)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Copier(benchmark::State& etat) {
    orv::DocumentArbre& d = arbre(std::int32_t(etat.range(0)));
    for (auto _ : etat) {
        orv::ImageCopie image;
        std::string erreur;
        if (!orv::preparerCopie(d, true, mesure(), orv::Parametres{}, image, erreur)) etat.SkipWithError("copie");
        benchmark::DoNotOptimize(image.png.size());
    }
}
BENCHMARK(BM_Copier)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
