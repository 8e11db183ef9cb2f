// Long use: the same cycles a user repeats, many times over, leave the text
// the same and the layer's live regions and windows where they were.
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form3.h"
#include "editor/Form5.h"
#include "platform/probe.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

// The first pass of a loop sets the baseline, so the 999 passes after it must add nothing to the
// counts.
constexpr int Cycles = 1000;

// Reads the second field of /proc/self/statm, the resident pages, and counts a page as 4 KiB: 2500
// pages give 10000. The result is 0 when the file does not open or does not parse. The tests print
// this figure but assert nothing about it.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

class LongRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture::SetUpWindows(); }
    void TearDown() override { tk::UnloadAll(); }

    // Runs what a cycle left in the event queue, so the counts read next do not include windows
    // that are still waiting to go.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(LongRun, ErstellenCopyCloseStaysTheSame)
{
    Form1& main = tk::the<Form1>();
    main.Show();
    QString first;
    long rss = 0;
    std::size_t regions = 0, windows = 0;
    for (int i = 0; i < Cycles; ++i) {
        const QString copied = fixture::BuildAndCopy(main);
        settle();
        // The baseline is taken after one full cycle, not before it, so whatever the first build
        // loads and keeps is not counted as growth.
        if (i == 0) {
            first = copied;
            rss = residentKiB();
            regions = plat::probe::LiveRegions();
            windows = plat::probe::LiveWindows();
            // Ties the first copy to the text in Form5; later copies are compared with the first,
            // so they are tied to that text too.
            ASSERT_EQ(first, tk::the<Form5>().Text1.Text());
        }
        ASSERT_EQ(copied, first) << "cycle " << i;
    }
    EXPECT_FALSE(tk::IsLoaded<Form10>());
    // Exact equality is enough to find a small leak: one region left behind per cycle would make
    // this count 999 too high.
    EXPECT_EQ(plat::probe::LiveRegions(), regions);
    EXPECT_EQ(plat::probe::LiveWindows(), windows);
    std::printf("after 1 build: %zu live regions, %zu live windows, %ld KiB resident\n"
                "after %d builds: %zu live regions, %zu live windows, %ld KiB resident\n",
                regions, windows, rss, Cycles, plat::probe::LiveRegions(), plat::probe::LiveWindows(), residentKiB());
}

TEST_F(LongRun, AboutCloseAndEveryButtonPress)
{
    Form1& main = tk::the<Form1>();
    main.Show();
    long rss = 0;
    std::size_t regions = 0, windows = 0;
    for (int i = 0; i < Cycles; ++i) {
        // Queued before the click that opens Form3: if that click does not return while Form3 is
        // up, an event already waiting can still press its Label4.
        QTimer::singleShot(0, [&] { fixture::Click(tk::the<Form3>().Label4); });
        fixture::Click(main.Label4);
        // A press on each button of the main window that is not released
        // onto an action, then its release by the picture (Erstellen and
        // About open their windows, which close themselves here).
        main.Image8.MouseDown(2, 1, 0, 0);
        main.Image2.MouseDown(4, 2, 0, 0);
        main.Image1.MouseDown(1, 4, 0, 0);
        settle();
        if (i == 0) {
            rss = residentKiB();
            regions = plat::probe::LiveRegions();
            windows = plat::probe::LiveWindows();
        }
    }
    // The window must be unloaded, not merely hidden.
    EXPECT_FALSE(tk::IsLoaded<Form3>());
    EXPECT_EQ(plat::probe::LiveRegions(), regions);
    EXPECT_EQ(plat::probe::LiveWindows(), windows);
    std::printf("after 1 About cycle: %zu live regions, %zu live windows, %ld KiB resident\n"
                "after %d About cycles: %zu live regions, %zu live windows, %ld KiB resident\n",
                regions, windows, rss, Cycles, plat::probe::LiveRegions(), plat::probe::LiveWindows(), residentKiB());
}

} // namespace
