// The mouse pulled out in the middle of a profile switch and of a macro upload, and plugged in
// again: afterwards it must hold the current profile, as the same steps without the pull leave
// it, and the profile files must be as those steps write them. Each family runs the steps twice:
// once clean, for the mouse's state and the files after each step and for the transfers each
// send takes; then with the mouse set to unplug itself after K of a send's transfers, at the
// start, in the middle and just before the end of the switch, and in the middle of the macro's
// bulk reports.
#include "journey.h"
#include "journeychecks.h"
#include "macrochooser.h"
#include "parameterblock.h"
#include "profilemanager.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSettings>
#include <QtTest>

#include <algorithm>

namespace {

// The library's one macro, bound to the middle button from the chooser's first row.
const QStringList burstSteps{"1,A", "0,30", "2,A"};
constexpr int middleButton = 2;
constexpr int burstPosition = 0;

// The second profile (number 1, file p2.bin) differs from the shipped first one in its report
// rate, its DPI values, its lighting and its fourth button, which types the key B.
void writeSecondProfile(const QString &path)
{
    const QVariantList dpi{600, 1100, 1900, 2700, 3600, 5200, 6400, 10000};
    QSettings profile(path, QSettings::IniFormat);
    profile.setValue("sensor/reportRate_J2", 2);
    profile.setValue("sensor/dpi_J2", dpi);
    profile.setValue("sensor/dpi_J1", dpi);
    profile.setValue("color_J2/ledEffect1", QVariantList{2, 2, 2});
    profile.setValue("color_J2/ledEffect2", QVariantList{2, 2, 2});
    profile.setValue("keydefine_J2/3", QVariantList{0, 0, 5, 0});
    profile.setValue("keydefine_J1/3", QVariantList{0, 0, 5, 0});
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The transfers that reached the mouse, in order: what fault unplug counts.
QList<QJsonObject> transfers(const QList<QJsonObject> &log)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : log) {
        const QString op = line.value("op").toString();
        if (op == QLatin1String("set_feature") || op == QLatin1String("get_feature") ||
            op == QLatin1String("write"))
            found.append(line);
    }
    return found;
}

// Waits until the program has sent all it meant to and takes clicks again. A send is a burst of
// transfers (no gap of 0.4 s); the scene holds its input for 1.2 s from the send's first
// command and says nothing when it lets go: on the 553 family the sends outlast that hold, on
// the 541 family they end 0.7 s before it. So the program is idle once the mouse has heard
// nothing for 0.6 s, counted from the call at the earliest (a click's send may not have begun),
// and 2 s have passed since the last burst began, which leaves 0.8 s for a slow GUI thread (the
// sanitizers) to let go. The simulator stamps its log with the monotonic clock that
// QDeadlineTimer reads.
bool settle(Journey &journey)
{
    constexpr qint64 burstGapUs = 400000;
    constexpr qint64 quietUs = 600000;
    constexpr qint64 heldUs = 2000000;
    const auto monotonicUs = [] { return QDeadlineTimer::current().deadlineNSecs() / 1000; };
    const qint64 began = monotonicUs();
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        const QList<QJsonObject> sent = transfers(journey.mouse().log());
        const qint64 now = monotonicUs();
        const auto at = [&sent](qsizetype i) {
            return static_cast<qint64>(sent[i].value("t_us").toDouble());
        };
        qsizetype first = sent.size() - 1;
        while (first > 0 && at(first) - at(first - 1) < burstGapUs)
            --first;
        const qint64 last = sent.isEmpty() ? began : std::max(began, at(sent.size() - 1));
        if (now - last >= quietUs && (sent.isEmpty() || now - at(first) >= heldUs))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// What the mouse holds of the profile. The 541 family's parameter block ends with the change
// flags, which tell the mouse what a block changes rather than hold a setting, and which the
// block's last button entry, cut short, repeats: a profile sent again after a reconnect names
// everything as changed, whatever the step that was cut named.
QJsonObject settingsHeld(Journey &journey)
{
    QJsonObject settings = heldSettings(journey);
    QJsonArray block = settings.value("parameter_block").toArray();
    for (int flags = parameterblock::changeFlagsByte - 1; flags <= parameterblock::changeFlagsByte;
         ++flags) {
        if (flags < block.size())
            block[flags] = 0;
    }
    settings.insert("parameter_block", block);
    return settings;
}

// The setting keys whose values differ, for the failure message.
QString differences(const QJsonObject &held, const QJsonObject &expected)
{
    QStringList keys;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (held.value(it.key()) != it.value())
            keys << QStringLiteral("%1 (%2, not %3)")
                        .arg(it.key(),
                             QString::fromUtf8(
                                 QJsonDocument(QJsonObject{{"v", held.value(it.key())}})
                                     .toJson(QJsonDocument::Compact)),
                             QString::fromUtf8(QJsonDocument(QJsonObject{{"v", it.value()}})
                                                   .toJson(QJsonDocument::Compact)));
    }
    return QStringLiteral("mouse differs from the profile in ") + keys.join(", ");
}

// What the clean run leaves after each step.
struct Clean {
    QJsonObject second;
    QJsonObject first;
    QJsonObject bound;
    QByteArray firstFile;
    QByteArray secondFile;
    QByteArray boundFile;
    int switchTransfers = 0;
    // How many of the macro upload's transfers reach the mouse when it leaves in the middle of
    // the macro's bulk reports.
    int midMacro = 0;
};

} // namespace

class ReconnectJourney : public QObject {
    Q_OBJECT

    static bool prepare(Journey &journey, int entry)
    {
        if (!journey.prepare({"--entry", QString::number(entry)}))
            return false;
        writeSecondProfile(journey.profileFile(2));
        QSettings names(journey.folder() + "/modules/setting/name.bin", QSettings::IniFormat);
        names.setValue("profile/profileName", QStringList{"Standard0", "Second1"});
        names.setValue("macro/macroName", QStringList{"Burst", "loadervextor"});
        writeMacro(journey.folder(), "Burst", 0, burstSteps);
        return true;
    }

    // Opens the profile manager on row from and selects row to, which the program takes as
    // current at once; the profile goes to the mouse when the manager closes.
    static bool selectProfile(Journey &journey, int from, int to)
    {
        return openProfiles(journey, from) && journey.click(profileRow(to)) &&
               journey.waitForColour(clearOfRow(to), selectedRowColour) && settle(journey);
    }

    static bool switchProfile(Journey &journey, int from, int to)
    {
        return selectProfile(journey, from, to) && journey.click(profilesClose) && settle(journey);
    }

    static void runClean(int entry, Clean &clean)
    {
        Journey journey;
        QVERIFY(done(journey, prepare(journey, entry)));
        QVERIFY(done(journey, journey.start()));
        QVERIFY(done(journey, settle(journey)));
        clean.firstFile = bytesOf(journey.profileFile(1));

        QVERIFY(done(journey, selectProfile(journey, 0, 1)));
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.click(profilesClose)));
        QVERIFY(done(journey, settle(journey)));
        clean.switchTransfers = transfers(journey.mouse().log()).size();
        clean.second = settingsHeld(journey);
        clean.secondFile = bytesOf(journey.profileFile(2));

        QVERIFY(done(journey, switchProfile(journey, 1, 0)));
        clean.first = settingsHeld(journey);
        QVERIFY(clean.first != clean.second);

        QVERIFY(done(journey, chooseMacro(journey, middleButton, burstPosition)));
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.click(chooserOk)));
        QVERIFY(done(journey, settle(journey)));
        const QList<QJsonObject> sent = transfers(journey.mouse().log());
        QString ops;
        for (const QJsonObject &line : sent)
            ops += line.value("op").toString().at(0).toUpper();
        // The macro's bulk reports are the first run of writes; the mouse leaves after half of
        // them, or after the request that opens them when there is only one.
        const int first = static_cast<int>(ops.indexOf('W'));
        QVERIFY2(first > 0, qPrintable(ops));
        int reports = 0;
        while (ops.mid(first + reports, 1) == QLatin1String("W"))
            ++reports;
        clean.midMacro = first + reports / 2;
        clean.bound = settingsHeld(journey);
        QVERIFY(clean.bound != clean.first);
        clean.boundFile = bytesOf(journey.profileFile(1));
        qInfo("clean run: the switch takes %d transfers, the macro upload %s (S set_feature, "
              "G get_feature, W write)",
              clean.switchTransfers, qPrintable(ops));
    }

    // Sets the mouse to leave after count transfers, clicks at point, waits until the program
    // has seen it go, plugs it in again and waits until the program has it back: what the mouse
    // holds before that may already match, with the program's resend still to come.
    static void unplugAfter(Journey &journey, int count, QPoint point)
    {
        const int removed = linesOf(journey, "Device removed");
        const int connected = linesOf(journey, "Device Connect");
        journey.mouse().clearLog();
        bool armed = false;
        journey.mouse().ctl({"fault", "unplug", QString::number(count)}, -1, &armed);
        QVERIFY(armed);
        QVERIFY(done(journey, journey.click(point)));
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, "Device removed"), removed + 1, 10000);
        QCOMPARE(transfers(journey.mouse().log()).size(), count);
        journey.mouse().ctl({"plug"});
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, "Device Connect"), connected + 1, 10000);
    }

    static void expectHeld(Journey &journey, const QJsonObject &expected)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(settingsHeld(journey) == expected,
                                  qPrintable(differences(settingsHeld(journey), expected)), 20000);
    }

private slots:
    void unplugMidSend_data() { addFamilyRows(); }

    void unplugMidSend()
    {
        QFETCH(int, entry);
        Clean clean;
        runClean(entry, clean);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clean.switchTransfers >= 2);

        Journey journey;
        QVERIFY(done(journey, prepare(journey, entry)));
        QVERIFY(done(journey, journey.start()));
        QVERIFY(done(journey, settle(journey)));
        // The first, the middle and the last but one of the switch's transfers: on the 541
        // family, whose switch is one command and its bulk report, these are all the first.
        const int sent = clean.switchTransfers;
        QList<int> points = QSet<int>{1, sent / 2, sent - 1}.values();
        std::sort(points.begin(), points.end());
        for (int count : points) {
            qInfo("profile switch, unplugged after %d of %d transfers", count,
                  clean.switchTransfers);
            QVERIFY(done(journey, selectProfile(journey, 0, 1)));
            unplugAfter(journey, count, profilesClose);
            if (QTest::currentTestFailed())
                return;
            expectHeld(journey, clean.second);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(bytesOf(journey.profileFile(2)), clean.secondFile);
            QCOMPARE(bytesOf(journey.profileFile(1)), clean.firstFile);

            QVERIFY(done(journey, settle(journey)));
            QVERIFY(done(journey, switchProfile(journey, 1, 0)));
            expectHeld(journey, clean.first);
            if (QTest::currentTestFailed())
                return;
        }

        // The macro upload from a start of its own, as the clean run binds it after its
        // switches: each pull is checked against one known state.
        qInfo("macro upload, unplugged after %d transfers", clean.midMacro);
        Journey binding;
        QVERIFY(done(binding, prepare(binding, entry)));
        QVERIFY(done(binding, binding.start()));
        QVERIFY(done(binding, settle(binding)));
        QVERIFY(done(binding, switchProfile(binding, 0, 1)));
        QVERIFY(done(binding, switchProfile(binding, 1, 0)));
        QVERIFY(done(binding, chooseMacro(binding, middleButton, burstPosition)));
        unplugAfter(binding, clean.midMacro, chooserOk);
        if (QTest::currentTestFailed())
            return;
        expectHeld(binding, clean.bound);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(bytesOf(binding.profileFile(1)), clean.boundFile);
    }
};

QTEST_GUILESS_MAIN(ReconnectJourney)
#include "tst_reconnectjourney.moc"
