// The object through which the scene moves, minimises and hides the frameless window, and
// through which the native side raises the scene's busy indicator.
#pragma once

#include <QObject>

class QWidget;
class myQQuickView;

// The scene reaches this class as ui_Ctl; its name keeps the spelling that callers know.
class Ui_Controler : public QObject {
    Q_OBJECT

public:
    static constexpr int windowWidth = 1000;
    static constexpr int windowHeight = 640;

    Ui_Controler() = default;

    // Makes window a frameless translucent window that holds the scene, and publishes the
    // bridge objects and the window's device link to it.
    void setUp(QWidget *window, QObject *deviceLink);
    myQQuickView *view() const { return view_; }

public slots:
    void onMinimize();
    void onClose();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime = 0);

private:
    // Hands the drag to the compositor where the window cannot be placed by the program.
    bool movedByCompositor();

    QWidget *window_ = nullptr;
    myQQuickView *view_ = nullptr;
};
