#pragma once

#include <QApplication>
#include <cstdlib>

// Benchmarks that paint text or widgets need one application object for the
// whole program, off screen. A QApplication serves both kinds.
inline void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "qlr_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}
