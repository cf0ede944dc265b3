// The profile file schema: defaults, the text form of every value shape, files written by the
// Windows program, and the keys of one mouse family kept while the other's are written.
#include "describe.h"
#include "profilefile.h"
#include "scratchfolder.h"

#include <QSettings>
#include <QtTest>

using profile::Key;
// Lets profile::Key be a column type of QTest data tables.
Q_DECLARE_METATYPE(profile::Key)

class ProfileFileTest : public QObject {
    Q_OBJECT

private slots:
    // Defaults as describe() prints them, type then value. List keys give an empty list and
    // counters give 0 of their type. Both slider levels give 4 and a selected gun gives the empty
    // string. A macro name gives the integer 0 rather than text, and the exported keys give empty
    // string lists. index matters only for indexed keys.
    void absentKeysGiveTheirDefaults_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keydefine_J2/3") << Key::KeyDefine553 << 3 << "QVariantList:[]";
        QTest::newRow("keydefine_J1/3") << Key::KeyDefine541 << 3 << "QVariantList:[]";
        QTest::newRow("dpi_J2") << Key::Dpi553 << 0 << "QVariantList:[]";
        QTest::newRow("dpi_J1") << Key::Dpi541 << 0 << "QVariantList:[]";
        QTest::newRow("dpi_Select1") << Key::DpiSelect553 << 0 << "QVariantList:[]";
        QTest::newRow("dpi_Select2") << Key::DpiSelect541 << 0 << "QVariantList:[]";
        QTest::newRow("reportRate_J2") << Key::ReportRate << 0 << "int:0";
        QTest::newRow("ledEffect1") << Key::LedEffect553 << 0 << "QVariantList:[]";
        QTest::newRow("ledEffect2") << Key::LedEffect541 << 0 << "QVariantList:[]";
        QTest::newRow("type0") << Key::StageColor << 0 << "QVariantList:[]";
        QTest::newRow("cursorSpeed_J2") << Key::CursorSpeed << 0 << "uint:0";
        QTest::newRow("verticalScrollLines_J2") << Key::VerticalScrollLines << 0 << "uint:0";
        QTest::newRow("doubleClickSpeed_J2") << Key::DoubleClickSpeed << 0 << "uint:0";
        QTest::newRow("XYSensitive/0") << Key::XYSensitive << 0 << "int:4";
        QTest::newRow("XYSensitive/1") << Key::XYSensitive << 1 << "int:4";
        QTest::newRow("selectGun/0") << Key::SelectGun << 0 << "QString:";
        QTest::newRow("macro/3") << Key::MacroName << 3 << "int:0";
        QTest::newRow("profile/name") << Key::ExportedMacroNames << 0 << "QStringList:[]";
        QTest::newRow("profile/0") << Key::ExportedMacro << 0 << "QStringList:[]";
    }

    void absentKeysGiveTheirDefaults()
    {
        QFETCH(Key, key);
        QFETCH(int, index);
        QFETCH(QString, expected);
        ScratchFolder folder;
        // The path names a file that does not exist yet.
        QSettings settings(folder.path(QStringLiteral("p1.bin")), QSettings::IniFormat);
        QCOMPARE(describe(ProfileFile(settings).value(key, index)), expected);
        // Reading defaults must not create the file.
        QVERIFY(!QFile::exists(settings.fileName()));
    }

    // Each row writes one value and checks the value read back and a piece of the raw file. Lists
    // of two or more numbers are stored as comma text. A list of one goes into the serialised
    // @Variant form, because a single plain value reads back as no list. An empty list is stored
    // as @Invalid(). Indexed keys land in their own group with the index as key, and a text
    // containing a comma is quoted.
    void everyShapeSurvivesTheFile_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("line");
        const QVariantList dpi{400, 800, 1600, 2400, 3200, 4800, 6400, 12000};
        QTest::newRow("eight numbers") << Key::Dpi553 << 0 << QVariant(dpi)
                                       << "QVariantList:[400|800|1600|2400|3200|4800|6400|12000]"
                                       << "dpi_J2=400, 800, 1600, 2400, 3200, 4800, 6400, 12000";
        QTest::newRow("one number")
            << Key::Dpi541 << 0 << QVariant(QVariantList{800}) << "QVariantList:[800]"
            << "dpi_J1=@Variant(";
        QTest::newRow("one number the scene passed as a real")
            << Key::LedEffect541 << 0 << QVariant(QVariantList{5.0}) << "QVariantList:[5]"
            << "ledEffect2=@Variant(";
        QTest::newRow("empty list")
            << Key::LedEffect553 << 0 << QVariant(QVariantList{}) << "QVariantList:[]"
            << "ledEffect1=@Invalid()";
        QTest::newRow("function code of the last button")
            << Key::KeyDefine553 << 15 << QVariant(QVariantList{9, 0, 2, 0})
            << "QVariantList:[9|0|2|0]"
            << "[keydefine_J2]\n15=9, 0, 2, 0";
        QTest::newRow("colour table type 0")
            << Key::StageColor << 0 << QVariant(QVariantList{255, 0, 0}) << "QVariantList:[255|0|0]"
            << "type0=255, 0, 0";
        QTest::newRow("int") << Key::ReportRate << 0 << QVariant(8) << "int:8"
                             << "reportRate_J2=8";
        QTest::newRow("uint") << Key::CursorSpeed << 0 << QVariant(10u) << "uint:10"
                              << "cursorSpeed_J2=10";
        QTest::newRow("slider level") << Key::XYSensitive << 1 << QVariant(7) << "int:7"
                                      << "[XYSensitive]\n1=7";
        // A level that is not whole keeps its double type instead of being cut to an int.
        QTest::newRow("slider level, not whole")
            << Key::XYSensitive << 0 << QVariant(2.5) << "double:2.5"
            << "0=2.5";
        QTest::newRow("text") << Key::SelectGun << 0 << QVariant(QStringLiteral("P1"))
                              << "QString:P1"
                              << "[selectGun]\n0=P1";
        QTest::newRow("text with a comma")
            << Key::MacroName << 5 << QVariant(QStringLiteral("Burst, fast"))
            << "QString:Burst, fast"
            << "5=\"Burst, fast\"";
        // Text beyond ASCII is stored as such, not escaped.
        QTest::newRow("text beyond ASCII")
            << Key::MacroName << 3 << QVariant(QStringLiteral("宏 1")) << "QString:宏 1"
            << "3=宏 1";
        QTest::newRow("one macro name")
            << Key::ExportedMacroNames << 0 << QVariant(QStringList{QStringLiteral("Combo")})
            << "QStringList:[Combo]"
            << "name=Combo";
        // Each macro entry holding a comma is quoted on its own; the plain repeat count is not.
        QTest::newRow("macro lines and repeat")
            << Key::ExportedMacro << 1
            << QVariant(
                   QStringList{QStringLiteral("1,A"), QStringLiteral("0,50"), QStringLiteral("3")})
            << "QStringList:[1,A|0,50|3]"
            << "1=\"1,A\", \"0,50\", 3";
    }

    // The write happens in a block, so the QSettings is destroyed and its changes synced before
    // the raw bytes are read. The value is then checked three ways: through the writer's settings,
    // in the raw text, and from freshCopy's copy at another path. The last check makes the value
    // come from parsing the file rather than from state kept for the first path.
    void everyShapeSurvivesTheFile()
    {
        QFETCH(Key, key);
        QFETCH(int, index);
        QFETCH(QVariant, written);
        QFETCH(QString, expected);
        QFETCH(QString, line);
        ScratchFolder folder;
        const QString name = folder.path(QStringLiteral("p1.bin"));
        {
            QSettings settings(name, QSettings::IniFormat);
            ProfileFile(settings).setValue(key, written, index);
            QCOMPARE(describe(ProfileFile(settings).value(key, index)), expected);
        }
        // On failure the message shows the whole file.
        QVERIFY2(QString::fromUtf8(ScratchFolder::read(name)).contains(line),
                 ScratchFolder::read(name).constData());
        QSettings reread(folder.freshCopy(name), QSettings::IniFormat);
        QCOMPARE(describe(ProfileFile(reread).value(key, index)), expected);
    }

    // Fixtures written by the Windows program: p1.bin for the profile keys and export.pf for an
    // exported profile group. They cover a real stored in serialised form, the invalid marker, a
    // list under the other family's key, the last button index, and an escaped and a quoted macro
    // name.
    void filesOfTheWindowsProgramLoad_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        const QString p1 = QStringLiteral("windows/p1.bin");
        const QString pf = QStringLiteral("windows/export.pf");
        QTest::newRow("list") << p1 << Key::Dpi553 << 0
                              << "QVariantList:[400|800|1600|2400|3200|4800|6400|12000]";
        QTest::newRow("one real in variant form") << p1 << Key::Dpi541 << 0 << "QVariantList:[800]";
        QTest::newRow("invalid marker") << p1 << Key::DpiSelect541 << 0 << "QVariantList:[]";
        QTest::newRow("other family's list")
            << p1 << Key::KeyDefine541 << 1 << "QVariantList:[1|0|241|0]";
        QTest::newRow("index 15") << p1 << Key::KeyDefine553 << 15 << "QVariantList:[0|0|0|0]";
        QTest::newRow("uint") << p1 << Key::CursorSpeed << 0 << "uint:5";
        QTest::newRow("int") << p1 << Key::ReportRate << 0 << "int:8";
        QTest::newRow("slider") << p1 << Key::XYSensitive << 0 << "int:6";
        QTest::newRow("escaped name") << p1 << Key::MacroName << 3 << "QString:宏1";
        QTest::newRow("quoted name") << p1 << Key::MacroName << 5 << "QString:Burst, fast";
        QTest::newRow("one macro name")
            << pf << Key::ExportedMacroNames << 0 << "QStringList:[宏1]";
        QTest::newRow("macro content")
            << pf << Key::ExportedMacro << 0 << "QStringList:[1,A|0,50|2,A|1]";
    }

    void filesOfTheWindowsProgramLoad()
    {
        QFETCH(QString, fixture);
        QFETCH(Key, key);
        QFETCH(int, index);
        QFETCH(QString, expected);
        ScratchFolder folder;
        QSettings settings(folder.copyFixture(fixture, QStringLiteral("p.bin")),
                           QSettings::IniFormat);
        QCOMPARE(describe(ProfileFile(settings).value(key, index)), expected);
    }

    // storedIndexes lists the keys present in an indexed key's group. The Windows profile holds
    // macro names at 3 and 5 and colour tables at 0 and 1.
    void storedIndexesListOnlyIndexes()
    {
        ScratchFolder folder;
        QSettings p1(folder.copyFixture(QStringLiteral("windows/p1.bin"), QStringLiteral("p1.bin")),
                     QSettings::IniFormat);
        QCOMPARE(ProfileFile(p1).storedIndexes(Key::MacroName), QStringList({"3", "5"}));
        QCOMPARE(ProfileFile(p1).storedIndexes(Key::StageColor), QStringList({"0", "1"}));
        QSettings pf(
            folder.copyFixture(QStringLiteral("windows/export.pf"), QStringLiteral("export.pf")),
            QSettings::IniFormat);
        // profile/name shares the group with the macro contents.
        QCOMPARE(ProfileFile(pf).storedIndexes(Key::ExportedMacro), QStringList({"0"}));
    }

    // A stored value of the wrong shape gives the key's default, as in the absent-key rows. An
    // unquoted comma makes QSettings return a list, which is no int, level or name. A negative
    // number is no uint, and a single plain value is no list. Serialised data that is cut short or
    // of absurd length is dropped.
    void unreadableValuesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("list for an int")
            << QByteArray("[sensor]\nreportRate_J2=1, 2\n") << Key::ReportRate << 0 << "int:0";
        QTest::newRow("negative uint")
            << QByteArray("[sensor]\ncursorSpeed_J2=-3\n") << Key::CursorSpeed << 0 << "uint:0";
        QTest::newRow("word for a level")
            << QByteArray("[XYSensitive]\n0=fast\n") << Key::XYSensitive << 0 << "int:4";
        QTest::newRow("list for a level")
            << QByteArray("[XYSensitive]\n1=3, 4\n") << Key::XYSensitive << 1 << "int:4";
        // Unquoted, the comma splits the name into a list, so the name's default, the integer 0,
        // comes back.
        QTest::newRow("list for a name")
            << QByteArray("[macro]\n3=Burst, fast\n") << Key::MacroName << 3 << "int:0";
        QTest::newRow("serialised list for a name")
            << QByteArray(
                   "[selectGun]\n0=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
            << Key::SelectGun << 0 << "QString:";
        QTest::newRow("single text for a list")
            << QByteArray("[sensor]\ndpi_J2=800\n") << Key::Dpi553 << 0 << "QVariantList:[]";
        QTest::newRow("list of absurd length")
            << QByteArray("[keydefine_J2]\n0=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
            << Key::KeyDefine553 << 0 << "QVariantList:[]";
        QTest::newRow("cut serialised form") << QByteArray("[sensor]\ndpi_J2=@Variant(\\0\\0\n")
                                             << Key::Dpi553 << 0 << "QVariantList:[]";
    }

    void unreadableValuesGiveDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(Key, key);
        QFETCH(int, index);
        QFETCH(QString, expected);
        ScratchFolder folder;
        QSettings settings(folder.write(QStringLiteral("p1.bin"), content), QSettings::IniFormat);
        QCOMPARE(describe(ProfileFile(settings).value(key, index)), expected);
    }

    // Starts from the Windows program's p1.bin and reads every key of the 541 family. It then
    // overwrites every key of the 553 family and reads the 541 family again from a fresh copy, and
    // nothing may change.
    void writingOneFamilyKeepsTheOther()
    {
        ScratchFolder folder;
        const QString name =
            folder.copyFixture(QStringLiteral("windows/p1.bin"), QStringLiteral("p1.bin"));
        // Lists the key and index pairs of one family, in key table order. An indexed key
        // contributes indexes 0 to 15, the sixteen button positions, and any other key contributes
        // index 0 only.
        const auto keysOf = [](profile::Family family) {
            QList<QPair<Key, int>> keys;
            for (const profile::KeyEntry &entry : profile::keyTable()) {
                if (entry.family != family)
                    continue;
                for (int index = 0; index < (entry.indexed ? 16 : 1); ++index)
                    keys.append({entry.key, index});
            }
            return keys;
        };
        // Describes every value of a family through a QSettings opened on the given file.
        const auto read = [&](const QString &file, profile::Family family) {
            QSettings settings(file, QSettings::IniFormat);
            QStringList values;
            for (const auto &[key, index] : keysOf(family))
                values.append(describe(ProfileFile(settings).value(key, index)));
            return values;
        };
        const QStringList before = read(name, profile::Family::Mouse541);
        {
            QSettings settings(name, QSettings::IniFormat);
            // Each 553 key gets the two-element list {index, 7}, so a wrong index, or a write that
            // reached the other family, would show in the values read.
            for (const auto &[key, index] : keysOf(profile::Family::Mouse553))
                ProfileFile(settings).setValue(key, QVariantList{index, 7}, index);
        }
        const QString after = folder.freshCopy(name);
        QCOMPARE(read(after, profile::Family::Mouse541), before);
        // The first 553 pair has index 0 whether its key is indexed or not, so it reads [0|7].
        QCOMPARE(read(after, profile::Family::Mouse553).first(), "QVariantList:[0|7]");
        // The serialised one-element list is written back in the form the Windows program used.
        QVERIFY(ScratchFolder::read(after).contains(
            "dpi_J1=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x6@\\x89\\0\\0\\0\\0\\0\\0)"));
    }

    // Removing the export group must leave the fixture's macro and sensor keys; QSettings reports
    // them with their groups as prefixes.
    void exportGroupIsRemovedAlone()
    {
        ScratchFolder folder;
        const QString name =
            folder.copyFixture(QStringLiteral("windows/export.pf"), QStringLiteral("export.pf"));
        {
            // The block ends the QSettings before the copy is made, so the removal is on disk.
            QSettings settings(name, QSettings::IniFormat);
            ProfileFile(settings).removeExportGroup();
        }
        QSettings settings(folder.freshCopy(name), QSettings::IniFormat);
        QCOMPARE(settings.allKeys(), QStringList({"macro/3", "sensor/reportRate_J2"}));
    }
};

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "tst_profilefile.moc"
