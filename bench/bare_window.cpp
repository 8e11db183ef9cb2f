// The floor for start-up: a Qt program that shows one frameless 415x306
// window, centred, and does nothing else. bench/startup.sh times the tool
// against it.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(415, 306);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - 415) / 2, area.y() + (area.height() - 306) / 2);
    }
    window.show();
    return app.exec();
}
