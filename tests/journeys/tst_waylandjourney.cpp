// configurator in a Wayland session: under weston, headless, with Qt's wayland plugin and no X
// server in reach. Left to choose, it runs natively on Wayland, draws its window, connects to
// the mouse, records keys in its own window, and ends cleanly on SIGTERM. The last screen is
// kept beside the build's tests for a look.
#include "journey.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
constexpr int sceneDrawn = 400000;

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
        // A Wayland session with no X server: the program is left to choose its platform.
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM"})
            journey.setEnvironment(name, QString());
        journey.setEnvironment("XDG_SESSION_TYPE", "wayland");
        journey.setEnvironment("WAYLAND_DISPLAY", weston.socket());
        // The headless backend has no seat, and Qt 6.4's text input reaches for one when a text
        // field is made; every desktop has a seat, so only this compositor goes without it.
        journey.setEnvironment("QT_IM_MODULE", "none");
        // The shell's grey background first, so that the scene's dark pixels tell.
        QImage desktop;
        QVERIFY2(Journey::waitFor(
                     [&] {
                         desktop = weston.screenshot();
                         return !desktop.isNull() && darkPixels(desktop) < sceneDrawn / 4;
                     },
                     10000),
                 qPrintable(weston.error()));

        QVERIFY(done(journey, journey.launch()));
        QVERIFY2(
            Journey::waitFor([&] { return journey.output().contains("Device Connect"); }, 20000),
            journey.output().constData());
        QImage screen;
        const bool drawn = Journey::waitFor(
            [&] {
                screen = weston.screenshot();
                return !screen.isNull() && darkPixels(screen) - darkPixels(desktop) > sceneDrawn;
            },
            20000);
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
};

QTEST_GUILESS_MAIN(WaylandJourney)
#include "tst_waylandjourney.moc"
