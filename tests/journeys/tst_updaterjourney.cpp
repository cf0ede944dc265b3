// The firmware update started from the help menu outlives configurator: quit while the update
// is under way, the update still ends, the flash holds the image and the updater's output is in
// update.log of the settings folder.
#include "journey.h"

#include "firmware/bootloader.h"
#include "firmwareimage.h"

#include <QtTest>

namespace {

// Window positions, from the scene's layout. The title bar's help button (15 x 15) stands at
// (935, 5); the help menu opens at (790, 24), its rows 21 high from 1 px inside it: the
// updater is row 1. Right of the texts, the menu shows its own colour while not hovered.
const QPoint helpButton(935 + 7, 5 + 7);
const QPoint updaterItem(790 + 40, 24 + 1 + 21 + 10);
const QPoint helpMenuClear(790 + 150, 24 + 1 + 42 + 10);
const QString helpMenuColour = QStringLiteral("#6f2929");

// The updater's buttons stand in its bottom right corner, 11 px from its edges: "Exit"
// (80 x 30) in the corner and "Update" of the same size 6 px to its left.
QPoint updateButton(const Journey::Window &updater)
{
    return {updater.geometry.width() - 11 - 80 - 6 - 40, updater.geometry.height() - 11 - 15};
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class UpdaterJourney : public QObject {
    Q_OBJECT

private slots:
    void updateOutlivesConfigurator_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("family");
        // The updater's window title: the image's header text, or "Update" after its magic
        // number.
        QTest::addColumn<QString>("title");
        // The mouse as Windows presents it, or as Linux hidraw does: the collection that takes
        // the boot loader's entry reports then shares one node with the others.
        QTest::addColumn<bool>("hidraw");
        for (const bool hidraw : {false, true}) {
            const char *presentation = hidraw ? ", hidraw" : "";
            QTest::addRow("553 family%s", presentation) << 0 << "is553type"
                                                        << "^Update$" << hidraw;
            QTest::addRow("541 family%s", presentation) << 2 << "is541type"
                                                        << "^TORVA KX720 固件升级$" << hidraw;
        }
    }

    void updateOutlivesConfigurator()
    {
        QFETCH(int, entry);
        QFETCH(QString, family);
        QFETCH(QString, title);
        QFETCH(bool, hidraw);

        Journey journey;
        QStringList serve{"--entry", QString::number(entry)};
        if (hidraw)
            serve << "--hidraw";
        QVERIFY(done(journey, journey.prepare(serve)));
        // The copy ships the family's updater beside its image, as the build lays them out.
        const QDir shipped(QStringLiteral(KX_RUNTIME_DIR "/update/") + family);
        const QDir updaterFolder(journey.folder() + "/update/" + family);
        QVERIFY(updaterFolder.mkpath("."));
        for (const char *file : {"update", "data.bin"})
            QVERIFY(QFile::copy(shipped.filePath(file), updaterFolder.filePath(file)));
        const fwimage::Image image = fwimage::parse(fileContents(shipped.filePath("data.bin")));
        QVERIFY2(image.rejection.isEmpty(), qPrintable(image.rejection));
        const QByteArray programmed = image.image.leftJustified(simfw::boot::flashSize, '\xff');
        const auto flash = [&journey] {
            return QByteArray::fromHex(journey.mouse().ctl({"flash"}).trimmed().toLatin1());
        };
        QVERIFY(flash() != programmed);

        QVERIFY(done(journey, journey.start()));
        QVERIFY(done(journey, journey.click(helpButton.x(), helpButton.y())));
        QVERIFY(done(journey, journey.waitForColour(helpMenuClear, helpMenuColour)));
        QVERIFY(done(journey, journey.click(updaterItem.x(), updaterItem.y())));

        Journey::Window updater;
        QVERIFY(done(journey, journey.waitForWindow(title, &updater)));
        // Programming a page fails once, as it may on a real mouse: the updater tries the whole
        // sequence again 5 s later by itself, so that the update is surely under way when
        // configurator quits.
        bool faultSet = false;
        journey.mouse().ctl({"fault", "program", "1"}, -1, &faultSet);
        QVERIFY(faultSet);
        QVERIFY(done(journey, journey.click(updater, updateButton(updater))));
        // The copy is writable, so configurator runs in place: its folder is the settings folder.
        const QString log = journey.folder() + "/update.log";
        QTRY_VERIFY_WITH_TIMEOUT(fileContents(log).contains("Program Error"), 20000);

        QVERIFY(done(journey, journey.stop()));
        QVERIFY(flash() != programmed);
        QVERIFY(Journey::running(updater.pid));
        QTRY_COMPARE_WITH_TIMEOUT(flash(), programmed, 20000);
        QTRY_VERIFY(fileContents(log).contains("Update Success"));
        QTRY_COMPARE(journey.mouse().state().value("mode").toString(), QStringLiteral("normal"));
    }
};

QTEST_GUILESS_MAIN(UpdaterJourney)
#include "tst_updaterjourney.moc"
