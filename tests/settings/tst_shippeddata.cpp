// The data shipped in modules/: the factory profile and its ten copies, the name file and the
// gun preset file. Expected values come from the screens' own starting values and code tables,
// so a wrong or missing entry in the files shows here.
#include "describe.h"
#include "namefile.h"
#include "profilefile.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QtTest>

using profile::Key;
Q_DECLARE_METATYPE(profile::Key)

namespace {

QString shipped(const QString &name)
{
    return QStringLiteral(KX_MODULES_DIR "/") + name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A function code as the button screens write it, "0100f000", as the four numbers stored.
QString codeList(const char *hex)
{
    const QByteArray code = QByteArray::fromHex(hex);
    QStringList bytes;
    for (const char byte : code)
        bytes.append(QString::number(uchar(byte)));
    return QStringLiteral("QVariantList:[") + bytes.join(QLatin1Char('|')) + QLatin1Char(']');
}

// The button screens' default function of each button position.
constexpr const char *defaultCodes[16] = {
    "0100f000", "0100f100", "0100f200", "0100f400", "0100f300", "07000100", "07000200", "00000000",
    "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "04000100", "04000200"};

// The DPI screen's starting stage colours, stages 0 to 7.
constexpr const char *stageColours[8] = {"#ff0000", "#0000ff", "#00ff00", "#ffff00",
                                         "#00ffff", "#ff00ff", "#ff00ff", "#ff00ff"};

QString colourTable()
{
    QStringList numbers;
    for (const char *colour : stageColours) {
        for (int component = 0; component < 3; ++component)
            numbers.append(
                QString::number(QByteArray(colour + 1 + 2 * component, 2).toUInt(nullptr, 16)));
    }
    return QStringLiteral("QVariantList:[") + numbers.join(QLatin1Char('|')) + QLatin1Char(']');
}

// The sensor code of a DPI stage as the DPI screen sends it to a 553-family mouse.
int stageCode(int dpi, bool enabled)
{
    if (!enabled)
        return 0x80;
    return dpi <= 5000 ? dpi / 100 - 1 : (dpi / 200) | 0x40;
}

// The indexes that the screens use for an indexed key.
QList<int> usedIndexes(Key key)
{
    switch (key) {
    case Key::KeyDefine553:
    case Key::KeyDefine541: {
        QList<int> buttons;
        for (int n = 0; n < 16; ++n)
            buttons.append(n);
        return buttons;
    }
    case Key::XYSensitive:
        return {0, 1};
    case Key::StageColor:
        return {0, 1}; // the 541 family's copy and the 553 family's table
    case Key::SelectGun:
        return {0};
    default:
        return {};
    }
}

bool isExportOnly(Key key)
{
    return key == Key::ExportedMacroNames || key == Key::ExportedMacro;
}

// No macro is bound: the keys are left out, so that each reads as the integer 0 and never
// as the name of a macro called "0".
bool isAbsentByDesign(Key key)
{
    return key == Key::MacroName;
}

} // namespace

class ShippedDataTest : public QObject {
    Q_OBJECT

private slots:
    void factoryProfileHoldsTheStartingValues_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        for (int n = 0; n < 16; ++n) {
            const QString code = codeList(defaultCodes[n]);
            QTest::addRow("keydefine_J2/%d", n) << Key::KeyDefine553 << n << code;
            QTest::addRow("keydefine_J1/%d", n) << Key::KeyDefine541 << n << code;
        }
        const QString dpi = "QVariantList:[800|1600|2400|3200|4800|5600|6400|7200]";
        const QString select = "QVariantList:[1|1|1|1|1|0|0|0]";
        QTest::newRow("dpi_J2") << Key::Dpi553 << 0 << dpi;
        QTest::newRow("dpi_J1") << Key::Dpi541 << 0 << dpi;
        QTest::newRow("dpi_Select1") << Key::DpiSelect553 << 0 << select;
        QTest::newRow("dpi_Select2") << Key::DpiSelect541 << 0 << select;
        QTest::newRow("reportRate_J2: 1 ms") << Key::ReportRate << 0 << "int:1";
        // Static (1) at level 4; the last number is always 2.
        QTest::newRow("ledEffect1") << Key::LedEffect553 << 0 << "QVariantList:[1|4|2]";
        QTest::newRow("ledEffect2") << Key::LedEffect541 << 0 << "QVariantList:[1|4|2]";
        QTest::newRow("type0") << Key::StageColor << 0 << colourTable();
        QTest::newRow("type1") << Key::StageColor << 1 << colourTable();
        QTest::newRow("cursorSpeed_J2") << Key::CursorSpeed << 0 << "uint:5";
        QTest::newRow("verticalScrollLines_J2") << Key::VerticalScrollLines << 0 << "uint:3";
        QTest::newRow("doubleClickSpeed_J2") << Key::DoubleClickSpeed << 0 << "uint:5";
        QTest::newRow("XYSensitive/0") << Key::XYSensitive << 0 << "int:4";
        QTest::newRow("XYSensitive/1") << Key::XYSensitive << 1 << "int:4";
        QTest::newRow("selectGun/0") << Key::SelectGun << 0 << "QString:";
    }

    void factoryProfileHoldsTheStartingValues()
    {
        QFETCH(Key, key);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QSettings settings(shipped(QStringLiteral("setting/pD.bin")), QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        // Present in the file, not merely the value a reader gets for an absent key.
        QVERIFY(settings.contains(profile::keyName(key, index)));
        QCOMPARE(describe(ProfileFile(settings).value(key, index)), expected);
    }

    // Each key of the schema is stored at every index the screens use, and the file holds
    // nothing else: neither keys of no schema entry nor the group of an exported profile.
    void factoryProfileCoversTheWholeSchema()
    {
        QSettings settings(shipped(QStringLiteral("setting/pD.bin")), QSettings::IniFormat);
        QVERIFY(!settings.allKeys().isEmpty());
        ProfileFile file(settings);
        QSet<QString> expectedKeys;
        for (const profile::KeyEntry &entry : profile::keyTable()) {
            if (isExportOnly(entry.key))
                continue;
            if (isAbsentByDesign(entry.key)) {
                QVERIFY(file.storedIndexes(entry.key).isEmpty());
                QCOMPARE(file.value(entry.key, 3), QVariant(0));
                continue;
            }
            if (!entry.indexed) {
                expectedKeys.insert(profile::keyName(entry.key));
                continue;
            }
            const QList<int> indexes = usedIndexes(entry.key);
            QVERIFY2(!indexes.isEmpty(), entry.name);
            QSet<int> stored;
            for (const QString &index : file.storedIndexes(entry.key))
                stored.insert(index.toInt());
            QCOMPARE(stored, QSet<int>(indexes.cbegin(), indexes.cend()));
            for (const int index : indexes)
                expectedKeys.insert(profile::keyName(entry.key, index));
        }
        const QStringList keys = settings.allKeys();
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()), expectedKeys);
        QVERIFY(!settings.childGroups().contains(QLatin1String(profile::exportGroup)));
    }

    // The stored values turn into the codes that the DPI screen sends: five enabled stages and
    // three disabled ones whose values still index the 541 family's register table.
    void dpiStagesEncodeForTheMouse_data()
    {
        QTest::addColumn<Key>("dpiKey");
        QTest::addColumn<Key>("selectKey");
        QTest::newRow("553 family") << Key::Dpi553 << Key::DpiSelect553;
        QTest::newRow("541 family") << Key::Dpi541 << Key::DpiSelect541;
    }

    void dpiStagesEncodeForTheMouse()
    {
        QFETCH(Key, dpiKey);
        QFETCH(Key, selectKey);
        QSettings settings(shipped(QStringLiteral("setting/pD.bin")), QSettings::IniFormat);
        const ProfileFile file(settings);
        const QVariantList values = file.list(dpiKey);
        const QVariantList flags = file.list(selectKey);
        QCOMPARE(values.size(), 8);
        QCOMPARE(flags.size(), 8);
        QList<int> codes;
        int enableMask = 0;
        for (int stage = 0; stage < 8; ++stage) {
            const int dpi = values.at(stage).toInt();
            QVERIFY2(dpi >= 200 && dpi <= 10000 && dpi % 100 == 0,
                     qPrintable(QString::number(dpi)));
            const bool enabled = flags.at(stage).toInt() == 1;
            QVERIFY(enabled || flags.at(stage).toInt() == 0);
            enableMask |= int(enabled) << stage;
            codes.append(stageCode(dpi, enabled));
        }
        QCOMPARE(codes, (QList<int>{0x07, 0x0F, 0x17, 0x1F, 0x2F, 0x80, 0x80, 0x80}));
        QCOMPARE(enableMask, 0x1F);
    }

    void profileFilesStartAsTheFactoryProfile_data()
    {
        QTest::addColumn<QString>("name");
        for (int n = 1; n <= profile::fileCount; ++n)
            QTest::addRow("p%d.bin", n) << QStringLiteral("setting/p%1.bin").arg(n);
    }

    void profileFilesStartAsTheFactoryProfile()
    {
        QFETCH(QString, name);
        const QByteArray factory = bytesOf(shipped(QStringLiteral("setting/pD.bin")));
        QVERIFY(!factory.isEmpty());
        QCOMPARE(bytesOf(shipped(name)), factory);
    }

    void nameFileListsOneStandardProfile()
    {
        const NameFile file(shipped(QStringLiteral("setting/name.bin")));
        QCOMPARE(file.names(NameFile::ProfileNames), QStringList{QStringLiteral("Standard0")});
        // Stored as a list through the sentinel, so that a reader of the list form gets it too.
        QCOMPARE(describe(file.getNameList(NameFile::ProfileNames)),
                 QStringLiteral("QVariantList:[Standard0|loadervextor]"));
        QVERIFY(file.names(NameFile::MacroNames).isEmpty());
        QVERIFY(file.names(NameFile::GunNames).isEmpty());
        QVERIFY(file.names(NameFile::SelectedGuns).isEmpty());
    }

    // The preset slots do nothing without the file, so it ships with its group and no preset.
    void gunPresetFileShipsEmpty()
    {
        const QString path = shipped(QStringLiteral("gun/gunData.bin"));
        const QByteArray text = bytesOf(path);
        QCOMPARE(text.trimmed(), QByteArray("[gunData]"));
        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        QVERIFY(settings.allKeys().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ShippedDataTest)
#include "tst_shippeddata.moc"
