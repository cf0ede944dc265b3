// The scene looks the same whichever renderer draws it: the real configurator, once with Qt
// Quick's software renderer (its own choice) and once with OpenGL (QT_QUICK_BACKEND=rhi, on
// Mesa's software rasteriser here), shows the same window.
#include "journey.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRect windowArea(0, 0, 1000, 640);

// Pixels of two pictures whose colours differ by more than tolerance in some channel.
int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > tolerance ||
                     std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return count;
}

} // namespace

class RendererJourney : public QObject {
    Q_OBJECT

private:
    QTemporaryDir pictures_;

    // The window as configurator draws it with that value of QT_QUICK_BACKEND (none: unset).
    QImage window(const QString &backend)
    {
        Journey journey;
        if (!journey.prepare({"--entry", "2"}))
            return {};
        if (!backend.isEmpty())
            journey.setEnvironment(QStringLiteral("QT_QUICK_BACKEND"), backend);
        journey.setEnvironment(QStringLiteral("QSG_INFO"), QStringLiteral("1"));
        if (!journey.start())
            return {};
        // The renderer is the one asked for.
        const bool openGl = journey.output().contains("Using QRhi with backend OpenGL");
        if (openGl != !backend.isEmpty())
            return {};
        const QString path = pictures_.filePath(backend.isEmpty() ? "software.png" : "rhi.png");
        if (!journey.screenshot(path))
            return {};
        return QImage(path).copy(windowArea).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void bothRenderersDrawTheSameWindow()
    {
        const QImage software = window(QString());
        QVERIFY(!software.isNull());
        const QImage openGl = window(QStringLiteral("rhi"));
        QVERIFY(!openGl.isNull());
        // Only the edges of glyphs and of images that stand between two pixels may differ: each
        // renderer blends those its own way (0.46 % of the window when measured). A missing or
        // misplaced image, or text drawn another way, differs over far more.
        const int differing = differingPixels(software, openGl, 16);
        const int pixels = windowArea.width() * windowArea.height();
        QVERIFY2(differing < pixels / 100,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
    }
};

QTEST_MAIN(RendererJourney)
#include "tst_rendererjourney.moc"
