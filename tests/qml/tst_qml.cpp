// The QML tests: the real scene documents with recording stand-ins for ui_View and ui_Ctl, and
// the real protocol.
#include "harness.h"
#include "sceneprotocol.h"
#include "standins.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    // Every test file gets its own engine and so its own stand-ins.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("ui_View"), new RecordingView(engine));
        context->setContextProperty(QStringLiteral("ui_Ctl"), new RecordingControl(engine));
        context->setContextProperty(QStringLiteral("harness"), new Harness(engine));
        context->setContextProperty(QStringLiteral("protocol"), new SceneProtocol(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml, Setup)

#include "tst_qml.moc"
