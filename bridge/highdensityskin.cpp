/*
 * Registers the resource file of high-density pictures the first time a screen reports a device
 * pixel ratio above 1. follow hands each present and later-added screen to watch, which offers
 * that screen's ratio now and again on each change of its dots per inch. The flags registered_ and
 * refused_ stop all later attempts, whether the one attempt succeeded or failed.
 */
#include "highdensityskin.h"

#include <QDebug>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

HighDensitySkin::HighDensitySkin(const QString &resourceFile, QObject *parent)
    : QObject(parent), file_(resourceFile)
{
}

bool HighDensitySkin::offer(qreal devicePixelRatio)
{
    // A ratio of 1 or less leaves both flags unchanged, so a later ratio of 2.0 still registers;
    // after one failure this returns false without trying the file again.
    if (registered_ || refused_ || devicePixelRatio <= 1)
        return registered_;
    registered_ = QResource::registerResource(file_);
    if (!registered_) {
        refused_ = true;
        qDebug().noquote() << "skin: cannot register the pictures for a device pixel ratio of"
                           << devicePixelRatio << "from" << file_
                           << "(missing or not a resource file); the 1x pictures are scaled";
    }
    return registered_;
}

void HighDensitySkin::follow(const QGuiApplication &app)
{
    for (const QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(&app, &QGuiApplication::screenAdded, this, &HighDensitySkin::watch);
}

void HighDensitySkin::watch(const QScreen *screen)
{
    offer(screen->devicePixelRatio());
    // The ratio follows the screen's resolution: Qt notifies it as a change of dots per inch.
    const auto reoffer = [this, screen] { offer(screen->devicePixelRatio()); };
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, reoffer);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, reoffer);
}
