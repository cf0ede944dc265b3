// The profile manager, the reset and the help menu driven as a user would. The first profile is
// tuned before the start, so that every profile the mouse is brought to can be told apart from
// the factory one: what reaches the simulated mouse (the 553 family's settings one command each,
// the 541 family's parameter block), the profile files, the configuration file's current profile
// and the stored profile names. The help menu's items open the maker's site through the
// desktop's URL opener and start the updater of the mouse's family.
#include "journey.h"
#include "profilemanager.h"
#include "sceneinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

// A profile row's context menu opens at the pointer, its items 21 px high (the menu "#6f2929").
const QString profileMenuColour = QStringLiteral("#6f2929");

enum MenuItem { Delete, Edit, Copy, Load, Save };

QPoint menuItem(QPoint opened, MenuItem item)
{
    return opened + QPoint(79, 10 + 21 * item);
}

// Reset and its confirmation, whose OK stands at (232, 65) inside it, 88 × 25.
const QPoint resetButton(941, 616);
const QPoint resetOk(269 + 276, 269 + 77);
const QPoint resetOkClear(269 + 237, 269 + 77);
const QString dialogButtonColour = QStringLiteral("#4f1717");

// The help button, first of the title bar's buttons at (935, 5); the menu at (790, 24) with
// rows 21 px high from 1 px inside it. The short version row leaves the menu's colour at its
// right end.
const QPoint helpButton(935 + 7, 5 + 7);
QPoint helpRow(int row)
{
    return {790 + 80, 24 + 1 + 21 * row + 10};
}
const QPoint helpMenuClear(790 + 150, 24 + 1 + 2 * 21 + 10);
const QString helpMenuColour = QStringLiteral("#6f2929");
enum HelpRow { Site, Update, Version };

// The tuned first profile. Its DPI values: stage 4 off, the sixth on above 5000 DPI; its colours
// differ per family's table (type 1 the 553 family's, type 0 the 541 family's); Breath at level
// 2; 500 Hz; X at level 6, Y at level 2; button 3 types the key A.
const QVariantList tunedDpi{400, 900, 1700, 2600, 3500, 5100, 6400, 10000};
const QVariantList tunedSelect{1, 1, 1, 1, 0, 1, 0, 0};
const QVariantList tunedKey{0, 0, 4, 0};

QList<int> rising(int from, int step)
{
    QList<int> list;
    for (int i = 0; i < 24; ++i)
        list.append(from + step * i);
    return list;
}
const QList<int> tunedColours553 = rising(10, 10);
const QList<int> tunedColours541 = rising(240, -10);
const QList<int> factoryColours{255, 0,   0,   0,   0, 255, 0,   255, 0,   255, 255, 0,
                                0,   255, 255, 255, 0, 255, 255, 0,   255, 255, 0,   255};

QVariantList variants(const QList<int> &list)
{
    QVariantList values;
    for (int value : list)
        values.append(value);
    return values;
}

void writeTunedProfile(const QString &path)
{
    QSettings profile(path, QSettings::IniFormat);
    profile.setValue("sensor/dpi_J2", tunedDpi);
    profile.setValue("sensor/dpi_J1", tunedDpi);
    profile.setValue("sensor/dpi_Select1", tunedSelect);
    profile.setValue("sensor/dpi_Select2", tunedSelect);
    profile.setValue("color_J2/type1", variants(tunedColours553));
    profile.setValue("color_J2/type0", variants(tunedColours541));
    profile.setValue("color_J2/ledEffect1", QVariantList{2, 2, 2});
    profile.setValue("color_J2/ledEffect2", QVariantList{2, 2, 2});
    profile.setValue("sensor/reportRate_J2", 2);
    profile.setValue("XYSensitive/0", 6);
    profile.setValue("XYSensitive/1", 2);
    profile.setValue("keydefine_J2/2", tunedKey);
    profile.setValue("keydefine_J1/2", tunedKey);
}

// The factory function codes of buttons 0 to 15: mouse buttons, the two DPI functions, nothing,
// and the two wheel directions.
QList<int> factoryMatrix()
{
    QList<int> matrix{1,    0, 0xF0, 0, 1,    0, 0xF1, 0, 1, 0, 0xF2, 0, 1, 0,
                      0xF4, 0, 1,    0, 0xF3, 0, 7,    0, 1, 0, 7,    0, 2, 0};
    matrix << QList<int>(7 * 4, 0) << 4 << 0 << 1 << 0 << 4 << 0 << 2 << 0;
    return matrix;
}

// What the 553 family's mouse holds of a profile: report interval, both axes, the eight DPI
// codes, the 24 stage colours, the lighting effect with its two options, the key matrix.
QList<int> held553(const QJsonObject &state)
{
    return QList<int>{state.value("report_rate").toInt()} + numbers(state.value("xy_sensitivity")) +
           numbers(state.value("dpi_codes")) + numbers(state.value("stage_colours")) +
           QList<int>{state.value("led_effect").toInt(), state.value("led_option1").toInt(),
                      state.value("led_option2").toInt()} +
           numbers(state.value("key_matrix"));
}

// The axes at level 4 are sent as 100 each; 800 to 4800 DPI as hundreds less one, the last three
// stages off; Static at level 4.
QList<int> factory553()
{
    return QList<int>{1, 100, 100, 0x07, 0x0F, 0x17, 0x1F, 0x2F, 0x80, 0x80, 0x80} +
           factoryColours + QList<int>{1, 250, 1} + factoryMatrix();
}

// Levels 6 and 2 as (level + 1) × 20; 5100 and above as two hundreds with bit 6; Breath at
// level 2 as device effect 3 with speed 3.
QList<int> tuned553()
{
    QList<int> matrix = factoryMatrix();
    for (int i = 0; i < 4; ++i)
        matrix[8 + i] = tunedKey[i].toInt();
    return QList<int>{2, 140, 60, 0x03, 0x08, 0x10, 0x19, 0x80, 0x59, 0x80, 0x80} +
           tunedColours553 + QList<int>{3, 1, 3} + matrix;
}

// Buttons 0 to 7 in the 541 family's form: mouse buttons F0, F1, F2, F4 and F3, the DPI
// functions 1 and 2, an empty key.
QList<int> factoryKeys541()
{
    return {0xF0, 0, 0, 2, 0xF1, 0, 0, 2,    0xF2, 0, 0, 2,    0xF4, 0, 0, 2,
            0xF3, 0, 0, 2, 1,    0, 0, 0x0B, 2,    0, 0, 0x0B, 0,    0, 0, 1};
}

// The block's last entry: the first three bytes of button 8 (an empty key) and the change flags,
// converted as one key entry, whose bytes move forward; the flags then take the last byte again.
QList<int> lastEntry541(int flags)
{
    return {0, 0, flags, flags};
}

// The 541 family's parameter block: report interval, the DPI stage the mouse reported last
// (the program starts from stage 2), the lighting panel's effect, the mask of the enabled
// stages, register values of stages 0 to 5, colours of stages 0 to 5, buttons, change flags.
QList<int> factory541(int flags)
{
    return QList<int>{1, 2, 1, 0x1F, 0x12, 0x24, 0x37, 0x49, 0x6F, 0xC0} +
           factoryColours.mid(0, 18) + factoryKeys541() + lastEntry541(flags);
}

// 400, 900, 1700, 2600, 3500 and 5100 DPI in the register table; the key A as a keyboard entry.
QList<int> tuned541(int flags)
{
    QList<int> keys = factoryKeys541();
    const QList<int> keyA{0, 4, 0, 1};
    for (int i = 0; i < 4; ++i)
        keys[8 + i] = keyA[i];
    return QList<int>{2, 2, 2, 0x2F, 0x08, 0x14, 0x27, 0x3B, 0x50, 0x73} +
           tunedColours541.mid(0, 18) + keys + lastEntry541(flags);
}

QList<int> held(Journey &journey, bool is541)
{
    const QJsonObject state = journey.mouse().state();
    return is541 ? numbers(state.value("parameter_block")) : held553(state);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every key of a settings file with its value as the file writes it: this process may still
// hold the numbers it wrote there itself, where a fresh reader gets text.
QMap<QString, QString> storedValues(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : file.allKeys()) {
        const QVariant value = file.value(key);
        const bool isList =
            value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
        values.insert(key, isList ? value.toStringList().join(", ") : value.toString());
    }
    return values;
}

QString settingFile(Journey &journey, const QString &name)
{
    return journey.folder() + "/modules/setting/" + name;
}

QStringList storedProfileNames(Journey &journey)
{
    return QSettings(settingFile(journey, "name.bin"), QSettings::IniFormat)
        .value("profile/profileName")
        .toStringList();
}

QVariant storedProfileNo(Journey &journey)
{
    return QSettings(settingFile(journey, "apConfig.bin"), QSettings::IniFormat)
        .value("J2/profileNo");
}

// The macro the library holds, as its file keeps it.
const QStringList burstSteps{"1,A", "0,30", "2,A"};

void writeLibrary(const QString &folder)
{
    QSettings macro(folder + "/modules/macro/Burst.bin", QSettings::IniFormat);
    macro.setValue("config/index", 0);
    macro.setValue("config/total", int(burstSteps.size()));
    macro.setValue("config/repeat", 2);
    macro.setValue("config/did", -1);
    for (int i = 0; i < burstSteps.size(); ++i)
        macro.setValue("macro/" + QString::number(i), burstSteps[i]);
    QSettings(folder + "/modules/setting/name.bin", QSettings::IniFormat)
        .setValue("macro/macroName", QStringList{"Burst", "loadervextor"});
}

QStringList librarySteps(const QString &folder)
{
    const QSettings macro(folder + "/modules/macro/Burst.bin", QSettings::IniFormat);
    QStringList steps;
    for (int i = 0; i < macro.value("config/total").toInt(); ++i)
        steps.append(macro.value("macro/" + QString::number(i)).toString());
    return steps << macro.value("config/repeat").toString();
}

// The running processes of this program file, by their ids.
QList<int> processesOf(const QString &program)
{
    QList<int> found;
    const QString target = QFileInfo(program).canonicalFilePath();
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isId = false;
        const int id = entry.toInt(&isId);
        if (isId && QFileInfo("/proc/" + entry + "/exe").symLinkTarget() == target)
            found.append(id);
    }
    return found;
}

int parentOf(int process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the program's name, which is in parentheses: state, parent.
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toInt();
}

QList<QByteArray> commandLineOf(int process)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> arguments = file.readAll().split('\0');
    arguments.removeLast();
    return arguments;
}

} // namespace

class ProfileJourney : public QObject {
    Q_OBJECT

    // Selects a row with a right click, which opens the context menu there.
    static bool openMenu(Journey &journey, int row)
    {
        const QPoint opened = profileRow(row);
        return journey.rightClick(opened.x(), opened.y()) &&
               journey.waitForColour(menuItem(opened, Save) + QPoint(62, 0), profileMenuColour);
    }

    static bool runMenu(Journey &journey, int row, MenuItem item)
    {
        return openMenu(journey, row) && journey.click(menuItem(profileRow(row), item));
    }

private slots:
    void manageAndSwitch_data() { addFamilyRows(); }

    // New, rename, copy, delete and switching: the list and the current profile are stored at
    // once, the mouse gets the profile switched to when the manager closes.
    void manageAndSwitch()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        writeTunedProfile(journey.profileFile(1));
        // A leftover in the file that the next new profile takes over.
        QSettings(journey.profileFile(2), QSettings::IniFormat).setValue("stale/left", 1);
        QVERIFY(done(journey, journey.start()));
        const QByteArray factory = bytesOf(settingFile(journey, "pD.bin"));
        const QByteArray tuned = bytesOf(journey.profileFile(1));

        // New: the next free name and number, a factory profile, and current at once.
        QVERIFY(done(journey, openProfiles(journey, 0)));
        QVERIFY(done(journey, journey.click(newButton)));
        QTRY_COMPARE(storedProfileNames(journey), QStringList({"Standard0", "profile_01"}));
        QTRY_COMPARE(storedProfileNo(journey), QVariant("1"));
        QCOMPARE(bytesOf(journey.profileFile(2)), factory);

        // Renamed with the keyboard.
        QVERIFY(done(journey, journey.doubleClick(profileRow(1).x(), profileRow(1).y())));
        QVERIFY(done(journey, journey.type("Aim")));
        QVERIFY(done(journey, journey.key("Return")));
        QTRY_COMPARE(storedProfileNames(journey), QStringList({"Standard0", "Aim1"}));

        // The tuned profile chosen and copied: its copy takes the next free number.
        QVERIFY(done(journey, openMenu(journey, 0)));
        QTRY_COMPARE(storedProfileNo(journey), QVariant("0"));
        QVERIFY(done(journey, journey.click(menuItem(profileRow(0), Copy))));
        QTRY_COMPARE(storedProfileNames(journey),
                     QStringList({"Standard0", "Aim1", "Standard(0)2"}));
        QCOMPARE(bytesOf(journey.profileFile(3)), tuned);
        QTRY_COMPARE(storedProfileNo(journey), QVariant("2"));

        // The copy deleted from the list; its file stays. No row follows it: the last one is
        // chosen.
        QVERIFY(done(journey, journey.waitForColour(clearOfRow(2), selectedRowColour)));
        QVERIFY(done(journey, journey.click(deleteButton)));
        QTRY_COMPARE(storedProfileNames(journey), QStringList({"Standard0", "Aim1"}));
        QTRY_COMPARE(storedProfileNo(journey), QVariant("1"));
        QCOMPARE(bytesOf(journey.profileFile(3)), tuned);

        // Closed: the mouse gets the profile chosen last, the new one; the mouse's own profile
        // number is not used.
        QVERIFY(done(journey, journey.click(profilesClose)));
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541), is541 ? factory541(3) : factory553(),
                                  10000);
        QCOMPARE(journey.mouse().state().value("profile").toInt(), 0);
        QCOMPARE(storedProfileNames(journey), QStringList({"Standard0", "Aim1"}));
    }

    void resetExportImport_data() { addFamilyRows(); }

    // The tuned profile exported with the macro library, reset to the factory one, and imported
    // again.
    void resetExportImport()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        writeTunedProfile(journey.profileFile(1));
        writeLibrary(journey.folder());
        QVERIFY(done(journey, journey.start()));
        const QString profile = journey.profileFile(1);

        // A short path, since it is typed key by key.
        QTemporaryDir exports(QDir::tempPath() + "/pf-XXXXXX");
        QVERIFY(exports.isValid());
        const QString exported = exports.filePath("t.pf");
        QVERIFY(done(journey, openProfiles(journey, 0)));
        QVERIFY(done(journey, runMenu(journey, 0, Save)));
        QVERIFY(done(journey, journey.chooseFile(exported)));
        QTRY_VERIFY(QFileInfo::exists(exported));
        // The profile's own keys, and the library: one name, which the file holds as a single
        // text, and the macro's steps with its repeat count last.
        QMap<QString, QString> carried = storedValues(profile);
        carried.insert("profile/name", "Burst");
        carried.insert("profile/0", (burstSteps + QStringList{"2"}).join(", "));
        QCOMPARE(storedValues(exported), carried);
        const QSettings copy(exported, QSettings::IniFormat);
        QCOMPARE(copy.value("profile/name"), QVariant("Burst"));
        QCOMPARE(copy.value("profile/0").toStringList(), burstSteps + QStringList{"2"});
        QVERIFY(done(journey, journey.click(profilesClose)));

        QVERIFY(done(journey, journey.click(resetButton)));
        QVERIFY(done(journey, journey.waitForColour(resetOkClear, dialogButtonColour)));
        QVERIFY(done(journey, journey.click(resetOk)));
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541), is541 ? factory541(3) : factory553(),
                                  10000);
        QCOMPARE(bytesOf(profile), bytesOf(settingFile(journey, "pD.bin")));

        // The import replaces the profile by the file as it is and sends it whole; on the 541
        // family the report rate's block comes last, with no change flags, and the DPI panel's
        // send stores the colours it read, the family's type 0, under type 1.
        QVERIFY(done(journey, waitForInput(journey)));
        QVERIFY(done(journey, openProfiles(journey, 0)));
        QVERIFY(done(journey, runMenu(journey, 0, Load)));
        QVERIFY(done(journey, journey.chooseFile(exported)));
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541), is541 ? tuned541(0) : tuned553(), 10000);
        if (is541)
            carried.insert("color_J2/type1", carried.value("color_J2/type0"));
        QCOMPARE(storedValues(profile), carried);
        QCOMPARE(QSettings(settingFile(journey, "name.bin"), QSettings::IniFormat)
                     .value("macro/macroName")
                     .toStringList(),
                 QStringList({"Burst", "loadervextor"}));
        QCOMPARE(librarySteps(journey.folder()), burstSteps + QStringList{"2"});
    }

    void helpMenu_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("updaterFolder");
        QTest::newRow("553 family") << 0 << "update/is553type";
        QTest::newRow("541 family") << 2 << "update/is541type";
    }

    // Each item of the help menu, and the menu closes after each. The site goes to the desktop's
    // URL opener (here one that notes what it was given); the updater of the mouse's family
    // starts detached, in its own folder, without arguments.
    void helpMenu()
    {
        QFETCH(int, entry);
        QFETCH(QString, updaterFolder);
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        const QDir runtime(QStringLiteral(KX_RUNTIME_DIR));
        const QDir copy(journey.folder());
        QVERIFY(copy.mkpath(updaterFolder));
        for (const QString &file : {QStringLiteral("update"), QStringLiteral("data.bin")})
            QVERIFY2(QFile::copy(runtime.filePath(updaterFolder + "/" + file),
                                 copy.filePath(updaterFolder + "/" + file)),
                     qPrintable(runtime.filePath(updaterFolder + "/" + file) +
                                " is missing: build the updater first"));
        const QString updater = copy.filePath(updaterFolder + "/update");

        QTemporaryDir desktop;
        QVERIFY(desktop.isValid());
        const QString opened = desktop.filePath("opened");
        QFile opener(desktop.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + QFile::encodeName(opened) + "\"\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        journey.setEnvironment("PATH", desktop.path() + ":" + journey.environment().value("PATH"));
        QVERIFY(done(journey, journey.start()));
        const QString background = journey.pixels({helpMenuClear}).value(0);
        QVERIFY(!background.isEmpty() && background != helpMenuColour);

        const auto choose = [&](HelpRow row) {
            return journey.click(helpButton) &&
                   journey.waitForColour(helpMenuClear, helpMenuColour) &&
                   journey.click(helpRow(row)) && journey.waitForColour(helpMenuClear, background);
        };
        journey.mouse().clearLog();
        // The version only closes the menu: neither the site nor the updater opens before its
        // own item.
        QVERIFY(done(journey, choose(Version)));
        QVERIFY(done(journey, choose(Site)));
        QTRY_COMPARE(bytesOf(opened), QByteArray("https://www.torva.example\n"));
        QVERIFY(processesOf(updater).isEmpty());

        QVERIFY(done(journey, choose(Update)));
        QList<int> started;
        QTRY_COMPARE((started = processesOf(updater)).size(), 1);
        const int process = started.first();
        // Detached and in its own folder: quitting configurator leaves it running.
        const QString configurator = copy.filePath("configurator");
        QVERIFY(!processesOf(configurator).contains(parentOf(process)));
        const QList<QByteArray> commandLine = commandLineOf(process);
        QCOMPARE(commandLine.size(), 1);
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(commandLine.first())).canonicalFilePath(),
                 QFileInfo(updater).canonicalFilePath());
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(process)).canonicalFilePath(),
                 QFileInfo(copy.filePath(updaterFolder)).canonicalFilePath());
        // The updater's own window, to show it runs.
        QVERIFY(Journey::waitFor(
            [&] {
                QProcess search;
                search.setProcessEnvironment(journey.environment());
                search.start("xdotool",
                             {"search", "--onlyvisible", "--pid", QString::number(process)});
                return search.waitForFinished(5000) && search.exitCode() == 0;
            },
            10000));
        QCOMPARE(bytesOf(opened), QByteArray("https://www.torva.example\n"));
        // Nothing of this reached the mouse.
        QCOMPARE(logLines(journey.mouse().log(), "command", "set_feature"), QList<QJsonObject>());
        ::kill(process, SIGTERM);
        QTRY_VERIFY(processesOf(updater).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ProfileJourney)
#include "tst_profilejourney.moc"
