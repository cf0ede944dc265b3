// What the start-up benchmark sees of a program on the X server: its main window once mapped, the
// first frame drawn into it, and the system-tray selection, which it holds so that the program
// finds a tray and may hide its window there.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

struct _XDisplay;

class XWatch {
public:
    XWatch() = default;
    ~XWatch();
    XWatch(const XWatch &) = delete;
    XWatch &operator=(const XWatch &) = delete;

    // Connects to the display and starts watching for windows; false when it cannot.
    bool open(const QString &display);
    // Owns the system tray's selection of screen 0, as a tray of the desktop does.
    bool holdTray();
    // Takes in what the server has reported; true once a window of the process at least
    // minimumWidth wide is mapped.
    bool windowMapped(qint64 pid, int minimumWidth);
    // The pixels of the window's middle row, empty when there is no window.
    QByteArray middleRow();
    QPoint origin();

private:
    _XDisplay *display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long tray_ = 0;
};
