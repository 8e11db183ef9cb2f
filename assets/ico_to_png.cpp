// ico-to-png IN.ico OUT.png: writes the first image of a Windows icon as a
// PNG with the same pixels, transparency included. The build uses it to make
// the installed menu icon from the window icon compiled into the tool.
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ico-to-png IN.ico OUT.png\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "ico-to-png: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "ico-to-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
