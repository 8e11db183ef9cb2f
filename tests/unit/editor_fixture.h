#pragma once
// What the window tests share: a private settings store, and a helper that
// answers the modal windows that come up while a test runs.
#include "editor/AdminPassSetting.h"
#include "editor/Form1.h"
#include "editor/Form10.h"
#include "editor/Form3.h"
#include "platform/forms.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace fixture {

// The settings directory the tests point QSettings' user scope at, so that
// the admin password store is never the user's own: a temporary directory
// of the process that runs the tests, handed down to the child processes of
// its death tests (they end without cleaning up after themselves).
inline QString TestSettingsDir()
{
    static const char* const Variable = "TARNOK_TEST_SETTINGS_DIR";
    static std::unique_ptr<QTemporaryDir> own;
    QString dir = qEnvironmentVariable(Variable);
    if (dir.isEmpty()) {
        own = std::make_unique<QTemporaryDir>();
        if (!own->isValid())
            return {};
        dir = own->path();
        qputenv(Variable, QFile::encodeName(dir));
    }
    return dir;
}

// Fonts as the tool has them, and the admin password store kept private.
// Call from SetUpTestSuite.
inline void SetUpWindows()
{
    tk::InstallFonts();
    const QString dir = TestSettingsDir();
    ASSERT_FALSE(dir.isEmpty());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
}

inline bool StoreIsPrivate()
{
    return config::AdminPassStorePath().startsWith(TestSettingsDir() + QLatin1Char('/'));
}

inline tk::Label& CloseCaption(Form3& f) { return f.Label4; }
inline tk::Label& CloseCaption(Form10& f) { return f.Label3; }

// Answers every modal window of type T that comes up while it lives: counts
// it, runs `inside` in the window's modal loop, then closes the window with
// a click on its Close caption unless `inside` has closed it already.
template <class T> class WhileUp final : public QObject {
public:
    explicit WhileUp(std::function<void(T&)> inside = {}) : inside_(std::move(inside))
    {
        qApp->installEventFilter(this);
    }
    ~WhileUp() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && tk::IsLoaded<T>() && object == tk::the<T>().widget()) {
            ++shown;
            QTimer::singleShot(0, this, [this] {
                if (!tk::IsLoaded<T>())
                    return;
                T& window = tk::the<T>();
                if (inside_)
                    inside_(window);
                if (tk::IsLoaded<T>() && &tk::the<T>() == &window) {
                    QTest::mouseClick(CloseCaption(window).widget(), Qt::LeftButton);
                    if (tk::IsLoaded<T>() && &tk::the<T>() == &window) {
                        ADD_FAILURE() << "a click on Close left the window loaded";
                        tk::Unload(window);
                    }
                }
            });
        }
        return false;
    }

private:
    std::function<void(T&)> inside_;
};

// Presses and releases a button's caption, as the mouse would.
inline void Click(tk::Label& caption)
{
    caption.MouseDown(1, 0, 0, 0);
    caption.MouseUp(1, 0, 0, 0);
}

// Builds with the main window's fields as they are and returns what a
// select-all and copy in the Script window puts on the clipboard; the
// Script window is closed again.
inline QString BuildAndCopy(Form1& main)
{
    QString copied;
    QTimer::singleShot(0, [&] {
        Form10& script = tk::the<Form10>();
        auto* edit = static_cast<QPlainTextEdit*>(script.Text1.widget());
        edit->selectAll();
        edit->copy();
        copied = QGuiApplication::clipboard()->text();
        Click(script.Label3);
    });
    Click(main.Label10);
    return copied;
}

} // namespace fixture
