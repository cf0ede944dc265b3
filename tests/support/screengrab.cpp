// Saves the whole X screen named by DISPLAY as a PNG, or prints the colours of some of its pixels.
//
//   screengrab FILE.png
//   screengrab --pixel X Y [--pixel X Y ...]    prints one #rrggbb line per pixel
//
// Exit code 0 on success, 1 when the screen cannot be read or the file not written, 2 on bad use.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool pixels = arguments.value(0) == QLatin1String("--pixel");
    if (arguments.isEmpty() || (pixels && arguments.size() % 3 != 0) ||
        (!pixels && arguments.size() != 1)) {
        std::fputs("usage: screengrab FILE.png | screengrab --pixel X Y [--pixel X Y ...]\n",
                   stderr);
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
    if (image.isNull())
        return 1;
    if (!pixels)
        return image.save(arguments[0], "PNG") ? 0 : 1;
    for (int i = 0; i < arguments.size(); i += 3) {
        if (arguments[i] != QLatin1String("--pixel"))
            return 2;
        const QPoint point(arguments[i + 1].toInt(), arguments[i + 2].toInt());
        const QColor colour = image.rect().contains(point) ? image.pixelColor(point) : QColor();
        std::printf("%s\n", qPrintable(colour.name()));
    }
    return 0;
}
