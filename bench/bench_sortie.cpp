// Printing and copying large functional trees.
//
//   BM_ImprimerVue/N          the one-page print of a balanced tree of N missions into an A4
//                             PDF page; grows linearly with N (the page shows every mission).
//   BM_PageMosaique/N         one page of the mosaic at zoom 0, in the middle of the tree, as
//                             the job draws each tile; stays flat: a page costs what it shows.
//   BM_PlanMosaique/N         the plan of every page of the mosaic of that tree.
//   BM_Copier/N               the copied picture (SVG and PNG) of the tree; linear in N.
//   BM_Vignette<Kind>/N       the 256-pixel thumbnail of a tree, a diagram (300 columns) and a
//                             flowchart (300 lanes) of N elements, drawn at its own scale.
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
#include "diagramme/DocumentDiagramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "platform/Export.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "sortie/Impression.h"
#include "sortie/MiseEnPage.h"
#include "sortie/Vignette.h"
#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"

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

// A document of the kind `Document` written by `generer`, opened once.
template <class Document>
Document& documentVignette(const char* extension, std::int32_t n, std::string (*generer)(std::int32_t)) {
    static std::map<std::int32_t, std::unique_ptr<Document>> documents;
    auto it = documents.find(n);
    if (it != documents.end()) return *it->second;
    const std::string chemin = dossier().filePath(QString("vignette-%1.%2").arg(n).arg(extension)).toStdString();
    std::ofstream(chemin, std::ios::binary) << generer(n);
    auto d = std::make_unique<Document>();
    d->prendreParametresAffichage(orv::Parametres{});
    d->ouvrir(chemin, mesure());
    return *documents.emplace(n, std::move(d)).first->second;
}

void vignette(benchmark::State& etat, orv::DocumentVue& d) {
    for (auto _ : etat) {
        std::string erreur;
        const QImage image = orv::dessinerVignette(d, orv::COTE_VIGNETTE_DEFAUT, mesure(), orv::Parametres{}, erreur);
        if (image.isNull()) etat.SkipWithError(erreur.c_str());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_VignetteArbre(benchmark::State& etat) {
    vignette(etat, documentVignette<orv::DocumentArbre>("abf", std::int32_t(etat.range(0)),
                                                        [](std::int32_t n) { return orv::test::genererArbre(n, 10); }));
}
void BM_VignetteDiagramme(benchmark::State& etat) {
    vignette(etat, documentVignette<orv::DocumentDiagramme>(
                       "dge", std::int32_t(etat.range(0)), [](std::int32_t n) { return orv::test::genererDiagramme(n, 300); }));
}
void BM_VignetteLogigramme(benchmark::State& etat) {
    vignette(etat, documentVignette<orv::DocumentLogigramme>(
                       "lgm", std::int32_t(etat.range(0)), [](std::int32_t n) { return orv::test::genererLogigramme(n, 300); }));
}
BENCHMARK(BM_VignetteArbre)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VignetteDiagramme)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VignetteLogigramme)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
