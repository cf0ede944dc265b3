// configurator in a Wayland session, with Qt's wayland plugin and no X server in reach. Under
// weston, headless: left to choose, it runs natively on Wayland, draws its window, connects to
// the mouse and ends cleanly on SIGTERM. Under sway, headless, driven through a virtual pointer
// and keyboard: a macro recorded in the window takes Enter, Escape, Tab and one of sway's own
// shortcuts as keys, which sway passes on only while the recording runs. The last screens are
// kept beside the build's tests for a look.
#include "journey.h"
#include "macroeditor.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/types.h>
#include <unistd.h>

namespace {

// weston on its own socket, drawing in memory; its screenshots need its debug protocols.
class Weston {
public:
    ~Weston()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000))
                process_.kill();
            process_.waitForFinished(3000);
        }
    }

    bool start()
    {
        if (!runtime_.isValid())
            return fail(QStringLiteral("no runtime folder"));
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("weston"),
                       {"--backend=headless-backend.so", "--use-pixman", "--debug", "--idle-time=0",
                        "--width=1280", "--height=1024",
                        "--socket=" + QString::fromLatin1(socketName)});
        if (!process_.waitForStarted())
            return fail(QStringLiteral("weston does not start: ") + process_.errorString());
        if (!Journey::waitFor([this] { return QFile::exists(socket()); }, 10000))
            return fail(QStringLiteral("weston opened no socket: ") +
                        QString::fromLocal8Bit(process_.readAll()));
        return true;
    }

    // The socket's whole path: a client reaches it whatever its own runtime folder is.
    QString socket() const { return runtime_.filePath(QString::fromLatin1(socketName)); }

    QImage screenshot()
    {
        QTemporaryDir folder;
        QProcess shooter;
        QProcessEnvironment environment = process_.processEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
        shooter.setProcessEnvironment(environment);
        shooter.setWorkingDirectory(folder.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
            fail(QStringLiteral("weston-screenshooter failed"));
            return {};
        }
        const QStringList shots = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
        if (shots.isEmpty()) {
            fail(QStringLiteral("weston-screenshooter saved nothing"));
            return {};
        }
        return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    }

    QString error() const { return error_; }

private:
    static constexpr char socketName[] = "kx-wayland";

    bool fail(const QString &why)
    {
        error_ = why;
        return false;
    }

    QTemporaryDir runtime_;
    QProcess process_;
    QString error_;
};

// The scene is dark, weston's desktop light grey: once the scene is drawn (not just the
// translucent window of the start-up logo), most of its 1000 × 640 pixels are dark ones.
constexpr int windowDrawn = 400000;

int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qGray(line[x]) < 48 ? 1 : 0;
    }
    return count;
}

// Waits until the scene is drawn: most of its pixels dark on the light desktop.
template <typename Screenshot>
bool sceneDrawn(Screenshot screenshot, const QImage &desktop, QImage &screen)
{
    return Journey::waitFor(
        [&] {
            screen = screenshot();
            return !screen.isNull() && darkPixels(screen) - darkPixels(desktop) > windowDrawn;
        },
        20000);
}

// sway on a headless output, run as an unprivileged user (it refuses root), with every window
// floating at its own size, and Alt+F2 bound to a command that leaves a mark.
class Sway {
public:
    static constexpr int width = 1280;
    static constexpr int height = 1024;
    static constexpr uint user = 64720;

    ~Sway()
    {
        for (QProcess *process : {&input_, &sway_}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }

    bool start()
    {
        if (!folder_.isValid())
            return fail(QStringLiteral("no folder"));
        const QString runtime = folder_.filePath("runtime");
        if (!QDir().mkpath(runtime) || ::chown(qPrintable(runtime), user, user) != 0 ||
            !QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner))
            return fail(QStringLiteral("no runtime folder for the compositor's user"));
        QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                  QFileDevice::ReadOther);
        QFile config(folder_.filePath("config"));
        if (!config.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("no configuration"));
        config.write(QStringLiteral("output HEADLESS-1 resolution %1x%2\n"
                                    "xwayland disable\n"
                                    "default_border none\n"
                                    "for_window [app_id=\".*\"] floating enable\n"
                                    "bindsym Mod1+F2 exec touch %3\n")
                         .arg(width)
                         .arg(height)
                         .arg(markPath())
                         .toUtf8());
        config.close();
        QFile::setPermissions(config.fileName(), QFileDevice::ReadOwner | QFileDevice::ReadOther);

        QProcessEnvironment environment;
        environment.insert("HOME", runtime);
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("WLR_BACKENDS", "headless");
        environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        environment.insert("WLR_RENDERER", "pixman");
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        sway_.setProcessEnvironment(environment);
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.setWorkingDirectory(runtime);
        const QString id = QString::number(user);
        sway_.start("setpriv", {"--reuid=" + id, "--regid=" + id, "--clear-groups", "--", "sway",
                                "-c", config.fileName()});
        if (!sway_.waitForStarted())
            return fail(QStringLiteral("sway does not start: ") + sway_.errorString());
        const QDir runtimeDir(runtime);
        if (!Journey::waitFor(
                [&] { return !runtimeDir.entryList({"wayland-?"}, QDir::System).isEmpty(); },
                10000))
            return fail(QStringLiteral("sway opened no socket: ") +
                        QString::fromLocal8Bit(sway_.readAll()));
        socket_ = runtimeDir.filePath(runtimeDir.entryList({"wayland-?"}, QDir::System).first());

        // The pointer and keyboard, there before any window, as a desktop's are.
        QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
        client.insert("WAYLAND_DISPLAY", socket_);
        input_.setProcessEnvironment(client);
        input_.start(QStringLiteral(KX_WLINPUT_PATH),
                     {QString::number(width), QString::number(height)});
        if (!input_.waitForStarted() || !input_.waitForReadyRead(5000) ||
            input_.readLine().trimmed() != "ready")
            return fail(QStringLiteral("no virtual pointer and keyboard: ") +
                        QString::fromLocal8Bit(input_.readAllStandardError()));
        return true;
    }

    QString socket() const { return socket_; }

    // Waits until the screen shows this colour (#rrggbb) at a point, as a user waits to see it.
    bool waitForColour(QPoint at, const QString &colour)
    {
        QString seen;
        return Journey::waitFor([&] {
                   const QImage screen = screenshot();
                   seen = screen.isNull() ? QString() : QColor(screen.pixel(at)).name();
                   return seen == colour;
               }) ||
               fail(QStringLiteral("%1 at %2, %3, not %4")
                        .arg(seen)
                        .arg(at.x())
                        .arg(at.y())
                        .arg(colour));
    }
    // In the compositor user's own folder, where its command may write.
    QString markPath() const { return folder_.filePath("runtime/alt-f2"); }

    // One command of the virtual pointer and keyboard, answered once sway has taken it.
    bool input(const QString &command)
    {
        input_.write(command.toLatin1() + '\n');
        if (!input_.waitForReadyRead(5000))
            return fail(QStringLiteral("no answer to ") + command);
        const QByteArray answer = input_.readLine().trimmed();
        return answer == "ok" || fail(command + QStringLiteral(": ") + QString::fromLatin1(answer));
    }

    bool click(QPoint at) { return input(QStringLiteral("click %1 %2").arg(at.x()).arg(at.y())); }
    bool move(QPoint at) { return input(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y())); }
    // Presses the keys in order, then releases them in the reverse order.
    bool chord(const QList<int> &codes)
    {
        for (int code : codes)
            if (!input(QStringLiteral("down %1").arg(code)))
                return false;
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            if (!input(QStringLiteral("up %1").arg(*it)))
                return false;
        return true;
    }

    QImage screenshot()
    {
        QProcess grim;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WAYLAND_DISPLAY", socket_);
        grim.setProcessEnvironment(environment);
        const QString path = folder_.filePath("screen.png");
        grim.start("grim", {path});
        if (!grim.waitForFinished(10000) || grim.exitCode() != 0) {
            fail(QStringLiteral("grim failed"));
            return {};
        }
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // Where sway placed the window of this process on the screen.
    bool windowOrigin(qint64 pid, QPoint &origin)
    {
        QProcess swaymsg;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir runtimeDir(folder_.filePath("runtime"));
        const QStringList ipc = runtimeDir.entryList({"sway-ipc.*.sock"}, QDir::System);
        if (ipc.isEmpty())
            return fail(QStringLiteral("no sway IPC socket"));
        environment.insert("SWAYSOCK", runtimeDir.filePath(ipc.first()));
        swaymsg.setProcessEnvironment(environment);
        swaymsg.start("swaymsg", {"-r", "-t", "get_tree"});
        if (!swaymsg.waitForFinished(10000))
            return fail(QStringLiteral("swaymsg failed"));
        return findWindow(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object(), pid,
                          origin) ||
               fail(QStringLiteral("sway shows no window of configurator"));
    }

    QString error() const { return error_; }

private:
    static bool findWindow(const QJsonObject &node, qint64 pid, QPoint &origin)
    {
        if (node.value("pid").toInteger() == pid) {
            const QJsonObject rect = node.value("rect").toObject();
            origin = {rect.value("x").toInt(), rect.value("y").toInt()};
            return true;
        }
        for (const char *children : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node.value(children).toArray())
                if (findWindow(child.toObject(), pid, origin))
                    return true;
        return false;
    }

    bool fail(const QString &why)
    {
        error_ = why;
        return false;
    }

    QTemporaryDir folder_;
    QProcess sway_;
    QProcess input_;
    QString socket_;
    QString error_;
};

// A Wayland session with no X server: the program is left to choose its platform.
void enterWaylandSession(Journey &journey, const QString &socket)
{
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM"})
        journey.setEnvironment(name, QString());
    journey.setEnvironment("XDG_SESSION_TYPE", "wayland");
    journey.setEnvironment("WAYLAND_DISPLAY", socket);
}

// Linux key codes of the keys typed.
constexpr int keyA = 30, keyEnter = 28, keyEscape = 1, keyTab = 15, keyLeftAlt = 56, keyF2 = 60;

} // namespace

class WaylandJourney : public QObject {
    Q_OBJECT

private slots:
    void runsNativelyOnWayland()
    {
        Weston weston;
        QVERIFY2(weston.start(), qPrintable(weston.error()));
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", "0"})));
        enterWaylandSession(journey, weston.socket());
        // The headless backend has no seat, and Qt 6.4's text input reaches for one when a text
        // field is made; every desktop has a seat, so only this compositor goes without it.
        journey.setEnvironment("QT_IM_MODULE", "none");
        // The shell's grey background first, so that the scene's dark pixels tell.
        QImage desktop;
        QVERIFY2(Journey::waitFor(
                     [&] {
                         desktop = weston.screenshot();
                         return !desktop.isNull() && darkPixels(desktop) < windowDrawn / 4;
                     },
                     10000),
                 qPrintable(weston.error()));

        QVERIFY(done(journey, journey.launch()));
        QVERIFY2(
            Journey::waitFor([&] { return journey.output().contains("Device Connect"); }, 20000),
            journey.output().constData());
        QImage screen;
        const bool drawn = sceneDrawn([&] { return weston.screenshot(); }, desktop, screen);
        screen.save(QStringLiteral(KX_WAYLAND_SCREEN));
        QVERIFY2(drawn,
                 qPrintable(QStringLiteral("no scene on the screen (%1 dark pixels more "
                                           "than the desktop's), see %2; output:\n%3")
                                .arg(darkPixels(screen) - darkPixels(desktop))
                                .arg(KX_WAYLAND_SCREEN, QString::fromLocal8Bit(journey.output()))));
        QVERIFY2(!journey.output().contains("qt.qpa"), journey.output().constData());

        // The probe of the same environment says what the window uses.
        QProcess probe;
        probe.setProcessEnvironment(journey.environment());
        probe.start(journey.folder() + "/configurator", {"--probe", "--json"});
        QVERIFY(probe.waitForFinished(10000));
        const QJsonObject session =
            QJsonDocument::fromJson(probe.readAllStandardOutput())["session"].toObject();
        QCOMPARE(session["platform"].toString(), "wayland");
        QCOMPARE(session["key_capture"].toString(), "window");
        // No session bus here, so no portal.
        QCOMPARE(session["show_shortcut"].toString(), "none");

        QVERIFY(done(journey, journey.stop()));
    }

    void recordsInTheWindowUnderSway()
    {
        if (geteuid() != 0)
            QSKIP("sway runs as another user, which needs root");
        Sway sway;
        QVERIFY2(sway.start(), qPrintable(sway.error()));
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", "0"})));
        enterWaylandSession(journey, sway.socket());
        const QImage desktop = sway.screenshot();
        QVERIFY2(!desktop.isNull(), qPrintable(sway.error()));
        QVERIFY(done(journey, journey.launch()));
        QImage screen;
        QVERIFY2(sceneDrawn([&] { return sway.screenshot(); }, desktop, screen),
                 journey.output().constData());
        QPoint origin;
        QVERIFY2(sway.windowOrigin(journey.processId(), origin), qPrintable(sway.error()));

        // A new macro recorded with the keys typed into the window, sway's Alt+F2 among them.
        const QString macroFile = journey.folder() + "/modules/macro/Macro_0.bin";
        QVERIFY2(sway.click(origin + macroManager), qPrintable(sway.error()));
        QVERIFY2(sway.click(origin + newMacro), qPrintable(sway.error()));
        QTRY_VERIFY(QFileInfo::exists(macroFile));
        QVERIFY2(sway.waitForColour(origin + clearOfRow(macroRow(0)), selectedColour),
                 qPrintable(sway.error()));
        QVERIFY2(sway.click(origin + recordButton), qPrintable(sway.error()));
        QVERIFY2(sway.move(origin + awayFromEverything), qPrintable(sway.error()));
        QVERIFY2(sway.waitForColour(origin + recordButton, recordingColour),
                 qPrintable(sway.error()));
        for (int key : {keyA, keyEnter, keyEscape, keyTab})
            QVERIFY2(sway.chord({key}), qPrintable(sway.error()));
        QVERIFY2(sway.chord({keyLeftAlt, keyF2}), qPrintable(sway.error()));
        sway.screenshot().save(QStringLiteral(KX_SWAY_SCREEN));
        QVERIFY2(sway.click(origin + recordButton), qPrintable(sway.error()));
        QTRY_COMPARE(storedSteps(macroFile),
                     (QStringList{"1,A", "2,A", "1,Enter", "2,Enter", "1,Esc", "2,Esc", "1,Tab",
                                  "2,Tab", "1,L Alt", "1,F2", "2,F2", "2,L Alt"}));
        QVERIFY(!QFileInfo::exists(sway.markPath()));

        // Once the recording has stopped, sway has its shortcut back.
        QVERIFY2(sway.move(origin + awayFromEverything), qPrintable(sway.error()));
        QVERIFY2(sway.chord({keyLeftAlt, keyF2}), qPrintable(sway.error()));
        QTRY_VERIFY(QFileInfo::exists(sway.markPath()));
        QCOMPARE(storedTotal(macroFile), 12);

        // The editor closed, the window dragged by its background: sway moves it, as a client
        // cannot place its own window there.
        QVERIFY2(sway.click(origin + editorOk), qPrintable(sway.error()));
        // The client hands the drag to sway on the first motion it sees; a hand moves on until
        // the window follows, then lets go.
        QPoint at = origin + awayFromEverything;
        QVERIFY2(sway.move(at) && sway.input("press"), qPrintable(sway.error()));
        QPoint moved = origin;
        const bool follows = Journey::waitFor([&] {
            at += QPoint(8, 4);
            return sway.move(at) && sway.windowOrigin(journey.processId(), moved) &&
                   moved != origin;
        });
        QVERIFY2(sway.input("release"), qPrintable(sway.error()));
        QVERIFY2(follows, qPrintable(sway.error()));
        const QPoint by = moved - origin;
        QVERIFY2(by.x() > 0 && by.x() == 2 * by.y(),
                 qPrintable(QStringLiteral("moved by %1, %2").arg(by.x()).arg(by.y())));
        QVERIFY(done(journey, journey.stop()));
    }
};

QTEST_GUILESS_MAIN(WaylandJourney)
#include "tst_waylandjourney.moc"
