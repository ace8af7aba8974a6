// The entry of orvanne-bench: texts are measured and pictures drawn without a display.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "types/TypesEnregistres.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    orv::enregistrerTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
