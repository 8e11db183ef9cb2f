// The skin's layered alpha: DoTrans and the fades, step by step as the
// window manager sees them, with the yields between the steps.
#include "platform/probe.h"
#include "skin/cGfX.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace plat;

namespace {

constexpr LONG OtherBit = 0x8; // an unrelated extended style bit the alpha code must keep

struct Faded : tk::Form {
    Faded() : tk::Form({.caption = "Faded", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 1500, 1500}}) {}
};

bool layered(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

// One DoTrans as recorded: the style it wrote, the alpha it set (if any)
// with the colour key and flags it set it with, and the yields that
// followed before the next step.
struct Step {
    HWND window = 0;
    LONG style = 0;
    std::optional<int> alpha;
    int yieldsAfter = 0;
    std::int64_t key = 0;
    std::int64_t flags = 0;
    int rate() const { return alpha.value_or(255); } // only 255 sets no alpha
    bool layered() const { return (style & WS_EX_LAYERED) != 0; }
};

struct Trace {
    int yieldsBefore = 0;
    std::vector<Step> steps;

    std::vector<int> rates() const
    {
        std::vector<int> r;
        for (const Step& s : steps)
            r.push_back(s.rate());
        return r;
    }
    std::vector<int> yields() const
    {
        std::vector<int> y;
        for (const Step& s : steps)
            y.push_back(s.yieldsAfter);
        return y;
    }
    int totalYields() const
    {
        int n = yieldsBefore;
        for (const Step& s : steps)
            n += s.yieldsAfter;
        return n;
    }
};

Trace parse(const std::vector<probe::Call>& calls)
{
    Trace t;
    for (const probe::Call& c : calls) {
        if (c.name == "SetWindowLongA") {
            t.steps.push_back({c.window, LONG(c.value), std::nullopt, 0, 0, 0});
        } else if (c.name == "SetLayeredWindowAttributes") {
            if (t.steps.empty() || t.steps.back().alpha || t.steps.back().window != c.window) {
                ADD_FAILURE() << "an alpha without its style write just before";
                t.steps.push_back({c.window, 0, std::nullopt, 0, 0, 0});
            }
            t.steps.back().alpha = int(c.value);
            if (c.args.size() == 2) {
                t.steps.back().key = c.args[0];
                t.steps.back().flags = c.args[1];
            } else {
                ADD_FAILURE() << "an alpha recorded without its colour key and flags";
            }
        } else if (c.name == "Yield") {
            (t.steps.empty() ? t.yieldsBefore : t.steps.back().yieldsAfter)++;
        }
    }
    return t;
}

// from, from+by, ... while within [lo, hi] (by may be negative)
std::vector<int> counting(int from, int by, int lo, int hi)
{
    std::vector<int> r;
    for (int v = from; v >= lo && v <= hi; v += by)
        r.push_back(v);
    return r;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A hook that thinks it is stuck in a loop: stops the fade instead of hanging the test.
struct Runaway {};

class Fades : public ::testing::Test {
protected:
    void TearDown() override
    {
        probe::OnYield(nullptr);
        probe::StopRecording();
        tk::UnloadAll();
    }

    // Records what `run` does to the windows; a run that yields more than
    // `maxYields` times is stopped there and fails the test.
    Trace record(const std::function<void()>& run, std::uint64_t maxYields = 100000)
    {
        const auto start = probe::Yields();
        auto inner = std::exchange(onYield, nullptr);
        probe::OnYield([&, inner] {
            if (probe::Yields() - start > maxYields)
                throw Runaway{};
            if (inner)
                inner();
        });
        probe::StartRecording();
        try {
            run();
        } catch (const Runaway&) {
            ADD_FAILURE() << "more than " << maxYields << " yields: the fade does not end";
        }
        const auto calls = probe::StopRecording();
        probe::OnYield(nullptr);
        return parse(calls);
    }

    // A hook for the next record(), run at each yield.
    std::function<void()> onYield;

    // A hook that runs `action` once, at the n-th yield of the next record().
    void atYield(int n, std::function<void()> action)
    {
        onYield = [n, count = 0, action = std::move(action)]() mutable {
            if (++count == n)
                action();
        };
    }

    Faded window;
    const HWND h = window.hWnd();
    cGfX gfx;

    void makeLayered(std::optional<BYTE> alpha)
    {
        SetWindowLongA(h, GWL_EXSTYLE, OtherBit | WS_EX_LAYERED);
        if (alpha)
            SetLayeredWindowAttributes(h, 0, *alpha, LWA_ALPHA);
    }
};

// ---- DoTrans -----------------------------------------------------------------

TEST_F(Fades, DoTransStateTable)
{
    struct Case {
        bool layeredBefore;
        std::int16_t rate;
        bool throws;
        LONG styleAfter;
        std::optional<int> alphaCall;       // SetLayeredWindowAttributes made, with this alpha
        std::optional<BYTE> effectiveAfter; // empty: drawn opaque
    };
    const LONG L = OtherBit | WS_EX_LAYERED, N = OtherBit;
    const Case cases[] = {
        {false, 254, false, L, 254, BYTE(254)},
        {true, 254, false, L, 254, BYTE(254)},
        {false, 0, false, L, 0, BYTE(0)},
        {true, 0, false, L, 0, BYTE(0)},
        {true, 255, false, N, std::nullopt, std::nullopt},  // the flip clears the bit
        {false, 255, false, L, std::nullopt, std::nullopt}, // ... and sets it, opaque until an alpha
        {false, 256, true, N, std::nullopt, std::nullopt},
        {true, 256, true, L, std::nullopt, BYTE(77)},
        {false, -1, true, N, std::nullopt, std::nullopt},
        {true, -1, true, L, std::nullopt, BYTE(77)},
        {true, 32767, true, L, std::nullopt, BYTE(77)},
        {true, -32768, true, L, std::nullopt, BYTE(77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.layeredBefore ? "layered" : "not layered") << ", rate " << c.rate);
        SetWindowLongA(h, GWL_EXSTYLE, N);
        if (c.layeredBefore)
            makeLayered(77);
        gfx.SetCurrentRate(42);

        bool threw = false;
        const Trace t = record([&] {
            try {
                gfx.DoTrans(h, c.rate);
            } catch (const OverflowError&) {
                threw = true;
            }
        });

        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE), c.styleAfter);
        EXPECT_EQ(probe::EffectiveAlpha(h), c.effectiveAfter);
        EXPECT_EQ(t.totalYields(), 0);
        if (c.throws) {
            EXPECT_TRUE(t.steps.empty()) << "nothing may be written before the overflow";
            EXPECT_EQ(gfx.CurrentRate, 42);
        } else {
            ASSERT_EQ(t.steps.size(), 1u) << "one style write, even when the bit is set already";
            EXPECT_EQ(t.steps[0].style, c.styleAfter);
            EXPECT_EQ(t.steps[0].alpha, c.alphaCall);
            if (c.alphaCall) {
                EXPECT_EQ(t.steps[0].key, 0) << "no colour key";
                EXPECT_EQ(t.steps[0].flags, std::int64_t(LWA_ALPHA)) << "the alpha and nothing else";
            }
            EXPECT_EQ(gfx.CurrentRate, c.rate);
        }
    }
}

// ---- FadeIn / FadeOut ----------------------------------------------------------

enum class Dir { In, Out };

TEST_F(Fades, FadeInAndOutStepByTheirCounter)
{
    struct Case {
        Dir dir;
        std::uint8_t steps;
        bool layeredBefore;
        std::vector<int> rates;
        bool firstLayered;
        std::optional<int> firstAlpha;
        bool endsLayered;
        std::optional<BYTE> endAlpha;
    };
    const Case cases[] = {
        // from not layered: 0 makes it layered, the 255 flip clears it again
        {Dir::In, 5, false, counting(0, 5, 0, 255), true, 0, false, std::nullopt},
        // 255 first: the flip sets the bit with no alpha; 250 gives the alpha
        {Dir::Out, 5, false, counting(255, -5, 0, 255), true, std::nullopt, true, BYTE(0)},
        // from layered the first flip clears; 250 makes it layered again
        {Dir::Out, 5, true, counting(255, -5, 0, 255), false, std::nullopt, true, BYTE(0)},
        {Dir::In, 7, false, counting(0, 7, 0, 255), true, 0, true, BYTE(252)},
        {Dir::Out, 7, false, counting(255, -7, 0, 255), true, std::nullopt, true, BYTE(3)},
        {Dir::In, 255, false, {0, 255}, true, 0, false, std::nullopt},
        {Dir::Out, 255, false, {255, 0}, true, std::nullopt, true, BYTE(0)},
        {Dir::In, 1, true, counting(0, 1, 0, 255), true, 0, false, std::nullopt},
    };
    const std::int16_t waitFor = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dir == Dir::In ? "FadeIn" : "FadeOut") << " by " << int(c.steps)
                                        << (c.layeredBefore ? " from layered" : " from not layered"));
        SetWindowLongA(h, GWL_EXSTYLE, OtherBit);
        if (c.layeredBefore)
            makeLayered(77);

        const Trace t = record([&] {
            if (c.dir == Dir::In)
                gfx.FadeIn(h, c.steps, waitFor);
            else
                gfx.FadeOut(h, c.steps, waitFor);
        });

        EXPECT_EQ(t.rates(), c.rates);
        EXPECT_EQ(t.yieldsBefore, 0);
        EXPECT_EQ(t.yields(), std::vector<int>(c.rates.size(), waitFor)) << "every step, the last too, then a batch";
        ASSERT_GE(t.steps.size(), 2u);
        EXPECT_EQ(t.steps[0].layered(), c.firstLayered);
        EXPECT_EQ(t.steps[0].alpha, c.firstAlpha);
        if (c.dir == Dir::Out && c.steps == 5) {
            EXPECT_TRUE(t.steps[1].layered());
            EXPECT_EQ(t.steps[1].alpha, 250);
        }
        std::set<std::pair<std::int64_t, std::int64_t>> keysAndFlags;
        for (const Step& s : t.steps) {
            EXPECT_EQ(s.style & OtherBit, OtherBit);
            if (s.alpha)
                keysAndFlags.insert({s.key, s.flags});
        }
        EXPECT_EQ(keysAndFlags, (std::set<std::pair<std::int64_t, std::int64_t>>{{0, LWA_ALPHA}}))
            << "every alpha set with no colour key and the alpha flag alone";
        EXPECT_EQ(layered(h), c.endsLayered);
        EXPECT_EQ(probe::EffectiveAlpha(h), c.endAlpha);
        EXPECT_EQ(gfx.CurrentRate, c.rates.back());
    }
}

TEST_F(Fades, DefaultsAreFiveStepsAndTenThousandYieldsEach)
{
    // Counting yields is cheap: the whole default fade stays well under a second.
    const Trace in = record([&] { gfx.FadeIn(h); }, 52 * 10000);
    EXPECT_EQ(in.rates(), counting(0, 5, 0, 255));
    EXPECT_EQ(in.yields(), std::vector<int>(52, 10000));

    // FadeOut's own defaults: the first batch and the second step show them.
    struct Stop {};
    atYield(10001, [] { throw Stop{}; });
    const Trace out = record([&] { EXPECT_THROW(gfx.FadeOut(h), Stop); });
    EXPECT_EQ(out.rates(), (std::vector{255, 250}));
    EXPECT_EQ(out.yields(), (std::vector{10000, 1}));

    // FadeTo: 3 at a time; 100 -> 103, a batch, 106 passes 105 and ends.
    gfx.SetCurrentRate(100);
    const Trace to = record([&] { gfx.FadeTo(h, 105); }, 10000);
    EXPECT_EQ(to.rates(), (std::vector<int>{103, 106}));
    EXPECT_EQ(to.yields(), (std::vector<int>{10000, 0}));
}

// ---- FadeTo --------------------------------------------------------------------

TEST_F(Fades, FadeToStepsUntilItPassesTheTarget)
{
    struct Case {
        std::uint8_t from, to;
        std::vector<int> rates;
        bool overflows; // a last batch, then the step beyond 0..255 fails
    };
    const Case cases[] = {
        {100, 200, counting(103, 3, 0, 202), false},
        {100, 130, counting(103, 3, 0, 130) + std::vector{127}, false},
        {255, 100, counting(252, -3, 99, 255), false},
        {255, 105, counting(252, -3, 102, 255), false},
        {120, 120, {117}, false},
        {0, 255, counting(3, 3, 0, 255) + std::vector{252}, false},
        {1, 255, counting(4, 3, 0, 253), true},
        {255, 0, counting(252, -3, 0, 255), true},
        {101, 2, counting(98, -3, 2, 255), true},
    };
    const std::int16_t waitFor = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << int(c.from) << " to " << int(c.to));
        SetWindowLongA(h, GWL_EXSTYLE, OtherBit);
        gfx.SetCurrentRate(c.from);

        bool threw = false;
        const Trace t = record([&] {
            try {
                gfx.FadeTo(h, c.to, 3, waitFor);
            } catch (const OverflowError&) {
                threw = true;
            }
        });

        EXPECT_EQ(threw, c.overflows);
        EXPECT_EQ(t.rates(), c.rates);
        std::vector<int> batches(c.rates.size(), waitFor);
        if (!c.overflows)
            batches.back() = 0; // no yield after the last step
        EXPECT_EQ(t.yieldsBefore, 0);
        EXPECT_EQ(t.yields(), batches);
        EXPECT_EQ(gfx.CurrentRate, c.rates.back());
        const std::optional<BYTE> alphaAfter = c.rates.back() == 255 ? std::nullopt : std::optional<BYTE>(c.rates.back());
        EXPECT_EQ(probe::EffectiveAlpha(h), alphaAfter);
    }
}

TEST_F(Fades, FadeToThroughTheTopFlipsTheBitOffAndOnAgain)
{
    // 0 -> 255: the step to 255 clears the layered bit, the way back down sets it.
    const Trace t = record([&] { gfx.FadeTo(h, 255, 3, 1); });
    ASSERT_EQ(t.steps.size(), 86u);
    EXPECT_TRUE(t.steps[83].layered());
    EXPECT_EQ(t.steps[83].alpha, 252);
    EXPECT_FALSE(t.steps[84].layered());
    EXPECT_EQ(t.steps[84].alpha, std::nullopt);
    EXPECT_TRUE(t.steps[85].layered());
    EXPECT_EQ(t.steps[85].alpha, 252);
    EXPECT_TRUE(layered(h));
    EXPECT_EQ(probe::EffectiveAlpha(h), BYTE(252));
    EXPECT_EQ(gfx.CurrentRate, 252);
}

// ---- Batch sizes and steps of 0 ---------------------------------------------------

TEST_F(Fades, WaitForGivesTheYieldsOfEachBatch)
{
    struct Fade {
        const char* name;
        int batches;
        std::function<void(cGfX&, HWND, std::int16_t)> run;
    };
    const Fade fades[] = {
        {"FadeIn by 255", 2, [](cGfX& g, HWND w, std::int16_t n) { g.FadeIn(w, 255, n); }},
        {"FadeOut by 255", 2, [](cGfX& g, HWND w, std::int16_t n) { g.FadeOut(w, 255, n); }},
        {"FadeTo 100 -> 105", 1,
         [](cGfX& g, HWND w, std::int16_t n) {
             g.SetCurrentRate(100);
             g.FadeTo(w, 105, 3, n);
         }},
    };
    for (const Fade& f : fades) {
        for (std::int16_t waitFor : {std::int16_t(0), std::int16_t(-5), std::int16_t(-32768), std::int16_t(1),
                                     std::int16_t(32767)}) {
            SCOPED_TRACE(testing::Message() << f.name << ", WaitFor " << waitFor);
            const int each = waitFor < 1 ? 0 : waitFor;
            const Trace t = record([&] { f.run(gfx, h, waitFor); }, std::uint64_t(f.batches) * 32767);
            EXPECT_EQ(t.totalYields(), f.batches * each);
            EXPECT_EQ(t.steps.front().yieldsAfter, each);
        }
    }
}

TEST_F(Fades, StepsOfZeroMakeNoStep)
{
    const std::function<void()> fades[] = {
        [&] { gfx.FadeIn(h, 0, 1); },
        [&] { gfx.FadeOut(h, 0, 1); },
        [&] { gfx.FadeTo(h, 200, 0, 1); },
        [&] { gfx.FadeTo(h, 10, 0, 1); },
    };
    makeLayered(77);
    gfx.SetCurrentRate(100);
    for (std::size_t i = 0; i < std::size(fades); ++i) {
        SCOPED_TRACE(i);
        const Trace t = record(fades[i], 10);
        EXPECT_TRUE(t.steps.empty());
        EXPECT_EQ(t.totalYields(), 0);
        EXPECT_EQ(gfx.CurrentRate, 100);
        EXPECT_EQ(probe::EffectiveAlpha(h), BYTE(77));
    }
}

// ---- What a handler does during a yield -------------------------------------------

TEST_F(Fades, FadeInGoesOnFromItsOwnCounterAfterANestedDoTrans)
{
    atYield(1, [&] { gfx.DoTrans(h, 200); });
    const Trace t = record([&] { gfx.FadeIn(h, 5, 2); });
    EXPECT_EQ(t.rates(), (std::vector{0, 200} + counting(5, 5, 0, 255)));
    EXPECT_EQ(gfx.CurrentRate, 255);
}

TEST_F(Fades, FadeOutGoesOnFromItsOwnCounterAfterANestedFadeTo)
{
    // In the first batch of the fade out, a fade to 100 from 255.
    atYield(1, [&] { gfx.FadeTo(h, 100, 3, 0); });
    const Trace t = record([&] { gfx.FadeOut(h, 5, 1); });
    EXPECT_EQ(t.rates(), std::vector{255} + counting(252, -3, 99, 255) + counting(250, -5, 0, 255));
    EXPECT_EQ(probe::EffectiveAlpha(h), BYTE(0));
    EXPECT_EQ(gfx.CurrentRate, 0);
}

TEST_F(Fades, FadeToGoesOnFromTheRateANestedCallLeft)
{
    gfx.SetCurrentRate(100);
    atYield(1, [&] { gfx.DoTrans(h, 190); });
    const Trace t = record([&] { gfx.FadeTo(h, 200, 3, 1); });
    EXPECT_EQ(t.rates(), (std::vector{103, 190, 193, 196, 199, 202}));
    EXPECT_EQ(gfx.CurrentRate, 202);
}

TEST_F(Fades, FadeToReadsItsArgumentsAfreshEachPass)
{
    std::uint8_t target = 200, steps = 3;
    std::int16_t waitFor = 1;
    gfx.SetCurrentRate(100);
    atYield(1, [&] {
        target = 110;
        steps = 4;
        waitFor = 2;
    });
    const Trace t = record([&] { gfx.FadeTo(h, target, steps, waitFor); });
    EXPECT_EQ(t.rates(), (std::vector{103, 107, 111}));
    EXPECT_EQ(t.yields(), (std::vector{1, 2, 0}));
    EXPECT_EQ(gfx.CurrentRate, 111);
}

TEST_F(Fades, FadeInReadsStepsOnceAndWaitForAtEachBatch)
{
    std::uint8_t steps = 50;
    std::int16_t waitFor = 2;
    atYield(1, [&] {
        steps = 1;
        waitFor = 3;
    });
    const Trace t = record([&] { gfx.FadeIn(h, steps, waitFor); });
    EXPECT_EQ(t.rates(), counting(0, 50, 0, 255));
    EXPECT_EQ(t.yields(), (std::vector{2, 3, 3, 3, 3, 3})) << "a batch keeps the count it started with";
}

struct Clickable : tk::Form {
    Clickable()
        : tk::Form({.caption = "Clickable", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 1500, 1500}})
    {
    }
    tk::Label caption{*this, {.rect = {0, 0, 600, 300}}};
};

// The yields between the steps run the events that are waiting: a timer and
// a mouse press that came in before the fade run in its first batch, at the
// rate of its first step, and the rate the press handler sets changes the
// fade's course.
TEST_F(Fades, YieldsRunTheEventsThatAreWaiting)
{
    struct Case {
        const char* name;
        std::function<void(cGfX&, HWND)> run;
        int firstRate;
        std::vector<int> rates; // with the press handler's DoTrans(190)
    };
    const Case cases[] = {
        {"FadeTo",
         [](cGfX& g, HWND w) {
             g.SetCurrentRate(100);
             g.FadeTo(w, 200, 3, 2);
         },
         103, {103, 190, 193, 196, 199, 202}},
        {"FadeIn", [](cGfX& g, HWND w) { g.FadeIn(w, 50, 2); }, 0, {0, 190, 50, 100, 150, 200, 250}},
    };
    Clickable clickable;
    clickable.widget()->show();
    QWidget* label = clickable.caption.widget();
    struct Seen {
        int rate = -1;
        std::uint64_t atYield = 0; // 1: the first yield of the fade
        short button = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t start = probe::Yields();
        std::optional<Seen> timer, press;
        clickable.caption.MouseDown = [&](short button, short, float, float) {
            press = Seen{gfx.CurrentRate, probe::Yields() - start, button};
            gfx.DoTrans(h, 190);
        };
        QObject context; // the timer goes with the case
        QTimer::singleShot(0, &context, [&] { timer = Seen{gfx.CurrentRate, probe::Yields() - start, 0}; });
        const QPointF at(5, 5);
        QCoreApplication::postEvent(label, new QMouseEvent(QEvent::MouseButtonPress, at, label->mapToGlobal(at),
                                                           Qt::RightButton, Qt::RightButton, Qt::NoModifier));

        const Trace t = record([&] { c.run(gfx, h); });

        ASSERT_TRUE(timer.has_value()) << "the timer did not run during the fade";
        EXPECT_EQ(timer->rate, c.firstRate);
        EXPECT_EQ(timer->atYield, 1u);
        ASSERT_TRUE(press.has_value()) << "the press did not reach its handler during the fade";
        EXPECT_EQ(press->rate, c.firstRate);
        EXPECT_EQ(press->atYield, 1u);
        EXPECT_EQ(press->button, 2) << "right button";
        EXPECT_EQ(t.rates(), c.rates);
        clickable.caption.MouseDown = nullptr;
    }
}

struct Unloadable : tk::Form {
    Unloadable()
        : tk::Form({.caption = "Unloadable", .borderStyle = tk::BorderStyle::None, .client = {0, 0, 1500, 1500}})
    {
    }
};

TEST_F(Fades, FadeOnAWindowUnloadedDuringAYield)
{
    struct Case {
        const char* name;
        std::function<void(cGfX&, HWND)> run;
        std::vector<int> ratesBefore; // the steps that reach the window
        int currentRateAfter;
    };
    const Case cases[] = {
        {"FadeIn", [](cGfX& g, HWND w) { g.FadeIn(w, 5, 1); }, {0}, 255},
        {"FadeOut", [](cGfX& g, HWND w) { g.FadeOut(w, 5, 1); }, {255}, 0},
        {"FadeTo",
         [](cGfX& g, HWND w) {
             g.SetCurrentRate(100);
             g.FadeTo(w, 200, 3, 1);
         },
         {103}, 202},
    };
    makeLayered(77); // a bystander that no step may touch
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND doomed = tk::the<Unloadable>().hWnd();
        atYield(1, [] { tk::Unload(tk::the<Unloadable>()); });
        const Trace t = record([&] { c.run(gfx, doomed); });
        EXPECT_EQ(t.rates(), c.ratesBefore);
        for (const Step& s : t.steps)
            EXPECT_EQ(s.window, doomed);
        EXPECT_EQ(probe::WidgetOf(doomed), nullptr);
        EXPECT_EQ(gfx.CurrentRate, c.currentRateAfter) << "the rate is recorded all the same";
        EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE), OtherBit | WS_EX_LAYERED);
        EXPECT_EQ(probe::EffectiveAlpha(h), BYTE(77));
        tk::UnloadAll();
    }
}

TEST_F(Fades, HandleNamingNoWindowOnlyRecordsTheRate)
{
    const HWND nobody = 0x7FFF0000;
    const Trace t = record([&] {
        gfx.DoTrans(nobody, 100);
        EXPECT_EQ(gfx.CurrentRate, 100);
        gfx.FadeOut(nobody, 5, 1);
        EXPECT_EQ(gfx.CurrentRate, 0);
        gfx.FadeTo(nobody, 10, 3, 1);
        EXPECT_EQ(gfx.CurrentRate, 12);
    });
    EXPECT_TRUE(t.steps.empty());
    EXPECT_EQ(t.totalYields(), 52 + 3);
    EXPECT_EQ(GetWindowLongA(nobody, GWL_EXSTYLE), 0);
    EXPECT_THROW(gfx.DoTrans(nobody, 256), OverflowError);
    EXPECT_EQ(gfx.CurrentRate, 12);
}

} // namespace
