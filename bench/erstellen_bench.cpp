// From the release on "Erstellen" to the Script window up with the text.
#include "bench_main.h"
#include "editor/Form1.h"
#include "editor/Form10.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

void BM_ErstellenToScriptWindow(benchmark::State& state)
{
    Form1& main = tk::the<Form1>();
    main.Show();
    main.Text1.setText(QString(qsizetype(state.range(0)), QLatin1Char('x')) + main.Text1.Text());
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 shown = 0;
        QTimer::singleShot(0, [&] {
            // The modal loop is running: the window is up and its text is in.
            Form10& script = tk::the<Form10>();
            script.widget()->repaint();
            shown = clock.nsecsElapsed();
            tk::Unload(script);
        });
        clock.start();
        main.Label10.MouseUp(1, 0, 0, 0);
        state.SetIterationTime(double(shown) / 1e9);
    }
    tk::UnloadAll();
}
BENCHMARK(BM_ErstellenToScriptWindow)->Arg(0)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

TARNOK_BENCHMARK_MAIN()
