/*
 * Expands to the entire main function of a benchmark program, so a program uses it in exactly one
 * source file, and the application object it creates outlives the benchmark run.
 */
#pragma once
// A benchmark main with a QApplication, on the offscreen platform unless a
// display is asked for.
#include "platform/forms.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The platform variable is set before QApplication is constructed, because Qt picks its platform
// plugin there; a variable that is set but empty counts as unset. Qt gets its own count of 1, so
// it sees only the program name and flags such as --benchmark_filter stay for
// benchmark::Initialize.
#define TARNOK_BENCHMARK_MAIN()                                                                                  \
    int main(int argc, char** argv)                                                                              \
    {                                                                                                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        int qtArgc = 1;                                                                                          \
        QApplication app(qtArgc, argv);                                                                          \
        tk::InstallFonts();                                                                                      \
        benchmark::Initialize(&argc, argv);                                                                      \
        benchmark::RunSpecifiedBenchmarks();                                                                     \
        benchmark::Shutdown();                                                                                   \
        return 0;                                                                                                \
    }
