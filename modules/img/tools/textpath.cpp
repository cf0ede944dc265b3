// Authoring helper for the skin drawings: prints the outline of a text as SVG path data, so the
// SVG sources carry no <text> elements and render the same on every machine, fonts or not.
//
// Usage: textpath <font family> <pixel size> <bold 0|1> <text>
// Prints one line: "<advance width> <path data>", the path with its baseline at y 0 and its
// left edge at x 0.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: textpath <family> <pixel size> <bold 0|1> <text>\n");
        return 2;
    }
    QFont font(QString::fromUtf8(argv[1]));
    font.setPixelSize(QString::fromLatin1(argv[2]).toInt());
    font.setBold(QString::fromLatin1(argv[3]) == QLatin1String("1"));
    const QString text = QString::fromUtf8(argv[4]);

    QPainterPath path;
    path.addText(0, 0, font, text);
    QString data;
    QTextStream out(&data);
    out.setRealNumberPrecision(4);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out << "M" << e.x << " " << e.y;
        } else if (e.isLineTo()) {
            out << "L" << e.x << " " << e.y;
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c1 = path.elementAt(i + 1);
            const QPainterPath::Element c2 = path.elementAt(i + 2);
            out << "C" << e.x << " " << e.y << " " << c1.x << " " << c1.y << " " << c2.x << " "
                << c2.y;
            i += 2;
        }
    }
    out.flush();
    std::printf("%g %s\n", QFontMetricsF(font).horizontalAdvance(text), qPrintable(data));
    return 0;
}
