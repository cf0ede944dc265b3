/*
 * Drives the configurator end to end on a private Xvfb display. prepare starts Xvfb and the mouse
 * simulator and builds an environment of temporary XDG folders; launch runs the program with it,
 * and start also waits for the device connection, the mapped window and the drawn scene. Pointer,
 * keys and pixel reads go through xdotool and the screengrab tool, with window-relative points
 * shifted by an origin read anew each time. Each failing step stores its reason through fail and
 * returns false. Calls go prepare, then setUser or setEnvironment if wanted, then launch or start;
 * the destructor screenshots a failed test and ends every process it knows of.
 */
#include "journey.h"
#include "runnablefolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

// windowOrigin refuses a window of any other size, and windowPicture cuts exactly this rectangle
// from the screen.
constexpr int windowWidth = 1000;
constexpr int windowHeight = 640;
// A press or a key is held this long, as a finger does.
const QString holdSeconds = QStringLiteral("0.05");
// Pause after each step of a drag, so that the program receives the intermediate positions as
// separate moves.
const QString stepSeconds = QStringLiteral("0.02");
// Between the keys of typed text.
constexpr int typeDelayMs = 40;

// Points of the scene's background. The window is translucent and the scene draws its
// background only when the start-up lock has passed; until then these points stay black.
const QList<QPoint> backgroundPoints = {{5, 320}, {12, 12}, {300, 600}};

// The values of xdotool's --shell output.
QHash<QByteArray, int> shellValues(const QByteArray &shell)
{
    // Lines such as "X=140" become key X with value 140; a line with no '=' or starting with '='
    // is skipped, and a value that is not a number becomes 0.
    QHash<QByteArray, int> values;
    for (const QByteArray &line : shell.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return values;
}

// makeHome gives each of these a lower-case folder in the home, such as XDG_CONFIG_HOME becoming
// <home>/xdg_config_home.
const char *const xdgFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                  "XDG_RUNTIME_DIR"};

// Ends a process that is not a child of the test: it can only be watched, not waited for.
void endOther(qint64 pid)
{
    // When SIGTERM cannot be sent, for example because the process is already gone, nothing else
    // is tried; otherwise the process gets three seconds before SIGKILL.
    if (::kill(static_cast<pid_t>(pid), SIGTERM) != 0)
        return;
    if (!Journey::waitFor([pid] { return !Journey::running(pid); }, 3000))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

} // namespace

Journey::~Journey()
{
    // Runs first, while Xvfb and the program still run, so that the screenshot shows the failed
    // state; Xvfb is ended last because the other processes are its clients.
    reportFailure();
    for (qint64 pid : others_)
        endOther(pid);
    if (program_.state() != QProcess::NotRunning) {
        program_.terminate();
        if (!program_.waitForFinished(3000)) {
            program_.kill();
            program_.waitForFinished(3000);
        }
    }
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(3000)) {
            xvfb_.kill();
            xvfb_.waitForFinished(3000);
        }
    }
}

QStringList Journey::keptLogArguments()
{
    // Logs are kept only when KX_JOURNEY_LOGS names a folder that exists or can be made; otherwise
    // the simulator gets no --log argument.
    const QString folder = qEnvironmentVariable("KX_JOURNEY_LOGS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    // Names the log after the test binary, the test function and any data tag with each
    // non-alphanumeric character made '-', e.g. tst_a.testB.tag-1.jsonl.
    QString name = QStringLiteral("%1.%2").arg(
        QFileInfo(QString::fromLocal8Bit(QTest::currentAppName())).fileName(),
        QString::fromLatin1(QTest::currentTestFunction()));
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('.') +
                QString::fromLatin1(tag).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                                 QStringLiteral("-"));
    QString path = QDir(folder).filePath(name + QStringLiteral(".jsonl"));
    // A name already taken gets .2, .3 and so on, so a test function that runs several journeys
    // keeps each log.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1.%2.jsonl").arg(name).arg(n));
    return {QStringLiteral("--log"), path};
}

bool Journey::fail(const QString &why)
{
    // Keeps only the latest reason for error(); always returning false lets a caller write return
    // fail(...).
    error_ = why;
    return false;
}

bool Journey::prepare(const QStringList &serveArguments, const QString &program)
{
    if (!runtime_.isValid() || !home_.isValid())
        return fail(QStringLiteral("no temporary folder"));

    // Xvfb picks a free display and writes its number once it accepts clients. Without -noreset
    // it starts over whenever its last client leaves and refuses connections meanwhile.
    xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-noreset",
                                         "-screen", "0", "1280x1024x24"});
    if (!xvfb_.waitForStarted())
        return fail(QStringLiteral("Xvfb does not start: ") + xvfb_.errorString());
    // Waits until Xvfb has written a whole line, or until ten seconds pass with nothing new to
    // read.
    while (!xvfb_.canReadLine() && xvfb_.waitForReadyRead(10000)) {
    }
    // A display number such as 99 becomes DISPLAY :99 below; an empty line means Xvfb wrote none
    // in time.
    const QByteArray number = xvfb_.readLine().trimmed();
    if (number.isEmpty())
        return fail(QStringLiteral("Xvfb gave no display: ") +
                    QString::fromLocal8Bit(xvfb_.readAllStandardError()));

    if (!mouse_.start(serveArguments + keptLogArguments()))
        return fail(QStringLiteral("the simulator does not start"));

    // The program and every tool run with this display and with folders of their own, so that
    // nothing reaches the desktop of whoever runs the tests: no D-Bus (tray icon, notices),
    // GSettings in a key file of the temporary home, XDG folders there too.
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("KX720_SIMULATOR"), mouse_.socketPath());
    environment_.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    for (const char *name : {"WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP",
                             "XDG_SESSION_TYPE", "QT_QPA_PLATFORMTHEME"})
        environment_.remove(QString::fromLatin1(name));
    // With no user the folders stay owned by the test process.
    if (!makeHome(home_.path(), std::nullopt))
        return false;

    // A given program is run as it is, with no copy of the runnable folder.
    if (!program.isEmpty()) {
        programPath_ = program;
        return true;
    }
    // The program and the data it ships; the copy gives it a single-instance identity of its own.
    QString why;
    if (!copyRunnableFolder(runtime_.path(), &why))
        return fail(why);
    programPath_ = QDir(runtime_.path()).filePath(QStringLiteral("configurator"));
    return true;
}

bool Journey::makeHome(const QString &home, std::optional<uint> user)
{
    // The home and its four XDG folders are made and exported in environment_, overwriting values
    // that an earlier call inserted.
    QStringList folders{home};
    for (const char *name : xdgFolders) {
        const QString path = QDir(home).filePath(QString::fromLatin1(name).toLower());
        folders.append(path);
        environment_.insert(QString::fromLatin1(name), path);
    }
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("cannot make ") + folder);
        // The user id is given as the group id too, matching setpriv's --regid in launch.
        if (user && ::chown(QFile::encodeName(folder).constData(), *user, *user) != 0)
            return fail(QStringLiteral("cannot give %1 to user %2").arg(folder).arg(*user));
    }
    // Qt refuses a runtime folder that others may read.
    QFile::setPermissions(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool Journey::setUser(uint id)
{
    // environment_ is filled only by prepare, so an empty one means prepare has not run.
    if (environment_.isEmpty())
        return fail(QStringLiteral("setUser() before prepare()"));
    // The temporary folder lets others through to the homes in it.
    QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ExeGroup | QFile::ExeOther);
    // A home such as user1000 inside the temporary home folder, reachable by that user through the
    // permissions just set.
    const QString home = home_.filePath(QStringLiteral("user%1").arg(id));
    if (!makeHome(home, id))
        return false;
    environment_.insert(QStringLiteral("HOME"), home);
    // Once user_ is set, launch runs the program through setpriv under this id.
    user_ = id;
    return true;
}

QString Journey::gsettingsKeyfile() const
{
    // After setUser this points into that user's home, because makeHome has replaced
    // XDG_CONFIG_HOME.
    return environment_.value(QStringLiteral("XDG_CONFIG_HOME")) +
           QStringLiteral("/glib-2.0/settings/keyfile");
}

void Journey::setEnvironment(const QString &name, const QString &value)
{
    environment_.insert(name, value);
}

QString Journey::profileFile(int number) const
{
    // A file of the copied runnable folder, e.g. number 3 giving modules/setting/p3.bin.
    return runtime_.filePath(QStringLiteral("modules/setting/p%1.bin").arg(number));
}

bool Journey::launch()
{
    if (environment_.isEmpty())
        return fail(QStringLiteral("start() before prepare()"));
    // output() then holds only what this launch writes.
    output_.clear();
    program_.setProcessEnvironment(environment_);
    // Standard error is merged, so output() sees both channels.
    program_.setProcessChannelMode(QProcess::MergedChannels);
    if (user_) {
        // setpriv executes configurator in its own process, so the process id stays its.
        const QString id = QString::number(*user_);
        // A user's program runs from its home, the test user's program from the copied folder.
        program_.setWorkingDirectory(environment_.value(QStringLiteral("HOME")));
        program_.start(QStringLiteral("setpriv"),
                       {"--reuid=" + id, "--regid=" + id, "--clear-groups", "--", programPath_});
    } else {
        program_.setWorkingDirectory(runtime_.path());
        program_.start(programPath_, {});
    }
    if (!program_.waitForStarted())
        return fail(QStringLiteral("configurator does not start: ") + program_.errorString());
    return true;
}

bool Journey::start()
{
    if (!launch())
        return false;
    const auto failWithOutput = [this](const QString &why) {
        return fail(why + QStringLiteral("; its output:\n") + QString::fromLocal8Bit(output()));
    };
    // The simulator connection shows in the program's output; the window search waits through
    // --sync, bounded by ten seconds.
    if (!waitFor([this] { return output().contains("Device Connect"); }, 20000))
        return failWithOutput(QStringLiteral("configurator did not connect to the mouse"));

    QByteArray windows;
    if (!xdotool(
            {"search", "--sync", "--onlyvisible", "--pid", QString::number(program_.processId())},
            &windows, 10000))
        return failWithOutput(QStringLiteral("no window of configurator is mapped"));
    // The first of the windows listed for the process becomes the main window used by windowOrigin
    // and focus calls.
    window_ = QString::fromLatin1(windows.trimmed().split('\n').first());
    // Key presses go to the focused window; without a window manager nobody else focuses it.
    if (!xdotool({"windowfocus", "--sync", window_}))
        return false;

    // Only the drawn background shows the start-up lock has passed; see backgroundPoints.
    if (!waitFor([this] { return sceneShown(); }, 30000))
        return failWithOutput(QStringLiteral("the scene did not leave its start-up lock"));
    return true;
}

bool Journey::stop()
{
    if (program_.state() == QProcess::NotRunning)
        return fail(QStringLiteral("configurator does not run"));
    program_.terminate();
    const bool ended = program_.waitForFinished(10000);
    // Cleared whether or not the program ended, so window calls fail until start runs again.
    window_.clear();
    if (!ended)
        return fail(QStringLiteral("configurator did not end on SIGTERM"));
    // Success needs both a normal exit and code 0; a crash is reported as such, with the program's
    // output.
    if (program_.exitStatus() != QProcess::NormalExit || program_.exitCode() != 0)
        return fail(QStringLiteral("configurator ended with %1; its output:\n%2")
                        .arg(program_.exitStatus() == QProcess::NormalExit
                                 ? QStringLiteral("code %1").arg(program_.exitCode())
                                 : QStringLiteral("a crash"),
                             QString::fromLocal8Bit(output())));
    return true;
}

bool Journey::sceneShown()
{
    const QStringList colours = pixels(backgroundPoints);
    // Fewer colours than points means the read failed; any pure black point means the background
    // is not drawn yet.
    return colours.size() == backgroundPoints.size() && !colours.contains("#000000");
}

QStringList Journey::pixels(const QList<QPoint> &points)
{
    // Points are relative to the window: with origin (140, 192), point (5, 320) is asked as
    // --pixel 145 512.
    QPoint origin;
    if (!windowOrigin(origin))
        return {};
    QStringList arguments;
    for (const QPoint &point : points)
        arguments << QStringLiteral("--pixel") << QString::number(origin.x() + point.x())
                  << QString::number(origin.y() + point.y());
    QByteArray colours;
    // The screengrab tool prints one colour per line in the order of the points; any failure gives
    // an empty list.
    if (!run(QStringLiteral(KX_SCREENGRAB_PATH), arguments, &colours))
        return {};
    return QString::fromLatin1(colours.trimmed()).split('\n');
}

bool Journey::waitForPixel(QPoint point, const std::function<bool(const QString &)> &wanted,
                           const QString &expected, int timeoutMs)
{
    QString seen;
    // seen keeps the last colour read, empty when reading failed, so that the failure message
    // shows it.
    if (waitFor([&] { return wanted(seen = pixels({point}).value(0)); }, timeoutMs))
        return true;
    return fail(
        QStringLiteral("(%1, %2) shows %3, %4").arg(point.x()).arg(point.y()).arg(seen, expected));
}

bool Journey::waitForColour(QPoint point, const QString &colour, int timeoutMs)
{
    return waitForPixel(
        point, [&](const QString &seen) { return seen == colour; },
        QStringLiteral("not %1").arg(colour), timeoutMs);
}

bool Journey::waitForColourGone(QPoint point, const QString &colour, int timeoutMs)
{
    // An empty reading means the pixel could not be read and does not count as changed.
    return waitForPixel(
        point, [&](const QString &seen) { return !seen.isEmpty() && seen != colour; },
        QStringLiteral("as before"), timeoutMs);
}

QByteArray Journey::output()
{
    // What configurator wrote reaches the process object only when the event loop turns.
    QCoreApplication::processEvents();
    // Accumulates across calls; only launch clears it.
    output_ += program_.readAll();
    return output_;
}

bool Journey::run(const QString &program, const QStringList &arguments, QByteArray *out,
                  int timeoutMs)
{
    // Runs with environment_, so tools reach the private display rather than the caller's.
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    // A tool that hangs is killed and reaped before its failure is recorded.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return fail(command + QStringLiteral(": no answer in time"));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(command + QStringLiteral(": ") +
                    QString::fromLocal8Bit(process.readAllStandardError()));
    // out is written only on success, with standard output alone.
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

bool Journey::xdotool(const QStringList &arguments, QByteArray *out, int timeoutMs)
{
    return run(QStringLiteral("xdotool"), arguments, out, timeoutMs);
}

bool Journey::windowOrigin(QPoint &origin)
{
    // The geometry is read on every call because the window can move, for example during a drag.
    if (window_.isEmpty())
        return fail(QStringLiteral("configurator has no window yet"));
    QByteArray shell;
    if (!xdotool({"getwindowgeometry", "--shell", window_}, &shell))
        return false;
    const QHash<QByteArray, int> values = shellValues(shell);
    // Any size other than 1000 x 640 fails, with xdotool's output in the reason.
    if (values.value("WIDTH") != windowWidth || values.value("HEIGHT") != windowHeight)
        return fail(QStringLiteral("the window is not 1000 x 640: ") + QString::fromLatin1(shell));
    origin = QPoint(values.value("X"), values.value("Y"));
    return true;
}

bool Journey::pointer(QPoint &at)
{
    QByteArray shell;
    if (!xdotool({"getmouselocation", "--shell"}, &shell))
        return false;
    const QHash<QByteArray, int> values = shellValues(shell);
    // Screen coordinates, not relative to the window.
    at = QPoint(values.value("X"), values.value("Y"));
    return true;
}

QStringList Journey::moveArguments(QPoint from, QPoint to)
{
    // A move --sync to where the pointer already is waits for ever.
    if (from == to)
        return {};
    // --sync makes xdotool wait until the pointer has arrived before the next command.
    return {"mousemove", "--sync", QString::number(to.x()), QString::number(to.y())};
}

bool Journey::move(int x, int y)
{
    QPoint origin;
    QPoint at;
    if (!windowOrigin(origin) || !pointer(at))
        return false;
    const QStringList arguments = moveArguments(at, origin + QPoint(x, y));
    // An empty argument list means the pointer is already there and nothing needs to run.
    return arguments.isEmpty() || xdotool(arguments);
}

bool Journey::click(int x, int y)
{
    // A Click lists the point, then whether it is a tap, then the button; a plain click is button
    // 1 held for holdSeconds.
    return clicks({{{x, y}}}, 0);
}

bool Journey::tap(int x, int y)
{
    // A tap releases the button at once, with no hold.
    return clicks({{{x, y}, true}}, 0);
}

bool Journey::rightClick(int x, int y)
{
    return clicks({{{x, y}, false, 3}}, 0);
}

bool Journey::doubleClick(int x, int y)
{
    // The second press follows the first after a 50 ms gap.
    return clicks({{{x, y}}, {{x, y}}}, 50);
}

bool Journey::clicks(const QList<Click> &sequence, int gapMs)
{
    QPoint origin;
    return windowOrigin(origin) && clicksAt(origin, sequence, gapMs);
}

bool Journey::click(const Window &window, QPoint point)
{
    // The other window's own recorded top left is used, so no size check applies.
    return clicksAt(window.geometry.topLeft(), {{point}}, 0);
}

bool Journey::clicksAt(QPoint origin, const QList<Click> &sequence, int gapMs)
{
    QPoint at;
    if (!pointer(at))
        return false;
    QStringList arguments;
    for (const Click &click : sequence) {
        // The whole sequence is one xdotool command, so its timing does not depend on starting a
        // process per step. With origin (100, 100), doubleClick(10, 20) gives mousemove --sync 110
        // 120 mousedown 1 sleep 0.05 mouseup 1 sleep 0.050 mousedown 1 sleep 0.05 mouseup 1.
        if (!arguments.isEmpty())
            arguments << "sleep" << QString::number(gapMs / 1000.0, 'f', 3);
        const QPoint point = origin + click.point;
        arguments << moveArguments(at, point);
        // The pointer's next place, so that a second click on the same point adds no move.
        at = point;
        const QString button = QString::number(click.button);
        arguments << "mousedown" << button;
        if (!click.tap)
            arguments << "sleep" << holdSeconds;
        arguments << "mouseup" << button;
    }
    return xdotool(arguments);
}

bool Journey::drag(QPoint from, QPoint to, int steps)
{
    // The origin is read once: a drag may move the window, and the pointer goes on across the
    // screen as a hand moves it.
    QPoint origin;
    QPoint at;
    if (!windowOrigin(origin) || !pointer(at))
        return false;
    const QPoint start = origin + from;
    QStringList arguments = moveArguments(at, start);
    arguments << "mousedown"
              << "1"
              << "sleep" << holdSeconds;
    // At least one step, which also keeps the division below from dividing by zero.
    steps = qMax(1, steps);
    at = start;
    for (int step = 1; step <= steps; ++step) {
        // Dividing a QPoint rounds each coordinate: from (0, 0) to (100, 0) in three steps goes to
        // 33, 67, then 100, ending exactly on to.
        const QPoint point = start + (to - from) * step / steps;
        arguments << moveArguments(at, point) << "sleep" << stepSeconds;
        at = point;
    }
    arguments << "mouseup"
              << "1";
    return xdotool(arguments);
}

bool Journey::key(const QString &keysym)
{
    // Pressed and held for holdSeconds before release, in one xdotool run.
    return xdotool({"keydown", keysym, "sleep", holdSeconds, "keyup", keysym});
}

bool Journey::keyDown(const QString &keysym)
{
    // The key stays down across later calls until keyUp releases it.
    return xdotool({"keydown", keysym});
}

bool Journey::keyUp(const QString &keysym)
{
    return xdotool({"keyup", keysym});
}

bool Journey::type(const QString &text)
{
    // typeDelayMs passes between typed keys.
    return xdotool({"type", "--delay", QString::number(typeDelayMs), text});
}

QList<Journey::Window> Journey::programWindows()
{
    QList<Window> windows;
    // Windows whose geometry cannot be read are left out; each entry carries the program's process
    // id.
    for (const QString &id : visibleWindows()) {
        QByteArray shell;
        if (!xdotool({"getwindowgeometry", "--shell", id}, &shell))
            continue;
        const QHash<QByteArray, int> values = shellValues(shell);
        windows.append({id,
                        QRect(values.value("X"), values.value("Y"), values.value("WIDTH"),
                              values.value("HEIGHT")),
                        program_.processId()});
    }
    return windows;
}

QStringList Journey::visibleWindows()
{
    QByteArray windows;
    // search fails when it finds nothing, as it may while a window is still on its way.
    if (!xdotool({"search", "--onlyvisible", "--pid", QString::number(program_.processId())},
                 &windows))
        return {};
    return QString::fromLatin1(windows.trimmed()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool Journey::waitForWindow(const QString &titlePattern, Window *window, int timeoutMs)
{
    QByteArray found;
    // search fails while no window matches.
    if (!waitFor(
            [&] {
                // Matches any process, not only the program; the first window listed is taken.
                return xdotool({"search", "--onlyvisible", "--name", titlePattern}, &found);
            },
            timeoutMs))
        return fail(QStringLiteral("no window is titled ") + titlePattern);
    window->id = QString::fromLatin1(found.trimmed().split('\n').first());
    QByteArray shell;
    QByteArray pid;
    if (!xdotool({"getwindowgeometry", "--shell", window->id}, &shell) ||
        !xdotool({"getwindowpid", window->id}, &pid))
        return false;
    const QHash<QByteArray, int> values = shellValues(shell);
    window->geometry =
        QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    // A window whose process id cannot be read gets 0 or less and fails below.
    window->pid = pid.trimmed().toLongLong();
    if (window->pid <= 0)
        return fail(QStringLiteral("the window titled %1 names no process").arg(titlePattern));
    // Processes found here are ended by the destructor.
    others_.append(window->pid);
    return true;
}

bool Journey::running(qint64 pid)
{
    // A process that has ended but was not reaped yet is a zombie: state Z in its stat file.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    // The command name in parentheses may hold spaces or ')', so the state is the character two
    // past the last ')': "123 (configurator) Z 1 ..." gives Z. A missing stat file means the
    // process is gone.
    return end > 0 && line.mid(end + 2, 1) != "Z";
}

bool Journey::focusDialog(int timeoutMs)
{
    if (window_.isEmpty())
        return fail(QStringLiteral("configurator has no window yet"));
    QString dialog;
    const auto found = [&] {
        // Of several other windows the last one listed is taken.
        for (const QString &window : visibleWindows())
            if (window != window_)
                dialog = window;
        return !dialog.isEmpty();
    };
    if (!waitFor(found, timeoutMs))
        return fail(QStringLiteral("configurator shows no window besides its main one"));
    // Without a window manager nobody else gives the new window the keyboard.
    return xdotool({"windowfocus", "--sync", dialog});
}

bool Journey::chooseFile(const QString &path)
{
    // Each of up to three attempts focuses the dialog, selects the field, types the path and
    // presses Return; once only the main window is visible within five seconds, the main window
    // gets the keyboard back.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A dialog that has just been mapped may not take keys yet: what it missed is typed
        // again over what it took.
        if (!focusDialog() || !key(QStringLiteral("ctrl+a")) || !type(path) ||
            !key(QStringLiteral("Return")))
            return false;
        if (waitFor([this] { return visibleWindows().size() <= 1; }, 5000))
            return focusMainWindow();
    }
    return fail(QStringLiteral("the file dialog did not take ") + path);
}

bool Journey::focusMainWindow()
{
    if (window_.isEmpty())
        return fail(QStringLiteral("configurator has no window yet"));
    return xdotool({"windowfocus", "--sync", window_});
}

bool Journey::screenshot(const QString &path)
{
    if (environment_.isEmpty())
        return fail(QStringLiteral("no X server: prepare() first"));
    // environment_ carries DISPLAY, so without prepare there is no screen to grab.
    return run(QStringLiteral(KX_SCREENGRAB_PATH), {path});
}

QImage Journey::windowPicture()
{
    QPoint origin;
    const QString path = home_.filePath(QStringLiteral("window.png"));
    // The whole screen is saved in the temporary home and then cut to the window; a null image
    // means failure, with the reason in error().
    if (!windowOrigin(origin) || !screenshot(path))
        return {};
    const QImage screen(path);
    if (screen.isNull()) {
        fail(QStringLiteral("the screenshot cannot be read"));
        return {};
    }
    // Converted to RGB32, so pixels compare without alpha.
    return screen.copy(QRect(origin, QSize(windowWidth, windowHeight)))
        .convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels where any channel differs by more than tolerance: with 8, red 100 against 108
// matches and against 109 differs. The loop runs over a's size, so b must be at least as large.
int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > tolerance ||
                     std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return count;
}

bool Journey::waitFor(const std::function<bool()> &predicate, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The predicate is checked before the deadline, so it runs at least once even with a timeout
    // of 0; qWait keeps events processed between checks 50 ms apart.
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

void Journey::reportFailure()
{
    const char *function = QTest::currentTestFunction();
    // Acts only inside a test function that has failed, and only while Xvfb still runs to be
    // photographed.
    if (!function || !QTest::currentTestFailed() || xvfb_.state() != QProcess::Running)
        return;
    if (!output().isEmpty())
        qWarning("output of configurator:\n%s", output().constData());
    QString name = QString::fromLatin1(function);
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLocal8Bit(tag);
    // A name such as move-tag 1 becomes move-tag_1.png in KX_JOURNEY_FAILURES.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QDir folder(QStringLiteral(KX_JOURNEY_FAILURES));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (folder.mkpath(QStringLiteral(".")) && screenshot(path))
        qWarning("screen of the failed journey: %s", qPrintable(path));
    else
        qWarning("no screen of the failed journey: %s", qPrintable(error_));
}

QList<int> numbers(const QJsonValue &array)
{
    QList<int> list;
    // A value that is not an array gives an empty list, and an element that is not a number gives
    // 0.
    for (const QJsonValue &value : array.toArray())
        list.append(value.toInt());
    return list;
}

bool done(Journey &journey, bool ok)
{
    // Passes ok through, printing the journey's last reason when it is false.
    if (!ok)
        qWarning("%s", qPrintable(journey.error()));
    return ok;
}

QList<int> storedNumbers(const QString &settingsFile, const QString &key)
{
    QList<int> numbers;
    // A missing key gives an empty list; a stored value that is not a number gives 0.
    const QStringList stored =
        QSettings(settingsFile, QSettings::IniFormat).value(key).toStringList();
    for (const QString &value : stored)
        numbers.append(value.toInt());
    return numbers;
}
