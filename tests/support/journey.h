// Runs the real configurator as a user would: on an X server of its own (Xvfb), against a
// simulated mouse of its own, from its own copy of the runnable folder, driven by xdotool. Its
// desktop is private: XDG folders in a temporary home, GSettings in a key file there, no
// session bus. It may also run another configurator, such as an installed one, as another user
// with a home of its own, and quit and start it again.
//
//   Journey journey;
//   QVERIFY2(journey.prepare({"--entry", "0"}), qPrintable(journey.error()));
//   QSettings(journey.profileFile(1), QSettings::IniFormat).setValue("XYSensitive/1", 2);
//   QVERIFY2(journey.start(), qPrintable(journey.error()));
//   QVERIFY2(journey.click(193, 357), qPrintable(journey.error()));
//   QTRY_COMPARE(journey.mouse().state().value("xy_sensitivity"), ...);
//
// When the running test function has failed, the destructor prints configurator's output, saves
// a screenshot of the X screen under the build tree's tests/journey-failures/ and prints its
// path; then it stops configurator, the simulator and Xvfb and removes the temporary folders.
#pragma once

#include "simulatorprocess.h"

#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <optional>

class Journey;

// ok, after a warning with the journey's last error when it is false: for QVERIFY(done(...)).
bool done(Journey &journey, bool ok);

// The numbers of a JSON array of the simulator's state, such as its key matrix.
QList<int> numbers(const QJsonValue &array);

// The numbers that a settings file holds as a list under key, such as a button's function code.
QList<int> storedNumbers(const QString &settingsFile, const QString &key);

// Pixels of two pictures of one size whose colours differ by more than tolerance in some channel.
int differingPixels(const QImage &a, const QImage &b, int tolerance);

class Journey {
public:
    Journey() = default;
    ~Journey();
    Journey(const Journey &) = delete;
    Journey &operator=(const Journey &) = delete;

    // Starts Xvfb and `mousesim serve` with these arguments, and copies the runnable folder; with
    // a program given, that one runs instead of a copy.
    bool prepare(const QStringList &serveArguments, const QString &program = QString());
    // From the next start() on, configurator runs as this user and group (setpriv, which needs
    // root) with a home of its own: HOME and the XDG folders in a folder that the user owns, the
    // same each time for the same user.
    bool setUser(uint id);
    // Starts configurator and waits until the mouse is connected, the window is mapped and the
    // scene's start-up lock has passed, so that it takes input. It may start again after stop().
    bool start();
    // Starts configurator and returns at once, for a start that is not meant to connect.
    bool launch();
    // Sends configurator SIGTERM, as a log-out does, and waits until it has ended; false unless
    // it ends by itself with code 0.
    bool stop();
    // Why the last call that returned false failed.
    QString error() const { return error_; }

    // The copy of the runnable folder (empty when prepare() was given a program); its files may
    // be changed between prepare() and start().
    QString folder() const { return runtime_.path(); }
    // modules/setting/p<number>.bin in the copy.
    QString profileFile(int number) const;
    SimulatorProcess &mouse() { return mouse_; }
    // GSettings' key file, where the desktop's pointer settings that configurator writes land.
    QString gsettingsKeyfile() const;
    // The environment of configurator and of every tool the journey runs; it may be changed
    // between prepare() and start(), such as XDG_CURRENT_DESKTOP=KDE for the wheel lines.
    QProcessEnvironment environment() const { return environment_; }
    void setEnvironment(const QString &name, const QString &value);
    // Everything configurator wrote to standard output and standard error so far.
    QByteArray output();
    // The running configurator's process id (0 when none runs).
    qint64 processId() const { return program_.processId(); }

    // User actions in the window's own pixels (the scene's 1000 x 640).
    bool move(int x, int y);
    // Press, a short hold and release of the left button.
    bool click(int x, int y);
    bool click(QPoint point) { return click(point.x(), point.y()); }
    // Press and release with no hold between, as a touchpad taps: both reach the program
    // together.
    bool tap(int x, int y);
    // Press, a short hold and release of the right button.
    bool rightClick(int x, int y);
    // Two clicks at one point, close enough together for a double click.
    bool doubleClick(int x, int y);
    // One click of clicks(): held as click() holds it, or a tap; button 1 left, 3 right.
    struct Click {
        QPoint point;
        bool tap = false;
        int button = 1;
    };
    // These clicks in one run of xdotool, gapMs from each release to the next press, so that
    // no start of a tool stretches the gaps.
    bool clicks(const QList<Click> &sequence, int gapMs);
    // Press at from, a few steps on the way, release at to.
    bool drag(QPoint from, QPoint to, int steps = 5);
    // xdotool key names, combinations too ("F12", "shift+alt+F12", "a").
    bool key(const QString &keysym);
    bool keyDown(const QString &keysym);
    bool keyUp(const QString &keysym);
    // Types this text, one key after another, into the focused window.
    bool type(const QString &text);

    // A window of another program, such as the updater that configurator starts.
    struct Window {
        QString id;
        // On the screen.
        QRect geometry;
        qint64 pid = 0;
    };
    // Waits until a window whose title matches this pattern (xdotool's regular expression) is
    // mapped. Its program is ended with the journey, if it still runs.
    bool waitForWindow(const QString &titlePattern, Window *window, int timeoutMs = 10000);
    // Press, a short hold and release of the left button at a point of that window.
    bool click(const Window &window, QPoint point);
    // The mapped windows of configurator itself, such as its main window and a message box.
    QList<Window> programWindows();
    // Whether this process still runs, such as the program of such a window.
    static bool running(qint64 pid);

    // Waits until configurator maps a window besides its main one, such as a file dialog, and
    // gives it the keyboard focus; focusMainWindow() gives the focus back.
    bool focusDialog(int timeoutMs = 10000);
    bool focusMainWindow();
    // Types path into the file dialog that has opened, accepts it, waits until the dialog has
    // gone and gives the focus back to the main window.
    bool chooseFile(const QString &path);

    // Saves a PNG of the whole X screen.
    bool screenshot(const QString &path);
    // The window's pixels as the screen shows them; null, after error(), when unreadable.
    QImage windowPicture();
    // The colours (#rrggbb) that the screen shows at these window points; empty when unreadable.
    QStringList pixels(const QList<QPoint> &points);
    // Waits until the window shows this colour at point, as a user waits to see a menu open.
    bool waitForColour(QPoint point, const QString &colour, int timeoutMs = 5000);
    // Waits until the window shows another colour at point, as a user waits to see a look go.
    bool waitForColourGone(QPoint point, const QString &colour, int timeoutMs = 5000);

    // Keeps the event loop turning until predicate holds; false when timeoutMs passed first.
    static bool waitFor(const std::function<bool()> &predicate, int timeoutMs = 5000);

private:
    // Waits until wanted holds for the colour at point; expected says what was awaited.
    bool waitForPixel(QPoint point, const std::function<bool(const QString &)> &wanted,
                      const QString &expected, int timeoutMs);
    bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr,
             int timeoutMs = 10000);
    bool xdotool(const QStringList &arguments, QByteArray *out = nullptr, int timeoutMs = 10000);
    bool windowOrigin(QPoint &origin);
    bool clicksAt(QPoint origin, const QList<Click> &sequence, int gapMs);
    // The XDG folders under home, made and owned by user when given.
    bool makeHome(const QString &home, std::optional<uint> user);
    // The pointer's place on the screen.
    bool pointer(QPoint &at);
    static QStringList moveArguments(QPoint from, QPoint to);
    QStringList visibleWindows();
    bool sceneShown();
    // With KX_JOURNEY_LOGS set, the simulator appends its transfer log to a file of that folder
    // named after the test function, so that two builds' logs can be compared.
    static QStringList keptLogArguments();
    bool fail(const QString &why);
    void reportFailure();

    QTemporaryDir runtime_;
    QTemporaryDir home_;
    QProcess xvfb_;
    SimulatorProcess mouse_;
    QString programPath_;
    std::optional<uint> user_;
    QProcess program_;
    // Programs whose windows the journey found.
    QList<qint64> others_;
    QProcessEnvironment environment_;
    QByteArray output_;
    QString window_;
    QString error_;
};
