// The skin's pictures for a device pixel ratio above 1 (<file>@2x.png beside each image) ship
// beside the program as a binary resource file, registered only once a screen needs them. At a
// ratio of 1 Qt Quick's Image never looks for them, and a registered tree would still be read by
// every resource lookup: left unregistered, none of their pages is mapped.
#pragma once

#include <QObject>
#include <QString>

class QGuiApplication;
class QScreen;

class HighDensitySkin : public QObject {
    Q_OBJECT

public:
    // resourceFile: the binary resource file holding the @2x pictures.
    explicit HighDensitySkin(const QString &resourceFile, QObject *parent = nullptr);

    // Registers the resource file when devicePixelRatio is above 1 and it is not registered
    // yet; once registered it stays. A file that is missing or no resource file leaves a debug
    // line, once, and the scene keeps the 1x pictures. True while the file is registered.
    bool offer(qreal devicePixelRatio);

    // Offers the ratio of every screen of app now, of each screen added later, and of a screen
    // whose ratio changes. Called before the window is made, so that the scene's first images
    // find the file, and so that these connections run before the window's own when a ratio
    // changes: the file is there when the scene loads its images anew.
    void follow(const QGuiApplication &app);

private:
    void watch(const QScreen *screen);

    QString file_;
    bool registered_ = false;
    bool refused_ = false;
};
