// Keys recorded as a user types them, through either capture: the desktop capture of an X11
// session, and the capture of the program's own window that runs where no desktop capture can
// (a native Wayland window; forced here with KX720_KEY_CAPTURE=window). Both record the same
// steps and send the same bytes; keys the window would act on (Enter, Escape, Tab) are
// recorded and do nothing else. Only the desktop capture hears a key typed into another
// program's window.
#include "journey.h"
#include "macrochooser.h"
#include "macroeditor.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QtTest>

namespace {

// The window of another program, placed in the screen's bottom right, clear of configurator's.
const QString otherTitle = QStringLiteral("another program");

// Runs xdotool on the journey's display; its output goes to out.
bool xdotool(Journey &journey, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(journey.environment());
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return false;
    if (out)
        *out = xdotool.readAllStandardOutput().trimmed();
    return true;
}

// The sequence's steps as the file holds them, with every measured delay as "0,*".
QStringList recordedKinds(const QString &macroFile)
{
    QStringList kinds;
    QString why;
    if (!delaysMasked(storedSteps(macroFile), &kinds, &why))
        qWarning("%s", qPrintable(why));
    return kinds;
}

} // namespace

class CaptureJourney : public QObject {
    Q_OBJECT

    static QList<int> mouseMacro(Journey &journey, int slot)
    {
        return numbers(journey.mouse().state().value("macros").toArray().at(slot));
    }

    static QList<int> mouseEntry(Journey &journey, int button)
    {
        return numbers(journey.mouse().state().value("key_matrix")).mid(4 * button, 4);
    }

    // A new macro at this list position, recording with the times between the keys.
    static bool startRecording(Journey &journey, const QString &macroFile, int position)
    {
        return journey.click(newMacro) &&
               Journey::waitFor([&] { return QFileInfo::exists(macroFile); }) &&
               journey.waitForColour(clearOfRow(macroRow(position)), selectedColour) &&
               journey.click(recordButton) &&
               journey.move(awayFromEverything.x(), awayFromEverything.y()) &&
               journey.waitForColour(recordButton, recordingColour);
    }

    // Stops once the sequence shows its last row, as a user waits to see the last key.
    static bool stopRecording(Journey &journey, int lastRow)
    {
        return journey.waitForColourGone(sequenceIcon(lastRow), listColour) &&
               journey.click(recordButton) &&
               journey.waitForColourGone(recordButton, recordingColour);
    }

private slots:
    void recordsAndCaptures_data()
    {
        QTest::addColumn<QString>("capture");
        QTest::addColumn<bool>("hearsOtherWindows");
        QTest::newRow("desktop capture") << QString() << true;
        QTest::newRow("window capture") << QString("window") << false;
    }

    void recordsAndCaptures()
    {
        QFETCH(QString, capture);
        QFETCH(bool, hearsOtherWindows);
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", "0"})));
        if (!capture.isEmpty())
            journey.setEnvironment("KX720_KEY_CAPTURE", capture);
        QVERIFY(done(journey, journey.start()));
        QProcess other;
        other.setProcessEnvironment(journey.environment());
        other.start("xmessage", {"-geometry", "+1100+900", "-title", otherTitle, "other"});
        const auto endOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        QByteArray otherWindow;
        QVERIFY(xdotool(journey, {"search", "--sync", "--onlyvisible", "--name", otherTitle},
                        &otherWindow));
        QVERIFY(done(journey, journey.focusMainWindow()));
        const QString folder = journey.folder() + "/modules/macro/";

        // Keys the window would act on, recorded in order with the times between them.
        QVERIFY(done(journey, journey.click(macroManager)));
        QVERIFY(done(journey, journey.waitForColour(inEditor(100, 340), listColour)));
        QVERIFY(done(journey, journey.click(recTime)));
        QVERIFY(done(journey, startRecording(journey, folder + "Macro_0.bin", 0)));
        for (const char *key : {"a", "Return", "Escape", "Tab"})
            QVERIFY(done(journey, journey.key(key)));
        QVERIFY(done(journey, stopRecording(journey, 14)));
        const QStringList keys{"1,A",   "0,*", "2,A",   "0,*", "1,Enter", "0,*", "2,Enter", "0,*",
                               "1,Esc", "0,*", "2,Esc", "0,*", "1,Tab",   "0,*", "2,Tab"};
        QTRY_COMPARE(recordedKinds(folder + "Macro_0.bin"), keys);

        // A key typed into another program's window, then one into this window.
        QVERIFY(done(journey, startRecording(journey, folder + "Macro_1.bin", 1)));
        QVERIFY(xdotool(journey, {"windowfocus", "--sync", otherWindow}));
        QVERIFY(done(journey, journey.key("c")));
        QVERIFY(done(journey, journey.focusMainWindow()));
        QVERIFY(done(journey, journey.key("b")));
        const QStringList elsewhere =
            hearsOtherWindows ? QStringList{"1,C", "0,*", "2,C", "0,*", "1,B", "0,*", "2,B"}
                              : QStringList{"1,B", "0,*", "2,B"};
        QVERIFY(done(journey, stopRecording(journey, elsewhere.size() - 1)));
        QTRY_COMPARE(recordedKinds(folder + "Macro_1.bin"), elsewhere);

        // Escape closed nothing: the editor's OK closes it. The first macro on button 3.
        QVERIFY(done(journey, journey.click(editorOk)));
        QVERIFY(done(journey, bindMacro(journey, 2, 0)));
        const QList<int> macro = macro553(storedSteps(folder + "Macro_0.bin"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(mouseMacro(journey, 0), macro, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(mouseEntry(journey, 2), (QList<int>{9, 0, 3, 0}), 10000);

        // The key capture takes Enter, Escape and Tab as keys and stays open: Tab on button 5.
        QVERIFY(done(journey, journey.click(buttonRow(4))));
        QVERIFY(done(journey, journey.click(menuItem(4, assignKeyboardKey))));
        QVERIFY(done(journey, journey.waitForColour(keyCaptureBox, listColour)));
        for (const char *key : {"Return", "Escape", "Tab"})
            QVERIFY(done(journey, journey.key(key)));
        QVERIFY(done(journey, journey.waitForColour(keyCaptureBox, listColour)));
        QVERIFY(done(journey, journey.click(keyCaptureOk)));
        QTRY_COMPARE_WITH_TIMEOUT(mouseEntry(journey, 4), (QList<int>{0, 0, 0x2B, 0}), 10000);
        QCOMPARE(storedNumbers(journey.profileFile(1), "keydefine_J2/4"),
                 (QList<int>{0, 0, 0x2B, 0}));
    }
};

QTEST_GUILESS_MAIN(CaptureJourney)
#include "tst_capturejourney.moc"
