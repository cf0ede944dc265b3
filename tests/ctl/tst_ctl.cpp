// torva-kx720-ctl, the real program, run from a copy of the runnable folder against the
// simulated mouse of each family and against none: what it reads of the profile files, the
// name file and the macro library, its JSON and plain answers, and its exit codes.
#include "runnablefolder.h"
#include "simulatorprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs torva-kx720-ctl as a separate process from a copy of the runnable folder, with profile,
// name and macro files written beforehand and a simulated mouse whose socket is passed in
// KX720_SIMULATOR. Each test plugs one catalogue entry or points the socket at a path nobody
// listens on, runs the program with a list of arguments, and checks the exit code, the plain or
// JSON output and the error text gathered in Result. init restores the simulator's socket before
// every test, because the tests without a mouse replace it. The bash completion script is run the
// same way against this copy.
struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
    // An output that is not a JSON object gives an empty object, so every lookup yields a default
    // and the comparison that uses it fails.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

} // namespace

class CtlTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString program_;
    SimulatorProcess mouse_;
    QString socket_;

    QString setting(const QString &file) const
    {
        // Profile files sit under modules/setting of the copied folder, where the program is
        // expected to read them.
        return folder_.filePath("modules/setting/" + file);
    }

    // Runs the copy, started in folder, with the HID seam at socket_.
    Result ctl(const QStringList &arguments, const QString &folder = QString()) const
    {
        QProcess process;
        // An empty folder leaves the child in this process's current folder.
        process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Left out when socket_ is empty, so the child then sees only what the runner's own
        // environment holds.
        if (!socket_.isEmpty())
            environment.insert("KX720_SIMULATOR", socket_);
        process.setProcessEnvironment(environment);
        process.start(program_, arguments);
        Result result;
        // A run that takes over ten seconds or crashes comes back with code -1 and no output,
        // which fails every check of the code.
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.code = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // The second profile is current; it is named "Games" and holds the settings of both
    // families under their own keys.
    void writeProfiles()
    {
        // The temporary QSettings writes when it is destroyed at the end of this statement;
        // profileNo 1 is the second profile, expected as profile 2.
        QSettings(setting("apConfig.bin"), QSettings::IniFormat).setValue("J2/profileNo", 1);
        QSettings names(setting("name.bin"), QSettings::IniFormat);
        // The program is expected to show the entry "Games1" as the name "Games" of profile 2.
        names.setValue("profile/profileName", QStringList{"Standard0", "Games1"});
        names.setValue("macro/macroName", QStringList{"Burst", "loadervextor"});
        // Burst is expected to read back as press A, wait 30 ms, release A, repeated twice; its
        // total is taken from the list so it matches the step keys written.
        QSettings macro(folder_.filePath("modules/macro/Burst.bin"), QSettings::IniFormat);
        const QStringList steps{"1,A", "0,30", "2,A"};
        macro.setValue("config/index", 0);
        macro.setValue("config/total", int(steps.size()));
        macro.setValue("config/repeat", 2);
        for (int i = 0; i < steps.size(); ++i)
            macro.setValue("macro/" + QString::number(i), steps[i]);

        QSettings profile(setting("p2.bin"), QSettings::IniFormat);
        // Drops whatever the copied folder held in p2.bin, so the file holds exactly the keys set
        // below, which the export test compares key for key.
        profile.clear();
        profile.setValue("sensor/reportRate_J2", 4);
        const QVariantList dpi{400, 800, 1600, 3200, 6400, 8000, 9000, 10000};
        const QVariantList enabled{1, 1, 0, 1, 0, 0, 0, 0};
        // Three bytes per stage for eight stages: bytes 0 to 2 give stage 1 #ff0000, bytes 3 to 5,
        // 00 80 ff, give stage 2 #0080ff, and the rest stay zero, so stage 3 shows #000000.
        QVariantList colours(24, 0);
        colours[0] = 255;
        colours[4] = 128;
        colours[5] = 255;
        // Both families' keys hold the same values, so each family's row of showsTheCurrentProfile
        // expects one set of answers.
        for (const char *family : {"J2", "J1"}) {
            profile.setValue(QStringLiteral("sensor/dpi_%1").arg(family), dpi);
            // Key N is button N+1 and its four bytes are printed as the button's hex code: key 3
            // {0,0,5,0} is button 4 with 00000500, key 2 {9,1,3,0} is button 3 with 09010300, and
            // key 4, all zero, is button 5, off.
            profile.setValue(QStringLiteral("keydefine_%1/3").arg(family),
                             QVariantList{0, 0, 5, 0});
            profile.setValue(QStringLiteral("keydefine_%1/4").arg(family),
                             QVariantList{0, 0, 0, 0});
            profile.setValue(QStringLiteral("keydefine_%1/5").arg(family),
                             QVariantList{3, 0, 0xE2, 0});
            profile.setValue(QStringLiteral("keydefine_%1/2").arg(family),
                             QVariantList{9, 1, 3, 0});
        }
        // One enabled flag per stage: stages 1, 2 and 4 on, the rest off.
        profile.setValue("sensor/dpi_Select1", enabled);
        profile.setValue("sensor/dpi_Select2", enabled);
        profile.setValue("color_J2/type1", colours);
        profile.setValue("color_J2/type0", colours);
        profile.setValue("color_J2/ledEffect1", QVariantList{3, 2, 0});
        profile.setValue("color_J2/ledEffect2", QVariantList{3, 2, 0});
        // Ties the macro Burst to key 2, which show reports as button 3.
        profile.setValue("macro/2", "Burst");
        profile.setValue("XYSensitive/0", 2);
        profile.setValue("XYSensitive/1", 6);
        profile.setValue("sensor/cursorSpeed_J2", 7);
        profile.setValue("sensor/verticalScrollLines_J2", 4);
        profile.setValue("sensor/doubleClickSpeed_J2", 6);
    }

private slots:
    void initTestCase()
    {
        QString why;
        // The program needs its runnable folder around the copy; why carries the reason when
        // copying fails.
        QVERIFY2(copyRunnableFolder(folder_.path(), &why), qPrintable(why));
        program_ = folder_.filePath("torva-kx720-ctl");
        QVERIFY(QFile::copy(KX_CTL_PATH, program_));
        // Owner read and execute only, enough for QProcess to start the copy.
        QVERIFY(QFile::setPermissions(program_, QFile::ReadOwner | QFile::ExeOwner));
        writeProfiles();
        // The simulator offers catalogue entries 0 and 2; each test then calls plugOnly to pick
        // the ones it needs.
        QVERIFY(mouse_.start({"--entry", "0", "--entry", "2"}));
    }

    // withoutAMouse and doctorProbes point socket_ at a dead path, so each test starts again from
    // the simulator's real socket.
    void init() { socket_ = mouse_.socketPath(); }

    // Its rows supply the entry column fetched below.
    void showsTheCurrentProfile_data() { addFamilyRows(); }

    void showsTheCurrentProfile()
    {
        QFETCH(int, entry);
        // Entry 2 is expected to report the 541 family and entry 0 the 553 family.
        const QString family = entry == 2 ? "541" : "553";
        mouse_.plugOnly({entry});
        const Result result = ctl({"show", "--json"});
        QCOMPARE(result.code, 0);
        const QJsonObject json = result.json();
        QCOMPARE(json.value("format").toInt(), 1);
        QCOMPARE(json.value("family").toString(), family);
        const QJsonArray mice = json.value("mice").toArray();
        QCOMPARE(mice.size(), 1);
        QCOMPARE(mice[0].toObject().value("entry").toInt(), entry);
        QCOMPARE(mice[0].toObject().value("family").toString(), family);
        QCOMPARE(mice[0].toObject().value("opens").toBool(), true);
        QCOMPARE(json.value("profile").toObject(), (QJsonObject{{"number", 2}, {"name", "Games"}}));

        const QJsonObject settings = json.value("settings").toObject();
        // The stored rate 4 is expected as 250 Hz.
        QCOMPARE(settings.value("rate_hz").toInt(), 250);
        const QJsonArray stages = settings.value("stages").toArray();
        QCOMPARE(stages.size(), 8);
        QCOMPARE(
            stages[0].toObject(),
            (QJsonObject{{"stage", 1}, {"dpi", 400}, {"enabled", true}, {"colour", "#ff0000"}}));
        QCOMPARE(stages[1].toObject().value("colour").toString(), "#0080ff");
        QCOMPARE(stages[2].toObject().value("enabled").toBool(), false);
        QCOMPARE(stages[7].toObject().value("dpi").toInt(), 10000);
        QCOMPARE(settings.value("lighting").toObject(),
                 (QJsonObject{{"effect", "neon"}, {"level", 2}}));

        const QJsonArray buttons = settings.value("buttons").toArray();
        QCOMPARE(buttons.size(), 16);
        // Buttons are numbered from 1 in the answers but the array counts from 0, so button 4 is
        // buttons[3].
        const auto button = [&buttons](int number) {
            const QJsonObject b = buttons[number - 1].toObject();
            return b.value("function").toString() + " " + b.value("code").toString();
        };
        QCOMPARE(button(1), "leftButton 0100f000");
        QCOMPARE(button(3), "macro:Burst 09010300");
        QCOMPARE(button(4), "B 00000500");
        QCOMPARE(button(5), "off 00000000");
        QCOMPARE(button(6), "mute 0300e200");
        QCOMPARE(settings.value("axis").toObject(), (QJsonObject{{"x", 2}, {"y", 6}}));
        QCOMPARE(settings.value("pointer").toObject(),
                 (QJsonObject{{"speed", 7}, {"wheel_lines", 4}, {"double_click_speed", 6}}));

        // The plain form says the same in words.
        const Result plain = ctl({"show"});
        QCOMPARE(plain.code, 0);
        // Stage 3 reads off with #000000 because its enabled flag and its three colour bytes are
        // all zero, while its DPI is dpi[2], 1600.
        for (const char *line :
             {"profile 2: Games", "report rate: 250 Hz", "stage 3  1600 DPI   off  colour #000000",
              "lighting: neon, level 2", "button  3  macro:Burst", "axis sensitivity: x 2, y 6"})
            QVERIFY2(plain.out.contains(line), plain.out.constData());
    }

    // Each getter prints its part of show; a button alone by its number.
    void gettersPrintTheirPart()
    {
        mouse_.plugOnly({2});
        // Each getter prints only its own line of show, ending in one newline.
        QCOMPARE(ctl({"rate", "get"}).out, "250 Hz\n");
        QCOMPARE(ctl({"light", "get"}).out, "neon, level 2\n");
        QCOMPARE(ctl({"profile", "get"}).out, "profile 2: Games\n");
        QCOMPARE(ctl({"button", "get", "4"}).out, "button  4  B\n");
        QCOMPARE(
            ctl({"--json", "button", "get", "6"}).json().value("buttons").toArray(),
            (QJsonArray{QJsonObject{{"button", 6}, {"function", "mute"}, {"code", "0300e200"}}}));
        // The fourth line of output is stage 4: dpi[3] 3200 with its flag set, and colour bytes 9
        // to 11 zero.
        QCOMPARE(ctl({"dpi", "get"}).out.split('\n').value(3),
                 "stage 4  3200 DPI   on   colour #000000");
        QCOMPARE(ctl({"macro", "list"}).out, "Burst\n");
        // The steps "1,A", "0,30" and "2,A" are expected as press, wait and release; the JSON form
        // keeps the raw steps and gives repeat as the text "2".
        QCOMPARE(ctl({"macro", "show", "Burst"}).out,
                 "Burst (repeat 2)\n  press A\n  wait 30 ms\n  release A\n");
        QCOMPARE(ctl({"--json", "macro", "show", "Burst"}).json().value("macro").toObject(),
                 (QJsonObject{{"name", "Burst"},
                              {"steps", QJsonArray{"1,A", "0,30", "2,A"}},
                              {"repeat", "2"},
                              {"damaged", false}}));
    }

    void listsTheMouseAndWhetherItOpens()
    {
        mouse_.plugOnly({0});
        Result result = ctl({"list"});
        QCOMPARE(result.code, 0);
        QVERIFY2(result.out.contains("catalogue entry 0 (553 family): command sim:0:command, "
                                     "event sim:0:event"),
                 result.out.constData());

        bool denied = false;
        // denied reports whether the simulator took the fault command; the list run that follows
        // sees entry 0 fail to open.
        mouse_.ctl({"fault", "deny"}, 0, &denied);
        QVERIFY(denied);
        result = ctl({"list", "--json"});
        // Sent before the checks, since a failing QCOMPARE returns from the function and would
        // otherwise skip it.
        mouse_.ctl({"fault", "deny", "0"}, 0);
        QCOMPARE(result.code, 0);
        const QJsonObject mouse = result.json().value("mice").toArray().first().toObject();
        QCOMPARE(mouse.value("opens").toBool(), false);
        QVERIFY2(mouse.value("error").toString().startsWith("permission denied"),
                 qPrintable(mouse.value("error").toString()));
    }

    // With no mouse, list and the getters say so with code 2, and a getter reads the profile of
    // the family it is given.
    void withoutAMouse()
    {
        // With nothing listening at this path, the program finds no mouse.
        socket_ = folder_.filePath("nobody.sock");
        Result result = ctl({"list", "--json"});
        QCOMPARE(result.code, 2);
        QCOMPARE(result.json().value("mice").toArray().size(), 0);
        QVERIFY(result.err.contains("no mouse is plugged in"));
        // Without a mouse a getter cannot tell the family, so it stops with code 2 and names the
        // --family choices.
        result = ctl({"rate", "get"});
        QCOMPARE(result.code, 2);
        QVERIFY(result.err.contains("--family 553 or --family 541"));
        // Given a family, the getter answers from the profile files alone and succeeds.
        result = ctl({"--family", "541", "light", "get"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out, "neon, level 2\n");
        // profile get needs no family and succeeds without a mouse.
        QCOMPARE(ctl({"profile", "get"}).code, 0);
    }

    void usageErrorsNameTheValidChoices_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("no verb") << QStringList{}
                                 << "no verb; the verbs are: button, doctor, dpi, export, help";
        QTest::newRow("unknown verb") << QStringList{"frob"} << "unknown verb \"frob\"";
        QTest::newRow("no action") << QStringList{"dpi"} << "\"dpi\" needs an action: get";
        QTest::newRow("unknown action")
            << QStringList{"macro", "rename"} << "the actions are: list, show";
        QTest::newRow("missing value") << QStringList{"macro", "show"} << "takes 1 value, not 0";
        QTest::newRow("extra word") << QStringList{"list", "all"} << "takes no further word";
        QTest::newRow("unknown family")
            << QStringList{"--family", "999", "show"} << "the families are: 553, 541";
        QTest::newRow("unknown option") << QStringList{"--yaml"} << "the options are: --json";
        QTest::newRow("no such button")
            << QStringList{"button", "get", "17"} << "the buttons are 1 to 16";
        QTest::newRow("no such macro")
            << QStringList{"macro", "show", "Nope"} << "no macro \"Nope\"; the macros are: Burst";
    }

    void usageErrorsNameTheValidChoices()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        mouse_.plugOnly({2});
        const Result result = ctl(arguments);
        // Usage errors exit with 1, apart from 2 for a missing mouse, and leave standard output
        // empty.
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(says.toUtf8()), result.err.constData());
        QVERIFY(result.out.isEmpty());
    }

    // The current profile with the whole library, as the profile manager exports it, to a file
    // named from the folder the command was started in.
    void exportsTheCurrentProfile()
    {
        QTemporaryDir elsewhere;
        // The relative file name is resolved against the folder the command starts in, here
        // elsewhere, not the program's own folder.
        Result result = ctl({"export", "games.pf"}, elsewhere.path());
        QCOMPARE(result.code, 0);
        QVERIFY(result.out.isEmpty());
        const QSettings exported(elsewhere.filePath("games.pf"), QSettings::IniFormat);
        const QSettings profile(setting("p2.bin"), QSettings::IniFormat);
        QStringList profileKeys = profile.allKeys();
        QStringList exportedKeys = exported.allKeys();
        // These two keys carry the macro library and have no counterpart in p2.bin, so they are
        // checked on their own below.
        exportedKeys.removeAll("profile/name");
        exportedKeys.removeAll("profile/0");
        profileKeys.sort();
        exportedKeys.sort();
        QCOMPARE(exportedKeys, profileKeys);
        // As text: the profile's values were written by this process and are cached as such.
        const auto text = [](const QVariant &value) {
            return value.typeId() == QMetaType::QVariantList ||
                           value.typeId() == QMetaType::QStringList
                       ? value.toStringList().join(',')
                       : value.toString();
        };
        for (const QString &key : profileKeys)
            QCOMPARE(text(exported.value(key)), text(profile.value(key)));
        // The library's one macro: name Burst, and under profile/0 its three steps followed by its
        // repeat count 2.
        QCOMPARE(exported.value("profile/name").toString(), "Burst");
        QCOMPARE(exported.value("profile/0").toStringList(),
                 (QStringList{"1,A", "0,30", "2,A", "2"}));

        // A folder under /proc cannot be created, so the export fails with code 1 and names the
        // path it could not write.
        result = ctl({"export", "/proc/no-such-folder/games.pf"});
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains("cannot write the profile to /proc/no-such-folder/games.pf"),
                 result.err.constData());
    }

    // configurator --probe beside it, its answer passed through.
    void doctorProbes()
    {
        mouse_.plugOnly({2});
        Result result = ctl({"doctor"});
        QCOMPARE(result.code, 0);
        QVERIFY2(result.out.contains("ready: yes"), result.out.constData());
        // With no mouse reachable, doctor exits with 2 and reports not ready.
        socket_ = folder_.filePath("nobody.sock");
        result = ctl({"doctor", "--json"});
        QCOMPARE(result.code, 2);
        // The default of true makes a missing ready key fail as well.
        QCOMPARE(QJsonDocument::fromJson(result.out).object().value("ready").toBool(true), false);
    }

    // What bash offers after the words typed so far (the last one being completed), with the
    // installed completion and this copy of the program.
    void completionOffersTheNextWord_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("offered");
        // An empty last word asks for every verb, in the order the completion gives them.
        QTest::newRow("verbs") << QStringList{""}
                               << QStringList{"list",   "show",   "profile", "dpi",
                                              "rate",   "light",  "button",  "macro",
                                              "export", "doctor", "help"};
        QTest::newRow("a verb begun") << QStringList{"d"} << QStringList{"dpi", "doctor"};
        QTest::newRow("a getter's action") << QStringList{"rate", ""} << QStringList{"get"};
        QTest::newRow("after an option")
            << QStringList{"--json", "macro", ""} << QStringList{"list", "show"};
        QTest::newRow("options") << QStringList{"--f"} << QStringList{"--family"};
        QTest::newRow("families") << QStringList{"--family", ""} << QStringList{"553", "541"};
        QTest::newRow("after a family")
            << QStringList{"--family", "541", "l"} << QStringList{"list", "light"};
        // Completion matches by prefix, so "1" offers 1 and 10 to 16.
        QTest::newRow("buttons") << QStringList{"button", "get", "1"}
                                 << QStringList{"1", "10", "11", "12", "13", "14", "15", "16"};
        QTest::newRow("macros from the library")
            << QStringList{"macro", "show", ""} << QStringList{"Burst"};
        QTest::newRow("nothing after the last word")
            << QStringList{"rate", "get", ""} << QStringList{};
    }

    void completionOffersTheNextWord()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, offered);
        QStringList words{program_};
        words += typed;
        QStringList quoted;
        for (const QString &word : words)
            quoted << "'" + word + "'";
        // Each word is single-quoted and COMP_CWORD points at the last one, so that word is the
        // one completed; for typed {""} the words are the program and "", and COMP_CWORD is 1.
        const QString script =
            QStringLiteral(". '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; "
                           "_torva_kx720_ctl; printf '%s\\n' \"${COMPREPLY[@]}\"")
                .arg(KX_CTL_COMPLETION, quoted.join(' '))
                .arg(words.size() - 1);
        QProcess bash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The same simulator socket as the ctl runs, for the completion's runs of this copy.
        environment.insert("KX720_SIMULATOR", socket_);
        bash.setProcessEnvironment(environment);
        bash.start("bash", {"-c", script});
        QVERIFY(bash.waitForFinished(10000));
        QCOMPARE(bash.exitCode(), 0);
        QStringList got = QString::fromUtf8(bash.readAllStandardOutput()).split('\n');
        // printf prints one empty line when COMPREPLY is empty and the split leaves a trailing
        // empty string; removing empties lets "nothing after the last word" compare as an empty
        // list.
        got.removeAll(QString());
        QCOMPARE(got, offered);
    }

    void helpListsTheVerbsAndCodes()
    {
        const Result result = ctl({"--help"});
        QCOMPARE(result.code, 0);
        QVERIFY(result.out.contains("button get [N]"));
        // The help text states the same exit codes the other tests check: 0, 1 and 2.
        QVERIFY(result.out.contains("Exit codes: 0 done, 1 usage, 2 no mouse"));
    }
};

QTEST_GUILESS_MAIN(CtlTest)
#include "tst_ctl.moc"
