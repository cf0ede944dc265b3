// Renders the skin's SVG sources to PNG files at the size each SVG declares or a multiple of it.
//
// Usage: svgtopng <list file>
// Every non-empty line of the list file is "<svg file>\t<png file>", optionally followed by
// "\t<size>" for a square image scaled to size x size pixels (the icons) or by "\t<n>x" for the
// declared size times n (the skin's pictures for high-density screens). All files are rendered in
// one run. An image is drawn at the pixel size of its root element's width and height, which must
// match its viewBox; any SVG that does not parse, lacks that size, or makes the SVG renderer
// complain fails the whole run, so a broken image stops the build instead of shipping blank or at
// a guessed size.
// Needs no display: the rendering goes to a QImage.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

int svgComplaints = 0;
QtMessageHandler previousHandler = nullptr;

void countSvgComplaints(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QByteArray(context.category).startsWith("qt.svg"))
        ++svgComplaints;
    if (previousHandler)
        previousHandler(type, context, text);
}

// The pixel size of the root element: integral width and height (plain or "px") and a viewBox
// "0 0 width height". An invalid size when any of them is missing or they disagree.
QSize declaredSize(const QString &svgPath)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        return {};
    const QXmlStreamAttributes attributes = xml.attributes();
    auto pixels = [&](QLatin1String name) {
        QString value = attributes.value(name).toString().trimmed();
        if (value.endsWith(QLatin1String("px")))
            value.chop(2);
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok && number > 0 ? number : -1;
    };
    const QSize size(pixels(QLatin1String("width")), pixels(QLatin1String("height")));
    const QStringList box = attributes.value(QLatin1String("viewBox"))
                                .toString()
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList expected{QStringLiteral("0"), QStringLiteral("0"),
                               QString::number(size.width()), QString::number(size.height())};
    if (!size.isValid() || box != expected)
        return {};
    return size;
}

// The size to draw at, from the declared one and the optional third column of a list line;
// invalid when the column is malformed.
QSize targetSize(QSize declared, const QString &column)
{
    if (column.isEmpty())
        return declared;
    const bool times = column.endsWith(QLatin1Char('x'));
    bool ok = false;
    const int number = (times ? column.chopped(1) : column).toInt(&ok);
    if (!ok || number <= 0)
        return {};
    return times ? declared * number : QSize(number, number);
}

bool renderOne(const QString &svgPath, const QString &pngPath, const QString &sizeColumn,
               QString *error)
{
    const int complaintsBefore = svgComplaints;
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        *error = QStringLiteral("cannot parse");
        return false;
    }
    const QSize declared = declaredSize(svgPath);
    if (!declared.isValid()) {
        *error = QStringLiteral("needs integral width and height and the matching viewBox");
        return false;
    }
    const QSize size = targetSize(declared, sizeColumn);
    if (!size.isValid()) {
        *error = QStringLiteral("malformed size column: ") + sizeColumn;
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (svgComplaints != complaintsBefore) {
        *error = QStringLiteral("uses features the renderer does not support");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(pngPath).absolutePath()) || !image.save(pngPath, "PNG")) {
        *error = QStringLiteral("cannot write ") + pngPath;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: svgtopng <list file>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "svgtopng: cannot read %s\n", argv[1]);
        return 2;
    }
    previousHandler = qInstallMessageHandler(countSvgComplaints);

    int failures = 0;
    int rendered = 0;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        QString error;
        if (parts.size() != 2 && parts.size() != 3) {
            error = QStringLiteral("malformed list line");
        } else if (renderOne(parts.at(0), parts.at(1), parts.value(2), &error)) {
            ++rendered;
            continue;
        }
        std::fprintf(stderr, "svgtopng: %s: %s\n", qPrintable(parts.value(0, line)),
                     qPrintable(error));
        ++failures;
    }
    if (failures > 0)
        return 1;
    if (rendered == 0) {
        std::fprintf(stderr, "svgtopng: nothing to render\n");
        return 1;
    }
    return 0;
}
