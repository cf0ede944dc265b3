#include "harness.h"

#include "languagefile.h"
#include "myqquickview.h"
#include "standins.h"
#include "ui_controler.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

QStringList publicSlots(const QMetaObject &type, const QStringList &skip = {})
{
    QStringList found;
    for (int i = type.methodOffset(); i < type.methodCount(); ++i) {
        const QMetaMethod method = type.method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public)
            continue;
        if (skip.contains(QString::fromLatin1(method.name())))
            continue;
        QStringList names;
        for (const QByteArray &name : method.parameterNames())
            names.append(QString::fromLatin1(name));
        // An example entry is "bool loadProfile(int) [profile]". This means a change in return
        // type, parameter types, parameter names or order each shows up as a difference.
        found.append(QStringLiteral("%1 %2 [%3]")
                         .arg(QString::fromLatin1(method.typeName()),
                              QString::fromLatin1(method.methodSignature()),
                              names.join(QLatin1Char(','))));
    }
    return found;
}

void compareSlots(const QString &what, const QStringList &real, const QStringList &standIn,
                  QStringList &differences)
{
    const qsizetype count = std::max(real.size(), standIn.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The shorter list is padded with "(none)", so an extra or missing slot at the end is
        // reported with its index instead of being dropped.
        const QString expected = real.value(i, QStringLiteral("(none)"));
        const QString actual = standIn.value(i, QStringLiteral("(none)"));
        if (expected != actual)
            differences.append(QStringLiteral("%1 slot %2: real %3, stand-in %4")
                                   .arg(what)
                                   .arg(i)
                                   .arg(expected, actual));
    }
}

} // namespace

QStringList Harness::bridgeDifferences() const
{
    QStringList differences;
    compareSlots(QStringLiteral("ui_View"), publicSlots(myQQuickView::staticMetaObject),
                 publicSlots(RecordingView::staticMetaObject, {QStringLiteral("setEnabled")}),
                 differences);
    compareSlots(QStringLiteral("ui_Ctl"), publicSlots(Ui_Controler::staticMetaObject),
                 publicSlots(RecordingControl::staticMetaObject), differences);
    return differences;
}

QObject *Harness::create(const QUrl &url, QQuickItem *parentItem,
                         const QVariantMap &properties) const
{
    QQmlContext *context = parentItem ? qmlContext(parentItem) : nullptr;
    if (!context) {
        qWarning("create: %s needs an item of a loaded document", qPrintable(url.toString()));
        return nullptr;
    }
    QQmlComponent component(context->engine(), url);
    QObject *object = component.createWithInitialProperties(properties, context);
    if (!object) {
        qWarning("create: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    // QObject ownership and the visual parent are set separately. The object is deleted with
    // parentItem, and it is drawn as its child.
    object->setParent(parentItem);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(parentItem);
    // C++ ownership keeps the QML garbage collector from deleting the returned object once the
    // script drops its reference, which would leave parentItem pointing at a freed child.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

QStringList Harness::languageTexts(int type, const QString &langCode) const
{
    return LanguageFile(langCode, QStringLiteral(KX_LANGUAGE_DIR))
        .texts(static_cast<unsigned>(type));
}
