// The view that hosts the QML scene and publishes the program's settings API to it as
// `ui_View`. Its slots are thin: each delegates to the class that owns the logic.
#pragma once

#include <QList>
#include <QQuickWidget>

class Hid_Thread;
class QSettings;

class myQQuickView : public QQuickWidget {
    Q_OBJECT

public:
    static constexpr int profileCount = 10;

    explicit myQQuickView(QWidget *parent = nullptr);

    void setDeviceLink(Hid_Thread *hid) { hid_ = hid; }
    Hid_Thread *deviceLink() const { return hid_; }
    QSettings *configuration() const { return configuration_; }
    QSettings *profile(int index) const { return profiles_.value(index); }
    int currentProfile() const { return currentProfile_; }

    // Calls a function of the scene's root item; queued calls are delivered by the event loop.
    void callScene(const char *function, Qt::ConnectionType type,
                   const QVariantList &arguments = {});

public slots:
    void initUI(bool is541type);
    void runUI();
    QVariant getLang();
    void clearHidBusy();
    QStringList getGlobalStrings(QVariant type, QString langCode);
    QVariant updataNameList(QVariant type, QStringList nameList);
    QVariantList getNameList(QVariant type);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    Hid_Thread *hid_ = nullptr;
    QSettings *configuration_ = nullptr;
    QList<QSettings *> profiles_;
    int currentProfile_ = 0;
};
