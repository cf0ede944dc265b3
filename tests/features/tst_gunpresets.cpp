// The gun preset library and the selected preset of a profile.
#include "gunpresets.h"

#include <QSettings>
#include <QtTest>

class GunPresetsTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder is shared by every test function and removed with the test object, so
    // each function uses its own file name inside it.
    QTemporaryDir folder_;

private slots:
    void editPresets()
    {
        const QString path = folder_.filePath("gunData.bin");
        // The file is written before GunPresets is constructed, so the library starts from an
        // existing file. The unrelated "keep" preset must survive every edit below.
        QSettings(path, QSettings::IniFormat).setValue("gunData/keep", QVariantList{"R-Click", 1});
        GunPresets presets(path);
        // The first element is the name. preset returns only the values after it.
        presets.save({"P1", "L-Click", 10, 0, -10, 0});
        QCOMPARE(presets.preset("P1"), (QVariantList{"L-Click", 10, 0, -10, 0}));

        // With mode 1, the old name given last is replaced by the new name and values.
        presets.modify(1, {"P2", "L-Click", 20, 1, 2, 3, "P1"});
        QVERIFY(presets.preset("P1").isEmpty());
        QCOMPARE(presets.preset("P2"), (QVariantList{"L-Click", 20, 1, 2, 3}));

        // Mode 2 leaves the preset in place, and mode 0 deletes it.
        presets.modify(2, {"P2"});
        QVERIFY(!presets.preset("P2").isEmpty());
        presets.modify(0, {"P2"});
        QVERIFY(presets.preset("P2").isEmpty());

        // Read back from the text of the file, as the next start would.
        const QStringList keys = QSettings(path, QSettings::IniFormat).allKeys();
        // After the edits, only the seeded key is left in the file.
        QCOMPARE(keys, QStringList{"gunData/keep"});
        QCOMPARE(presets.preset("keep").size(), 2);
    }

    // Kept after the first reading, the library still sees what another program writes.
    void changesOnDiskAreSeen()
    {
        const QString path = folder_.filePath("shared.bin");
        QSettings(path, QSettings::IniFormat).setValue("gunData/a", QVariantList{"L-Click", 1});
        GunPresets presets(path);
        QCOMPARE(presets.preset("a"), (QVariantList{"L-Click", 1}));
        // A separate QSettings rewrites the file after the library has read it once.
        QSettings(path, QSettings::IniFormat).setValue("gunData/a", QVariantList{"R-Click", 22, 3});
        QCOMPARE(presets.preset("a"), (QVariantList{"R-Click", 22, 3}));
        // Once the file is gone, the preset reads as empty.
        QFile::remove(path);
        QVERIFY(presets.preset("a").isEmpty());
    }

    void absentFileIsNeverCreated()
    {
        const QString path = folder_.filePath("absent.bin");
        GunPresets presets(path);
        // Without an existing file, neither save nor modify writes one, so P1 is never stored.
        presets.save({"P1", "L-Click", 10, 0, -10, 0});
        presets.modify(1, {"P2", "L-Click", 20, 1, 2, 3, "P1"});
        QVERIFY(presets.preset("P1").isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    void selection()
    {
        QSettings file(folder_.filePath("p1.bin"), QSettings::IniFormat);
        ProfileFile profile(file);
        // Before any selection, the result is an empty string, not an invalid QVariant.
        QCOMPARE(selectedGun(profile, 0), QVariant(QString()));
        selectGun(profile, 0, "P1");
        QCOMPARE(selectedGun(profile, 0), QVariant("P1"));
    }
};

QTEST_GUILESS_MAIN(GunPresetsTest)
#include "tst_gunpresets.moc"
