// The scene's renderer: the software one, unless Qt's own variables name another.
#include "scenebackend.h"

#include <QQuickWindow>
#include <QtTest>

// Checks that scenebackend::choose leaves Qt Quick on the software scene graph only when neither
// QT_QUICK_BACKEND nor QSG_RHI_BACKEND is set, and picks something other than software when either
// one is.
class SceneBackendTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("software");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << true;
        QTest::newRow("QT_QUICK_BACKEND=rhi")
            << QByteArray("QT_QUICK_BACKEND") << QByteArray("rhi") << false;
        QTest::newRow("QSG_RHI_BACKEND=opengl")
            << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << false;
    }

    void choice()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, software);
        // Both variables are cleared and the backend reset to empty before each row, so neither
        // the runner's environment nor the previous row's choice decides the result.
        qunsetenv("QT_QUICK_BACKEND");
        qunsetenv("QSG_RHI_BACKEND");
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        QQuickWindow::setSceneGraphBackend(QString());
        scenebackend::choose();
        QCOMPARE(QQuickWindow::sceneGraphBackend() == QLatin1String("software"), software);
    }
};

QTEST_GUILESS_MAIN(SceneBackendTest)
#include "tst_scenebackend.moc"
