// The scene looks the same whichever renderer draws it: the real configurator, once with Qt
// Quick's software renderer (its own choice) and once with OpenGL (QT_QUICK_BACKEND=rhi, on
// Mesa's software rasteriser here), shows the same window.
#include "journey.h"

#include <QtTest>

class RendererJourney : public QObject {
    Q_OBJECT

private:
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
        return journey.windowPicture();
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
        const int pixels = software.width() * software.height();
        QVERIFY2(differing < pixels / 100,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
    }
};

QTEST_MAIN(RendererJourney)
#include "tst_rendererjourney.moc"
