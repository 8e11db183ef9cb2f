// Shows one frameless window on the X server and sets its layered alpha with
// the skin's DoTrans, one rate per line read from standard input, so that a
// test can read the window's opacity property from outside in between.
//
//   out: "wid <decimal window id>" once the window is on the screen
//   in:  "<rate>"  ->  out: "rate <rate> layered <0|1> alpha <0..255|opaque>"
//                       (or "rate <rate> overflow")
//   in:  "quit"    ->  exits 0
#include "platform/probe.h"
#include "skin/cGfX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct ProbeWindow : tk::Form {
    ProbeWindow()
        : tk::Form({.caption = "Alpha Probe",
                    .borderStyle = tk::BorderStyle::None,
                    .backColor = QColor(40, 90, 100),
                    .client = {1500, 1500, 4500, 3000}})
    {
    }
};

bool onScreen(const QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProbeWindow window;
    window.Show();
    QElapsedTimer waited;
    waited.start();
    while (!onScreen(window.widget()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!onScreen(window.widget())) {
        std::fprintf(stderr, "the window never came on the screen\n");
        return 1;
    }
    std::printf("wid %llu\n", static_cast<unsigned long long>(window.widget()->winId()));
    std::fflush(stdout);

    cGfX gfx;
    const plat::HWND hwnd = window.hWnd();
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit")
            return 0;
        std::int16_t rate = 0;
        try {
            rate = std::int16_t(std::stoi(line));
        } catch (const std::exception&) {
            std::fprintf(stderr, "not a rate: %s\n", line.c_str());
            return 2;
        }
        try {
            gfx.DoTrans(hwnd, rate);
        } catch (const OverflowError&) {
            std::printf("rate %d overflow\n", rate);
            std::fflush(stdout);
            continue;
        }
        QCoreApplication::processEvents(); // sends the property change to the server
        const bool layered = (plat::GetWindowLongA(hwnd, plat::GWL_EXSTYLE) & plat::WS_EX_LAYERED) != 0;
        const auto alpha = plat::probe::EffectiveAlpha(hwnd);
        std::printf("rate %d layered %d alpha %s\n", rate, layered ? 1 : 0,
                    alpha ? std::to_string(*alpha).c_str() : "opaque");
        std::fflush(stdout);
    }
    return 0;
}
