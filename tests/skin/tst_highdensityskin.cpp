// The skin's 2x pictures come from the shipped resource file only where a screen's device pixel
// ratio is above 1: at 1 nothing is registered, and a file that is missing or no resource file
// leaves its debug line and the 1x pictures in place. The test runs at QT_SCALE_FACTOR=2, so its
// screen asks for the 2x pictures as a dense one does.
#include "highdensityskin.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString shippedFile = QStringLiteral(KX_SKIN_2X_RCC);
const QString backgroundTwin = QStringLiteral(":/modules/img/background@2x.png");

} // namespace

class HighDensitySkinTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QResource::unregisterResource(shippedFile); }

    void registersOnlyWhatIsNeededAndUsable_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the file offered; empty: the shipped one
        QTest::addColumn<bool>("present");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("registered");
        QTest::newRow("shipped, ratio 1") << QByteArray() << true << qreal(1) << false;
        QTest::newRow("shipped, ratio 1.5") << QByteArray() << true << qreal(1.5) << true;
        QTest::newRow("shipped, ratio 2") << QByteArray() << true << qreal(2) << true;
        QTest::newRow("missing, ratio 2") << QByteArray() << false << qreal(2) << false;
        QTest::newRow("not a resource file")
            << QByteArray("<RCC><qresource/></RCC>\n") << true << qreal(2) << false;
        QTest::newRow("header only") << QByteArray("qres") << true << qreal(2) << false;
    }

    void registersOnlyWhatIsNeededAndUsable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(qreal, ratio);
        QFETCH(bool, registered);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString file = shippedFile;
        if (!present) {
            file = dir.filePath(QStringLiteral("absent@2x.rcc"));
        } else if (!content.isEmpty()) {
            file = dir.filePath(QStringLiteral("damaged@2x.rcc"));
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(content);
        }
        QVERIFY2(QFile::exists(shippedFile), "the build did not make the resource file");
        if (ratio > 1 && !registered)
            QTest::ignoreMessage(
                QtDebugMsg, QRegularExpression(QStringLiteral("^skin: cannot register .* from ") +
                                               QRegularExpression::escape(file)));

        HighDensitySkin skin(file);
        QCOMPARE(skin.offer(ratio), registered);
        // Refused once, the file is not read again (nor its line repeated); registered, it stays.
        QCOMPARE(skin.offer(ratio), registered);
        const QImage twin(backgroundTwin);
        QCOMPARE(!twin.isNull(), registered);
        if (registered)
            QCOMPARE(twin.size(),
                     QImage(QStringLiteral(":/modules/img/background.png")).size() * 2);
    }

    void followsTheScreens()
    {
        QVERIFY(QGuiApplication::primaryScreen()->devicePixelRatio() > 1);
        HighDensitySkin skin(shippedFile);
        skin.follow(*qGuiApp);
        QVERIFY2(!QImage(backgroundTwin).isNull(), "not registered for the dense screen");
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    HighDensitySkinTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensityskin.moc"
