// Helpers that the QML tests reach as the context property `harness`.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQuickItem;

class Harness : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Where the stand-ins' slots differ from the real classes' public slots (name, parameter
    // types and names, return type, order); empty when they agree.
    Q_INVOKABLE QStringList bridgeDifferences() const;

    // Creates the document at url as a visual child of parentItem, in the QML context of the
    // document that declares parentItem, as if that document placed it: the new object reaches
    // that document's ids (mainIten, panelRight, ...) as it does in the running scene. Returns
    // null and warns when the document does not load.
    Q_INVOKABLE QObject *create(const QUrl &url, QQuickItem *parentItem,
                                const QVariantMap &properties = {}) const;

    // The texts of one type of a shipped language file (lang_025044 and so on), as the view
    // gives them to the scene.
    Q_INVOKABLE QStringList languageTexts(int type, const QString &langCode) const;
};
