// The desktop's pointer settings against GNOME's real settings schema. GSettings writes to a
// keyfile in a private configuration folder here, never to the user's settings.
#include "messagelog.h"
#include "pointersettings.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The schema path with slashes, as the keyfile names its group. QSettings reads a key under this
// prefix.
const QString mouseGroup = QStringLiteral("org/gnome/desktop/peripherals/mouse/");

// On failure, QVERIFY returns from this helper only, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Returns an empty array for a file that does not exist, so an absent file reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PointerSettingsTest : public QObject {
    Q_OBJECT

private:
    // GSettings writes its keyfile under glib-2.0/settings inside this folder.
    QTemporaryDir config_; // XDG_CONFIG_HOME
    QTemporaryDir folder_;
    // Created again in init for each test function.
    std::unique_ptr<QSettings> profileFile_;

    QString keyfilePath() const { return config_.filePath("glib-2.0/settings/keyfile"); }
    // GSettings' value as written in the keyfile, in GVariant's text form.
    QString written(const QString &key) const
    {
        // The value is GVariant text, so strings keep their quotes, as in 'flat'.
        return QSettings(keyfilePath(), QSettings::IniFormat).value(mouseGroup + key).toString();
    }
    // Stored in the profile, read back from a fresh reading of the file.
    QVariant stored(const QString &key)
    {
        // The sync puts pending writes on disk before a separate QSettings reads the file.
        profileFile_->sync();
        return QSettings(profileFile_->fileName(), QSettings::IniFormat).value(key);
    }
    PointerSettings settings(pointer::Backend &desktop)
    {
        // Each call wraps the same QSettings, so every PointerSettings in a test shares one
        // profile.
        return PointerSettings(ProfileFile(*profileFile_), desktop);
    }

private slots:
    // GSettings chooses its backend and the keyfile's folder once, on first use.
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        // These must be set before anything uses GSettings. Unsetting GSETTINGS_SCHEMA_DIR lets
        // the system's installed schemas be found.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        qunsetenv("GSETTINGS_SCHEMA_DIR");
    }

    void init()
    {
        // The file is named after the test function, and clear() removes what earlier data rows of
        // the same function left in it.
        profileFile_ = std::make_unique<QSettings>(
            folder_.filePath(QStringLiteral("p%1.bin").arg(QTest::currentTestFunction())),
            QSettings::IniFormat);
        profileFile_->clear();
    }

    void screenScales_data()
    {
        // The speeds fit (w − 10) / 9 below Windows speed 10 and (w − 10) / 10 above it. Screen 1,
        // which is speed 2, gives −8/9, and screen 10, which is speed 20, gives 1. The
        // double-click time falls 70 ms per step from 900: 900 − 70 × 5 = 550.
        QTest::addColumn<uint>("screenValue");
        QTest::addColumn<double>("gnomeSpeed"); // of Windows' speed 1, 2, 10 or 20
        QTest::addColumn<int>("doubleClick");
        QTest::newRow("0") << 0u << -1.0 << 900;
        QTest::newRow("1") << 1u << -8.0 / 9 << 830;
        QTest::newRow("5") << 5u << 0.0 << 550;
        QTest::newRow("10") << 10u << 1.0 << 200;
    }
    void screenScales()
    {
        QFETCH(uint, screenValue);
        QFETCH(double, gnomeSpeed);
        QFETCH(int, doubleClick);
        auto desktop = pointer::makeSystemBackend();
        PointerSettings pointer = settings(*desktop);
        // A fresh profile reads 0 for both settings.
        QCOMPARE(pointer.cursorSpeed(), 0u);
        QCOMPARE(pointer.doubleClickSpeed(), 0u);

        MessageLog log;
        pointer.setCursorSpeed(screenValue);
        pointer.setDoubleClickSpeed(screenValue);
        // An empty log means neither setter reported a failure.
        QCOMPARE(log.lines(), QStringList());

        bool isNumber = false;
        const double speed = written("speed").toDouble(&isNumber);
        // On failure, the whole keyfile is printed.
        QVERIFY2(isNumber, qPrintable(readFile(keyfilePath())));
        // A tolerance is used because −8/9 cannot be written exactly as text.
        QVERIFY2(qAbs(speed - gnomeSpeed) < 1e-9, qPrintable(written("speed")));
        QCOMPARE(written("double-click"), QString::number(doubleClick));
        // The profile stores the screen's value, not the desktop's.
        QCOMPARE(stored("sensor/cursorSpeed_J2").toUInt(), screenValue);
        QCOMPARE(stored("sensor/doubleClickSpeed_J2").toUInt(), screenValue);
        QCOMPARE(pointer.cursorSpeed(), screenValue);
        QCOMPARE(pointer.doubleClickSpeed(), screenValue);
    }

    // Values beyond the screens' scales have no place on the desktop's: they are refused
    // rather than wrapped or clamped, and the profile still keeps them.
    void beyondTheScales()
    {
        auto desktop = pointer::makeSystemBackend();
        PointerSettings pointer = settings(*desktop);
        pointer.setCursorSpeed(5);
        pointer.setDoubleClickSpeed(5);
        // The snapshot is taken after valid writes, so the keyfile exists and later refusals must
        // leave it as it is.
        const QByteArray before = readFile(keyfilePath());

        MessageLog log;
        pointer.setCursorSpeed(11);       // speed 22
        pointer.setCursorSpeed(1u << 31); // 2^32, 0 if it wrapped
        // 900 − 70 × 13 = −10, below any valid time.
        pointer.setDoubleClickSpeed(13);  // -10 ms
        QCOMPARE(log.lines(), (QStringList{"setCursorSpeed Failed", "setCursorSpeed Failed",
                                           "setDoubleClickSpeed Failed"}));
        // No refused value reaches the keyfile.
        QCOMPARE(readFile(keyfilePath()), before);
        // The profile still reports the refused values.
        QCOMPARE(pointer.cursorSpeed(), 1u << 31);
        QCOMPARE(pointer.doubleClickSpeed(), 13u);
    }

    // GNOME has no thresholds: the backend gives back those it was last given.
    void acceleration()
    {
        auto desktop = pointer::makeSystemBackend();
        // The thresholds are given once, with acceleration on. The backend stores none of them on
        // the desktop.
        QVERIFY(desktop->setMouseParameters({3, 7, 1}));
        PointerSettings pointer = settings(*desktop);
        MessageLog log;

        pointer.setAcceleration(false);
        // Turning acceleration off writes the 'flat' profile.
        QCOMPARE(written("accel-profile"), QString("'flat'"));
        QCOMPARE(pointer.acceleration(), false);
        pointer::MouseParameters read;
        QVERIFY(desktop->mouseParameters(read));
        QCOMPARE(read.threshold1, 3);
        QCOMPARE(read.threshold2, 7);
        QCOMPARE(read.acceleration, 0);

        pointer.setAcceleration(true);
        QCOMPARE(written("accel-profile"), QString("'default'"));
        QCOMPARE(pointer.acceleration(), true);
        QVERIFY(desktop->mouseParameters(read));
        QCOMPARE(read.threshold1, 3);
        QCOMPARE(read.threshold2, 7);
        QCOMPARE(read.acceleration, 1);

        QCOMPARE(log.lines(), QStringList());
        // The acceleration does not go into the profile, which stays empty.
        QCOMPARE(stored("sensor/cursorSpeed_J2"), QVariant()); // not a profile setting
        QVERIFY(QSettings(profileFile_->fileName(), QSettings::IniFormat).allKeys().isEmpty());
    }

    // Only KDE keeps a number of lines per wheel notch.
    void wheelLinesByDesktop_data()
    {
        // XDG_CURRENT_DESKTOP may be a colon-separated list, and the KDE match ignores case, as
        // "ubuntu:kde" shows.
        QTest::addColumn<QByteArray>("desktops");
        QTest::addColumn<bool>("applied");
        QTest::newRow("KDE") << QByteArray("KDE") << true;
        QTest::newRow("KDE in a list") << QByteArray("ubuntu:kde") << true;
        QTest::newRow("GNOME") << QByteArray("ubuntu:GNOME") << false;
        QTest::newRow("none") << QByteArray() << false;
    }
    void wheelLinesByDesktop()
    {
        QFETCH(QByteArray, desktops);
        QFETCH(bool, applied);
        const QString kdeGlobals = config_.filePath("kdeglobals");
        // The file left by an earlier row is removed, so a row that is not applied expects no file
        // at all.
        QFile::remove(kdeGlobals);
        qputenv("XDG_CURRENT_DESKTOP", desktops);
        auto desktop = pointer::makeSystemBackend();
        // The variable is read when the backend is made and unset right after, so later tests are
        // not affected.
        qunsetenv("XDG_CURRENT_DESKTOP");

        MessageLog log;
        PointerSettings pointer = settings(*desktop);
        pointer.setVerticalScrollLines(7);
        // The profile keeps the value even when the desktop refuses it.
        QCOMPARE(pointer.verticalScrollLines(), 7u);
        QCOMPARE(stored("sensor/verticalScrollLines_J2").toUInt(), 7u);
        QCOMPARE(readFile(kdeGlobals), applied ? QByteArray("[KDE]\nWheelScrollLines=7\n") : "");
        QCOMPARE(log.lines(),
                 applied ? QStringList() : QStringList{"setVerticalScrollLines Failed"});
    }

    // The rest of a KConfig file stays as it was, KConfig's own syntax included.
    void kdeGlobalsEdit_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // [KDE][Mouse] starts with the same text as [KDE] but is another group, and its
        // WheelScrollLines must stay as it is.
        const QByteArray other =
            "[General]\nColorScheme=BreezeDark\n\n"
            "[KDE][Mouse]\nWheelScrollLines=1\n\n"
            "[Libinput][1133][49271][USB Optical Mouse]\nPointerAcceleration=0.2\n";
        // The spaced key line is rewritten in plain form, and every other line stays where it was.
        QTest::newRow("key present")
            << other + "\n[KDE]\nSingleClick=false\n WheelScrollLines = 3\nLookAndFeel=x\n"
            << other + "\n[KDE]\nSingleClick=false\nWheelScrollLines=12\nLookAndFeel=x\n";
        // A missing key is added at the end of the [KDE] group, before the blank line and the next
        // group.
        QTest::newRow("key absent, group in the middle")
            << QByteArray("[KDE]\nSingleClick=false\n\n[WM]\nactiveFont=Noto\n")
            << QByteArray(
                   "[KDE]\nSingleClick=false\nWheelScrollLines=12\n\n[WM]\nactiveFont=Noto\n");
        // A missing group is appended after a blank line.
        QTest::newRow("group absent") << other << other + "\n[KDE]\nWheelScrollLines=12\n";
        // A newline is supplied before the blank line when the file lacks a final one.
        QTest::newRow("no final newline")
            << QByteArray("[General]\nX=1")
            << QByteArray("[General]\nX=1\n\n[KDE]\nWheelScrollLines=12\n");
    }
    void kdeGlobalsEdit()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = folder_.filePath("kdeglobals");
        writeFile(path, before);
        // The kdeglobals path is passed directly, so the edit goes to a file in the test's own
        // folder.
        auto desktop = pointer::makeGnomeBackend(QString(), path);
        QVERIFY(desktop->setWheelScrollLines(12));
        QCOMPARE(readFile(path), after);
    }

    // A desktop without GNOME's mouse schema: each setting fails with its message and the
    // profile keeps the values. The wheel lines do not depend on GNOME.
    void withoutGnomeSchema_data()
    {
        QTest::addColumn<QByteArray>("otherSchema");
        QTest::newRow("no compiled schemas") << QByteArray();
        QTest::newRow("other schemas only") << QByteArray(
            "<schemalist><schema id=\"org.example.other\" path=\"/org/example/other/\">"
            "<key name=\"speed\" type=\"d\"><default>0</default></key>"
            "</schema></schemalist>");
    }
    void withoutGnomeSchema()
    {
        QFETCH(QByteArray, otherSchema);
        // In the first row the folder stays empty, so there is no compiled schema at all.
        QTemporaryDir schemas;
        if (!otherSchema.isEmpty()) {
            writeFile(schemas.filePath("org.example.other.gschema.xml"), otherSchema);
            const QString compiler = QStandardPaths::findExecutable("glib-compile-schemas");
            QVERIFY(!compiler.isEmpty());
            // The compiled file holds a valid schema without GNOME's mouse schema.
            QCOMPARE(QProcess::execute(compiler, {schemas.path()}), 0);
            QVERIFY(QFile::exists(schemas.filePath("gschemas.compiled")));
        }
        const QString kdeGlobals = folder_.filePath("kdeglobals-noschema");
        auto desktop = pointer::makeGnomeBackend(schemas.path(), kdeGlobals);
        PointerSettings pointer = settings(*desktop);
        // The keyfile is captured before the writes, to prove that none of them reaches it.
        const QByteArray before = readFile(keyfilePath());

        MessageLog log;
        pointer.setCursorSpeed(4);
        pointer.setVerticalScrollLines(9);
        pointer.setDoubleClickSpeed(6);
        // Reading fails, so acceleration reads as false and logs "getAcceleration Failed".
        QCOMPARE(pointer.acceleration(), false);
        pointer.setAcceleration(true);
        // The wheel lines do not appear in the log: that write succeeds.
        QCOMPARE(log.lines(), (QStringList{"setCursorSpeed Failed", "setDoubleClickSpeed Failed",
                                           "getAcceleration Failed", "setAcceleration Failed"}));

        QCOMPARE(readFile(keyfilePath()), before);
        // kdeglobals is created from nothing, with only the [KDE] group.
        QCOMPARE(readFile(kdeGlobals), QByteArray("[KDE]\nWheelScrollLines=9\n"));
        QCOMPARE(stored("sensor/cursorSpeed_J2").toUInt(), 4u);
        QCOMPARE(stored("sensor/verticalScrollLines_J2").toUInt(), 9u);
        QCOMPARE(stored("sensor/doubleClickSpeed_J2").toUInt(), 6u);
        QCOMPARE(pointer.cursorSpeed(), 4u);
        QCOMPARE(pointer.verticalScrollLines(), 9u);
        QCOMPARE(pointer.doubleClickSpeed(), 6u);
    }
};

QTEST_GUILESS_MAIN(PointerSettingsTest)
#include "tst_pointersettings.moc"
