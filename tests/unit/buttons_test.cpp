// The picture buttons: the frames they show while pressed and once released,
// the frame store they take them from, and when their actions run.
#include "editor/AdminPassSetting.h"
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form2.h"
#include "editor/Form3.h"
#include "editor/PictureButton.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "editor_fixture.h"

namespace {

// Counts the times a widget is shown.
class ShowCount final : public QObject {
public:
    explicit ShowCount(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == widget_ && event->type() == QEvent::Show)
            ++shown;
        return false;
    }

private:
    QPointer<QWidget> widget_;
};

// Lets windows unloaded from their own handlers go.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

const tk::PictureData* Pressed(buttons::Size size)
{
    Form2& f = tk::the<Form2>();
    return (size == buttons::Size::Small ? f.Image1 : f.Image4).picture().get();
}

const tk::PictureData* Released(buttons::Size size)
{
    Form2& f = tk::the<Form2>();
    return (size == buttons::Size::Small ? f.Image2 : f.Image3).picture().get();
}

// What a button's release does.
enum class Action { EndsTheTool, OpensAbout, OpensScript, ClosesAbout, ClosesScript };

struct Button {
    const char* name;
    tk::Image& (*image)();
    tk::Label& (*caption)();
    buttons::Size size;
    const char* captionText;
    Action action;
};

const Button Buttons[] = {
    {"Form1 Close", []() -> tk::Image& { return tk::the<Form1>().Image1; },
     []() -> tk::Label& { return tk::the<Form1>().Label3; }, buttons::Size::Small, "Close", Action::EndsTheTool},
    {"Form1 About", []() -> tk::Image& { return tk::the<Form1>().Image2; },
     []() -> tk::Label& { return tk::the<Form1>().Label4; }, buttons::Size::Small, "About", Action::OpensAbout},
    {"Form1 Erstellen", []() -> tk::Image& { return tk::the<Form1>().Image8; },
     []() -> tk::Label& { return tk::the<Form1>().Label10; }, buttons::Size::Wide, "Erstellen", Action::OpensScript},
    {"Form3 Close", []() -> tk::Image& { return tk::the<Form3>().Image1; },
     []() -> tk::Label& { return tk::the<Form3>().Label4; }, buttons::Size::Small, "Close", Action::ClosesAbout},
    {"Form10 Close", []() -> tk::Image& { return tk::the<Form10>().Image1; },
     []() -> tk::Label& { return tk::the<Form10>().Label3; }, buttons::Size::Small, "Close", Action::ClosesScript},
};

const Qt::MouseButton MouseButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
const Qt::KeyboardModifiers ShiftStates[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                             Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};

// Set when a press, or a button that should leave the tool running, ended
// the process: the tests that press the buttons in this process could end
// the run as if it had passed, so they stand down.
bool endsTheToolEarly = false;

class PictureButtons : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The Erstellen button reads the admin password store.
        fixture::SetUpWindows();
    }
    void SetUp() override
    {
        if (endsTheToolEarly)
            GTEST_SKIP() << "a press or a button that should leave the tool running ended it";
        ASSERT_TRUE(fixture::StoreIsPrivate());
    }
    void TearDown() override { tk::UnloadAll(); }

};

TEST_F(PictureButtons, TheFrameStoreLoadsHiddenAtTheFirstPressAndStays)
{
    for (const Button& b : Buttons)
        b.image(); // every window with a button is loaded, none pressed yet
    EXPECT_FALSE(tk::IsLoaded<Form2>()) << "loading the windows needs no frame";

    tk::Label& about = tk::the<Form1>().Label4;
    QTest::mousePress(about.widget(), Qt::LeftButton);
    ASSERT_TRUE(tk::IsLoaded<Form2>()) << "the first press loads the frame store";
    Form2& frames = tk::the<Form2>();
    ShowCount shows(frames.widget());
    EXPECT_EQ(frames.Caption(), QStringLiteral("FRAMES"));
    EXPECT_FALSE(frames.Visible());

    // A whole round of every button but the one that ends the tool.
    fixture::WhileUp<Form3> aboutWindow;
    fixture::WhileUp<Form10> scriptWindow;
    QTest::mouseRelease(about.widget(), Qt::LeftButton);
    for (const Button& b : Buttons) {
        if (b.action == Action::EndsTheTool)
            continue;
        QTest::mouseClick(b.caption().widget(), Qt::LeftButton);
        Settle();
        ASSERT_TRUE(tk::IsLoaded<Form2>()) << b.name;
        EXPECT_EQ(&tk::the<Form2>(), &frames) << b.name << ": later presses find the store loaded";
    }
    EXPECT_EQ(aboutWindow.shown, 2) << "the release that began the round, and the round's About";
    EXPECT_EQ(scriptWindow.shown, 1);
    EXPECT_EQ(shows.shown, 0) << "the frame store is never shown";
    EXPECT_FALSE(frames.Visible());
}

TEST_F(PictureButtons, DesignPicturesAreTheReleasedFrames)
{
    for (const Button& b : Buttons) {
        const tk::Image& image = b.image();
        ASSERT_TRUE(image.picture()) << b.name;
        const QImage released = tk::the<Form2>().Image2.picture()->image();
        const QImage& expected = b.size == buttons::Size::Small ? released : tk::the<Form2>().Image3.picture()->image();
        EXPECT_EQ(image.picture()->image(), expected) << b.name;
        EXPECT_EQ(b.caption().Caption(), QString::fromLatin1(b.captionText)) << b.name;
    }
    // The frames differ, or comparing them would prove nothing.
    EXPECT_NE(Pressed(buttons::Size::Small)->image(), Released(buttons::Size::Small)->image());
    EXPECT_NE(Pressed(buttons::Size::Wide)->image(), Released(buttons::Size::Wide)->image());
}

// Every mouse button and shift state, on the image and on its caption: the
// press shows the store's pressed frame in the image and leaves the caption
// as it is; the release shows the store's released frame and runs the action.
TEST_F(PictureButtons, EveryMouseButtonAndShiftStateActsAlike)
{
    fixture::WhileUp<Form3> aboutWindow;
    fixture::WhileUp<Form10> scriptWindow;
    for (const Button& b : Buttons)
        for (bool onCaption : {false, true})
            for (Qt::MouseButton mouse : MouseButtons)
                for (Qt::KeyboardModifiers shift : ShiftStates) {
                    Settle();
                    const std::string where = std::string(b.name) + (onCaption ? " caption" : " image") +
                                              ", button " + std::to_string(int(mouse)) + ", shift " +
                                              std::to_string(int(shift));
                    SCOPED_TRACE(where);
                    tk::Image& image = b.image();
                    tk::Label& caption = b.caption();
                    QWidget* target = onCaption ? caption.widget() : image.widget();

                    QTest::mousePress(target, mouse, shift);
                    EXPECT_EQ(image.picture().get(), Pressed(b.size));
                    EXPECT_EQ(caption.Caption(), QString::fromLatin1(b.captionText));
                    if (b.action == Action::EndsTheTool) {
                        // Its release is tested in a child process; end the
                        // press where no handler is.
                        QTest::mouseRelease(tk::the<Form1>().picback.widget(), mouse, shift);
                        continue;
                    }

                    const int abouts = aboutWindow.shown;
                    const int scripts = scriptWindow.shown;
                    QTest::mouseRelease(target, mouse, shift);
                    EXPECT_EQ(image.picture().get(), Released(b.size)); // unloaded windows go later
                    EXPECT_EQ(caption.Caption(), QString::fromLatin1(b.captionText));
                    EXPECT_EQ(aboutWindow.shown - abouts, b.action == Action::OpensAbout ? 1 : 0);
                    EXPECT_EQ(scriptWindow.shown - scripts, b.action == Action::OpensScript ? 1 : 0);
                    if (b.action == Action::ClosesAbout) {
                        EXPECT_FALSE(tk::IsLoaded<Form3>());
                    }
                    if (b.action == Action::ClosesScript) {
                        EXPECT_FALSE(tk::IsLoaded<Form10>());
                    }
                }
}

// The release comes to the control that took the press, wherever the
// pointer is by then: the action runs once, not once per control.
TEST_F(PictureButtons, ReleaseAwayFromThePressedControlRunsTheActionOnce)
{
    Form1& f = tk::the<Form1>();
    f.Show();
    QWindow* window = f.widget()->windowHandle();
    ASSERT_NE(window, nullptr);
    auto at = [&](const tk::Control& c, QPoint local) { return c.widget()->mapTo(f.widget(), local); };

    fixture::WhileUp<Form3> aboutWindow;
    fixture::WhileUp<Form10> scriptWindow;
    struct Case {
        const char* name;
        tk::Image* image;
        tk::Label* caption;
        buttons::Size size;
        Action action;
    };
    const Case cases[] = {
        {"About", &f.Image2, &f.Label4, buttons::Size::Small, Action::OpensAbout},
        {"Erstellen", &f.Image8, &f.Label10, buttons::Size::Wide, Action::OpensScript},
    };
    for (const Case& c : cases) {
        const QPoint onImage = at(*c.image, {2, 2});
        const QPoint onCaption = at(*c.caption, c.caption->widget()->rect().center());
        const QPoint elsewhere = at(f.Text1, {3, 3});
        ASSERT_EQ(f.widget()->childAt(onImage), c.image->widget()) << c.name;
        ASSERT_EQ(f.widget()->childAt(onCaption), c.caption->widget()) << c.name;
        const std::pair<QPoint, QPoint> strokes[] = {
            {onImage, onCaption}, {onCaption, onImage}, {onImage, elsewhere}, {onCaption, elsewhere}};
        for (const auto& [pressAt, releaseAt] : strokes) {
            SCOPED_TRACE(std::string(c.name) + " pressed at " + std::to_string(pressAt.x()) + "," +
                         std::to_string(pressAt.y()) + ", released at " + std::to_string(releaseAt.x()) + "," +
                         std::to_string(releaseAt.y()));
            const int abouts = aboutWindow.shown;
            const int scripts = scriptWindow.shown;
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pressAt);
            EXPECT_EQ(c.image->picture().get(), Pressed(c.size));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, releaseAt);
            EXPECT_EQ(c.image->picture().get(), Released(c.size));
            EXPECT_EQ(aboutWindow.shown - abouts, c.action == Action::OpensAbout ? 1 : 0);
            EXPECT_EQ(scriptWindow.shown - scripts, c.action == Action::OpensScript ? 1 : 0);
            Settle();
        }
    }
}

// The released frame is set before the action runs: a modal action shows
// its button released all the while its window is up.
TEST_F(PictureButtons, ModalActionsShowTheirButtonReleasedWhileUp)
{
    Form1& f = tk::the<Form1>();
    int checked = 0;
    fixture::WhileUp<Form3> aboutWindow([&](Form3&) {
        EXPECT_EQ(f.Image2.picture().get(), Released(buttons::Size::Small));
        ++checked;
    });
    fixture::WhileUp<Form10> scriptWindow([&](Form10&) {
        EXPECT_EQ(f.Image8.picture().get(), Released(buttons::Size::Wide));
        ++checked;
    });
    for (tk::Control* c : std::initializer_list<tk::Control*>{&f.Image2, &f.Label4, &f.Image8, &f.Label10}) {
        QTest::mousePress(c->widget(), Qt::LeftButton);
        QTest::mouseRelease(c->widget(), Qt::LeftButton);
        Settle();
    }
    EXPECT_EQ(checked, 4);
}

// A window closed with its Close button pressed comes back with the design
// picture, the released frame, in its Close image.
template <class T> void ReopenedWindowShowsItsCloseReleased(tk::Control& opener)
{
    const QImage released = Released(buttons::Size::Small)->image();
    int opened = 0;
    fixture::WhileUp<T> window([&](T& w) {
        ++opened;
        if (opened == 1) {
            QTest::mousePress(fixture::CloseCaption(w).widget(), Qt::RightButton);
            EXPECT_EQ(w.Image1.picture().get(), Pressed(buttons::Size::Small));
            QTest::mouseRelease(fixture::CloseCaption(w).widget(), Qt::RightButton);
            EXPECT_FALSE(tk::IsLoaded<T>());
        } else {
            EXPECT_NE(w.Image1.picture().get(), Pressed(buttons::Size::Small));
            EXPECT_EQ(w.Image1.picture()->image(), released);
        }
    });
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(opener.widget(), Qt::LeftButton);
        Settle();
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(PictureButtons, ReopenedAboutWindowShowsItsCloseReleased)
{
    tk::the<Form2>(); // the store is up already: the reopened window must not take its pressed frame
    ReopenedWindowShowsItsCloseReleased<Form3>(tk::the<Form1>().Label4);
}

TEST_F(PictureButtons, ReopenedScriptWindowShowsItsCloseReleased)
{
    tk::the<Form2>();
    ReopenedWindowShowsItsCloseReleased<Form10>(tk::the<Form1>().Label10);
}

// The main window's Close ends the process with exit code 0 on its release,
// not on its press, from the image or the caption, with any mouse button
// and shift state.
class PictureButtonsDeathTest : public PictureButtons {
protected:
    void SetUp() override { ASSERT_TRUE(fixture::StoreIsPrivate()); } // in a child process: runs whatever ended early
};

TEST_F(PictureButtonsDeathTest, MainWindowCloseEndsTheTool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        bool onCaption;
        Qt::MouseButton mouse;
        Qt::KeyboardModifiers shift;
    };
    const Case cases[] = {
        {false, Qt::LeftButton, Qt::NoModifier},
        {true, Qt::LeftButton, Qt::NoModifier},
        {true, Qt::RightButton, Qt::ShiftModifier},
        {false, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onCaption ? "caption" : "image") + ", button " + std::to_string(int(c.mouse)));
        EXPECT_EXIT(
            {
                Form1& f = tk::the<Form1>();
                QWidget* target = c.onCaption ? f.Label3.widget() : f.Image1.widget();
                QTest::mousePress(target, c.mouse, c.shift);
                std::fputs("pressed, not ended\n", stderr);
                std::fflush(stderr);
                QTest::mouseRelease(target, c.mouse, c.shift);
            },
            ::testing::ExitedWithCode(0), "pressed, not ended");
    }
    endsTheToolEarly = endsTheToolEarly || HasFailure();
}

// No other button ends the tool: the process lives on after each action,
// in a child process that then reports it lived on.
TEST_F(PictureButtonsDeathTest, NoOtherButtonEndsTheTool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int Survived = 42;
    for (const Button& b : Buttons) {
        if (b.action == Action::EndsTheTool)
            continue;
        SCOPED_TRACE(b.name);
        EXPECT_EXIT(
            {
                fixture::WhileUp<Form3> aboutWindow;
                fixture::WhileUp<Form10> scriptWindow;
                QTest::mouseClick(b.caption().widget(), Qt::LeftButton);
                QTest::mouseClick(b.image().widget(), Qt::RightButton);
                Settle();
                std::fflush(nullptr);
                ::_exit(Survived);
            },
            ::testing::ExitedWithCode(Survived), "");
    }
    endsTheToolEarly = endsTheToolEarly || HasFailure();
}

} // namespace
