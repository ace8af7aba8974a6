// Following references at scale.
//
//   BM_MarquerVisite/N    one visit marking the references of a tree of N missions (those of
//                         every fifth mission lead somewhere); grows linearly with N.
//   BM_VerifierLiens/N    the link checker's view of N references to the documents of one
//                         folder of 500 files, written in upper case as the readers leave them:
//                         the folder is listed once, each reference costs the same.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "arbre/DocumentArbre.h"
#include "navigation/Adresse.h"
#include "navigation/Visites.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"

namespace {

void BM_MarquerVisite(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("arbre.abf").toStdString();
    {
        std::ofstream sortie(chemin, std::ios::binary);
        const std::string octets = orv::test::genererArbre(n, 10);
        sortie.write(octets.data(), std::streamsize(octets.size()));
    }
    std::unique_ptr<orv::Surface> mesure = orv::creerSurfaceMesure();
    orv::DocumentArbre document;
    if (!document.ouvrir(chemin, *mesure).ok) {
        etat.SkipWithError("lecture");
        return;
    }
    // A target that no reference spells: every reference is compared at each visit.
    const orv::Visite visite{"AILLEURS/PROC2.LGM", "/docs/"};
    for (auto _ : etat) benchmark::DoNotOptimize(orv::marquerVisite(document, "/docs/", visite));
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetComplexityN(n);
}

void BM_VerifierLiens(benchmark::State& etat) {
    const std::int32_t n = std::int32_t(etat.range(0));
    QTemporaryDir dossier;
    QDir(dossier.path()).mkpath("Plans");
    for (int i = 0; i < 500; ++i) QFile(dossier.filePath(QString("Plans/Plan-%1.lgm").arg(i))).open(QIODevice::WriteOnly);
    const std::string racine = QDir::cleanPath(dossier.path()).toStdString() + "/";
    for (auto _ : etat) {
        orv::ResolveurSansCasse disque;
        for (std::int32_t i = 0; i < n; ++i) {
            const orv::Destination d =
                orv::destinationReference("PLANS/PLAN-" + std::to_string(i % 500) + ".LGM", racine, &disque);
            benchmark::DoNotOptimize(d.existe);
        }
    }
    etat.SetItemsProcessed(etat.iterations() * n);
    etat.SetComplexityN(n);
}

BENCHMARK(BM_MarquerVisite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifierLiens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
