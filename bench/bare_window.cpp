// Floors for start-up, timed against the tool by bench/startup.sh:
//   bare_window            one frameless 415x306 window, centred, nothing else;
//   bare_window --content  what the tool's first screen holds, in plain Qt:
//                          a maximized black window with the 1024x768
//                          backdrop, and in front of it the 415x306 window
//                          with its background, six line edits and the
//                          captions in Tahoma, shown as the tool shows
//                          them: the backdrop first, the window once the
//                          backdrop is on the screen.
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace {
// Shows a window once another one is exposed.
class ShowOnExpose final : public QObject {
public:
    ShowOnExpose(QWindow* exposed, QWidget* shown) : shown_(shown) { exposed->installEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && static_cast<QWindow*>(object)->isExposed() && !shown_->isVisible())
            shown_->show();
        return false;
    }

private:
    QWidget* shown_;
};
} // namespace

int main(int argc, char** argv)
{
    const bool content = argc > 1 && std::strcmp(argv[1], "--content") == 0;
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(415, 306);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - 415) / 2, area.y() + (area.height() - 306) / 2);
    }
    QWidget backdrop(nullptr, Qt::Window | Qt::FramelessWindowHint);
    if (content) {
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        const QString assets = QStringLiteral(TARNOK_ASSETS_DIR);
        auto* background = new QLabel(&window);
        background->setPixmap(QPixmap(assets + QStringLiteral("/background.bmp")));
        background->setGeometry(0, 0, 415, 306);
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        for (int i = 0; i < 6; ++i) {
            auto* caption = new QLabel(QStringLiteral("Caption %1").arg(i), &window);
            caption->setFont(tahoma);
            caption->setGeometry(24 + (i / 3) * 168, 48 + (i % 3) * 64, 80, 17);
            auto* edit = new QLineEdit(QStringLiteral("value %1").arg(i), &window);
            edit->setFont(tahoma);
            edit->setGeometry(24 + (i / 3) * 168, 72 + (i % 3) * 64, 97, 19);
        }
        backdrop.setWindowTitle(QStringLiteral("bare backdrop"));
        QPalette black = backdrop.palette();
        black.setColor(QPalette::Window, Qt::black);
        backdrop.setPalette(black);
        backdrop.setAutoFillBackground(true);
        auto* picture = new QLabel(&backdrop);
        picture->setPixmap(QPixmap(assets + QStringLiteral("/backdrop.bmp")));
        picture->setGeometry(32, 32, 1024, 768);
        backdrop.showMaximized();
        new ShowOnExpose(backdrop.windowHandle(), &window);
    } else {
        window.show();
    }
    return app.exec();
}
