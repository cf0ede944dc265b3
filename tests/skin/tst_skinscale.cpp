// At a desktop scale of 200 % (QT_SCALE_FACTOR=2) the real configurator draws its skin from the
// pictures rendered for twice the pixels, which Qt Quick finds as <file>@2x.png beside each
// image: on the screen the main logo is its 2x picture pixel for pixel, where the 1x picture
// enlarged blurs every edge.
#include "journey.h"

#include <QResource>
#include <QtTest>

namespace {

constexpr int scale = 2;
// The main logo in the scene's coordinates (main.qml) and its picture for the scale.
const QRect logoInScene(18, 32, 200, 60);
const QString logoPicture = QStringLiteral(":/index/modules/img/skin1/index/mainLogo@2x.png");

// The pixels where picture is opaque, and how many of them the screen shows in another colour.
struct Comparison {
    int opaque = 0;
    int differing = 0;
};

Comparison compareOpaque(const QImage &picture, const QImage &screen)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // The screen with the picture's opaque pixels in place: equal where the picture was drawn.
    QImage expected = screen.convertToFormat(QImage::Format_RGB32);
    Comparison comparison;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255) {
                expected.setPixel(x, y, argb.pixel(x, y));
                ++comparison.opaque;
            }
    comparison.differing = differingPixels(expected, screen, 8);
    return comparison;
}

// What xdotool prints with these arguments on the journey's X server; empty when it fails.
QByteArray xdotool(Journey &journey, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(journey.environment());
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The top left corner and the size of configurator's window on the X screen.
QRect windowGeometry(Journey &journey)
{
    const QByteArray windows = xdotool(journey, {"search", "--sync", "--onlyvisible", "--pid",
                                                 QString::number(journey.processId())});
    const QByteArray window = windows.trimmed().split('\n').constFirst();
    QHash<QByteArray, int> values;
    const QByteArray shell =
        xdotool(journey, {"getwindowgeometry", "--shell", QString::fromLatin1(window)});
    for (const QByteArray &line : shell.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2)
            values.insert(pair.at(0), pair.at(1).toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"),
                 values.value("HEIGHT"));
}

} // namespace

class SkinScaleTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheTwiceSizedPictures()
    {
        QVERIFY2(QResource::registerResource(QStringLiteral(KX_SKIN_2X_RCC)),
                 "the resource file of the 2x pictures is missing or damaged");
        const QImage picture(logoPicture);
        QVERIFY2(!picture.isNull(), "the 2x picture of the main logo is not served");
        QCOMPARE(picture.size(), logoInScene.size() * scale);

        Journey journey;
        QVERIFY2(journey.prepare({"--entry", "2"}), qPrintable(journey.error()));
        journey.setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        QVERIFY2(journey.launch(), qPrintable(journey.error()));
        QVERIFY2(
            Journey::waitFor([&] { return journey.output().contains("Device Connect"); }, 20000),
            journey.output().constData());

        const QRect window = windowGeometry(journey);
        QCOMPARE(window.size(), QSize(1000, 640) * scale);
        const QRect logo(window.topLeft() + logoInScene.topLeft() * scale, picture.size());

        // The logo appears once the start-up lock has passed.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("screen.png"));
        Comparison last;
        const bool drawn = Journey::waitFor(
            [&] {
                if (!journey.screenshot(path))
                    return false;
                const QImage shown = QImage(path).copy(logo);
                if (shown.size() != picture.size())
                    return false;
                last = compareOpaque(picture, shown);
                // The 1x picture enlarged differs in half of them.
                return last.differing * 100 < last.opaque;
            },
            20000);
        QVERIFY2(drawn, qPrintable(QStringLiteral("%1 of the logo's %2 opaque pixels differ from "
                                                  "its 2x picture; %3")
                                       .arg(last.differing)
                                       .arg(last.opaque)
                                       .arg(journey.error())));
    }
};

QTEST_MAIN(SkinScaleTest)
#include "tst_skinscale.moc"
