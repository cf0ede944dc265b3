// The sensor, lighting and key-matrix settings against the simulated mouse of either family:
// what each setter stores in the profile and what reaches the mouse, also when many changes
// follow each other at once.
#include "blockcipher.h"
#include "bytelist.h"
#include "hid_thread.h"
#include "keymatrix.h"
#include "linkconfig.h"
#include "macroencoding.h"
#include "macroupload.h"
#include "messagelog.h"
#include "parameterblock.h"
#include "recordingowner.h"
#include "sensorsettings.h"
#include "shorttiming.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QSettings>
#include <QtTest>

namespace {

constexpr int entry553 = 0;
constexpr int entry541 = 2;

QVariantList sequence(int length, int start)
{
    QVariantList list;
    for (int i = 0; i < length; ++i)
        list.append(start + i);
    return list;
}

QJsonArray json(const QVariantList &list)
{
    QJsonArray array;
    for (const QVariant &v : list)
        array.append(v.toInt());
    return array;
}

QJsonArray json(const parameterblock::Block &bytes)
{
    QJsonArray array;
    for (unsigned char b : bytes)
        array.append(b);
    return array;
}

// The secrecy code that scrambles the 553 family's requests, as the link loads it.
std::array<unsigned char, 8> secrecyCode()
{
    std::array<unsigned char, 8> code{};
    const QString text = linkconfig::secrecyText(entry553);
    for (int j = 1; j <= linkconfig::secrecyLength; ++j)
        code[static_cast<std::size_t>(j)] = static_cast<unsigned char>(text.at(j - 1).unicode());
    return code;
}

// A macro that presses and releases one key, 128 bytes.
QVariantList macroPressing(int key)
{
    QVariantList macro = sequence(128, 0);
    const int head[] = {0, 1, key, 4, key | 0x80, 4, 0, 0};
    for (int i = 0; i < 128; ++i)
        macro[i] = i < 8 ? head[i] : 0;
    return macro;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QTemporaryDir folder_;
    std::unique_ptr<QSettings> profileFile_;
    std::unique_ptr<Hid_Thread> link_;
    RecordingOwner owner_;
    int entry_ = entry553;

    ProfileFile profile() { return ProfileFile(*profileFile_); }
    SensorSettings sensor() { return SensorSettings(profile(), *link_); }
    KeyMatrix keys() { return KeyMatrix(profile(), *link_); }
    // What the mouse holds once the commands started so far have gone out.
    QJsonObject mouseState()
    {
        link_->waitForCommands();
        return simulator_.state(entry_);
    }

    // Stored in the profile, read back from a fresh reading of the file.
    QVariant stored(const QString &key)
    {
        profileFile_->sync();
        return QSettings(profileFile_->fileName(), QSettings::IniFormat).value(key);
    }
    QList<QJsonObject> commandsSent()
    {
        return logLines(simulator_.log(entry_), "command", "set_feature");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    // A connected mouse of one family with its input loop running, and an empty profile.
    void init()
    {
        entry_ = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).contains("541")
                     ? entry541
                     : entry553;
        profileFile_ = std::make_unique<QSettings>(
            folder_.filePath(QStringLiteral("p%1.bin").arg(QTest::currentTestFunction())),
            QSettings::IniFormat);
        profileFile_->clear();
        simulator_.plugOnly({entry_});
        link_ = std::make_unique<Hid_Thread>();
        link_->setTiming(shortTiming());
        owner_ = RecordingOwner();
        link_->setOwner(&owner_);
        link_->matchDevices();
        link_->swichCurDevice(link_->currentIndex());
        QVERIFY(link_->inputLoopRunning());
        // The connection sends the keyboard options; the log starts after them.
        link_->waitForCommands();
        simulator_.clearLog(entry_);
    }

    void cleanup() { link_.reset(); }

    void families_data()
    {
        QTest::addColumn<bool>("family541");
        QTest::newRow("553 family") << false;
        QTest::newRow("541 family") << true;
    }

    void reportRate_data() { families_data(); }
    void reportRate()
    {
        QFETCH(bool, family541);
        sensor().setReportRate(2);
        QCOMPARE(stored("sensor/reportRate_J2").toInt(), 2);
        QCOMPARE(sensor().reportRate(), QVariant(2));
        QCOMPARE(mouseState()["report_rate"].toInt(), family541 ? 0 : 2);
        QCOMPARE(commandsSent().size(), family541 ? 0 : 1);
    }

    // The stage DPI table takes the values before anything goes out, so a press of the DPI
    // button shows the new value.
    void dpiSet_data() { families_data(); }
    void dpiSet()
    {
        QFETCH(bool, family541);
        const QVariantList values{400, 800, 1200, 1600, 2000, 2400, 3200, 6400};
        const QVariantList codes = sequence(8, 0x11);
        sensor().setDpiSet(7, codes, values);
        QCOMPARE(link_->state().stageDpi(3), 1600u);
        QCOMPARE(stored(family541 ? "sensor/dpi_J1" : "sensor/dpi_J2").toList().size(), 8);
        QVERIFY(!stored(family541 ? "sensor/dpi_J2" : "sensor/dpi_J1").isValid());
        if (family541)
            QVERIFY(commandsSent().isEmpty());
        else
            QCOMPARE(mouseState()["dpi_codes"].toArray(), json(codes));

        simulator_.ctl({"press-dpi", "3"}, entry_);
        QTRY_VERIFY(owner_.notices.contains("Info: DPI Switch to 1600"));

        link_->state().setStageDpi(3, 0);
        QCOMPARE(sensor().dpiSet().size(), 8);
        QCOMPARE(link_->state().stageDpi(3), 1600u);

        sensor().setDpiSelect({1, 1, 0, 1, 1, 1, 1, 1});
        QCOMPARE(stored(family541 ? "sensor/dpi_Select2" : "sensor/dpi_Select1").toList().size(),
                 8);
        QCOMPARE(sensor().dpiSelect().value(2).toInt(), 0);
    }

    void stageColours_data() { families_data(); }
    void stageColours()
    {
        QFETCH(bool, family541);
        const QVariantList colours = sequence(24, 1);
        sensor().setStageColours(2, colours);
        QCOMPARE(stored("color_J2/type2").toList().size(), 24);
        QCOMPARE(sensor().stageColours(2), sequence(24, 1));
        const QJsonArray sent = mouseState()["stage_colours"].toArray();
        if (family541) {
            QVERIFY(commandsSent().isEmpty());
            return;
        }
        // Packed pairs of nibbles, sent as table type 1.
        QCOMPARE(sent.toVariantList().mid(0, 4), (QVariantList{0x21, 0x43, 0x65, 0x87}));
        QCOMPARE(QJsonArray::fromVariantList(sent.toVariantList().mid(4)), json(colours.mid(4)));

        sensor().setStageColours(0, sequence(24, 30));
        QVERIFY(stored("color_J2/type0").isValid());
        QCOMPARE(mouseState()["stage_colours"].toArray(), json(sequence(24, 30)));
    }

    void lighting_data() { families_data(); }
    void lighting()
    {
        QFETCH(bool, family541);
        QVERIFY(sensor().ledEffect().isEmpty());
        sensor().setLedEffect(5, 6, 7, {1, 2, 3});
        QCOMPARE(stored(family541 ? "color_J2/ledEffect2" : "color_J2/ledEffect1").toList().size(),
                 3);
        QCOMPARE(sensor().ledEffect(), (QVariantList{1u, 2u, 3u}));
        QCOMPARE(mouseState()["led_effect"].toInt(), family541 ? 0 : 5);
    }

    void sensitivityAndKeyboardOptions_data() { families_data(); }
    void sensitivityAndKeyboardOptions()
    {
        QCOMPARE(sensor().xySensitive(1), QVariant(4));
        sensor().setXySensitive(1, 7);
        QCOMPARE(sensor().xySensitive(1).toInt(), 7);
        sensor().sendXySensitive(100, 300);
        QCOMPARE(mouseState()["xy_sensitivity"].toArray(), (QJsonArray{100, 44}));

        sensor().sendKeyboardOption(1, 2, 3, 4);
        QCOMPARE(sensor().keyboardOption(), (QVariantList{1, 2, 3, 4}));
        // Once the loop has shown the press, the 541 family's stage is current; the 553
        // family's events leave the current stage alone.
        simulator_.ctl({"press-dpi", "5"}, entry_);
        QTRY_COMPARE(owner_.notices.size(), 2);
        QCOMPARE(sensor().currentDpiStage().toInt(), entry_ == entry541 ? 5 : 2);
    }

    void parameterBlock_data()
    {
        QTest::addColumn<bool>("family541");
        QTest::newRow("541 family") << true;
    }
    void parameterBlock()
    {
        QVariantList src64 = sequence(64, 0);
        src64[28] = 0x01; // left button at the first button entry
        src64[29] = 0x00;
        src64[30] = 0xF0;
        src64[31] = 0x00;
        src64[63] = 0x02;
        sensor().sendParameterBlock(src64);
        const parameterblock::Block expected = parameterblock::convert(src64);
        QJsonArray expectedJson;
        for (unsigned char b : expected)
            expectedJson.append(b);
        QCOMPARE(mouseState()["parameter_block"].toArray(), expectedJson);
    }

    void keyMatrix_data() { families_data(); }
    void keyMatrix()
    {
        QFETCH(bool, family541);
        QVariantList src64 = sequence(64, 0);
        src64[5] = 256;
        keys().setKeyMatrix(src64);
        const QString group = family541 ? "keydefine_J1/" : "keydefine_J2/";
        QCOMPARE(stored(group + "15").toList().size(), 4);
        QCOMPARE(keys().keyDefine(1).value(1), QVariant(256));
        QVERIFY(keys().keyDefine(16).isEmpty());
        if (family541) {
            QVERIFY(commandsSent().isEmpty());
        } else {
            QVariantList sent = src64;
            sent[5] = 0;
            QCOMPARE(mouseState()["key_matrix"].toArray(), json(sent));
        }
    }

    // 200 changes started as fast as the scene starts them: none is dropped, they reach the
    // mouse in the order they were started, and the mouse ends with what the profile holds.
    void burstOfChanges_data() { families_data(); }
    void burstOfChanges()
    {
        QFETCH(bool, family541);
        MessageLog messages;
        // The command codes in the order started; the 541 family takes the first four kinds
        // of change in its parameter block.
        QList<int> started;
        const auto start = [&](int code553) { started.append(family541 ? 0x02 : code553); };
        QVariantList lastBlock;
        QVariantList lastCodes;
        int lastEffect = 0;
        QMap<int, QVariantList> lastMacros;
        const auto change = [&](int i) {
            switch (i % 5) {
            case 0:
                sensor().setReportRate(uchar(1 << (i % 4)));
                start(0x01);
                break;
            case 1:
                lastCodes = sequence(8, i);
                sensor().setDpiSet(7, lastCodes, sequence(8, 100 * (i % 50) + 200));
                start(0x11);
                break;
            case 2:
                lastEffect = 1 + i % 5;
                sensor().setLedEffect(uchar(lastEffect), 1, 2, {lastEffect, 1, 2});
                start(0x0D);
                break;
            case 3:
                keys().setKeyMatrix(sequence(64, i));
                start(0x12);
                break;
            case 4:
                lastMacros[i % 3] = macroPressing(4 + i % 26);
                macroupload::send(*link_, lastMacros[i % 3], i % 3);
                started.append(family541 ? 0x04 : 0x13);
                break;
            }
            if (family541 && i % 5 != 4) {
                lastBlock = sequence(64, i % 100);
                sensor().sendParameterBlock(lastBlock);
            }
        };
        // Each change starts from an event of its own, as the scene's do, the next one as soon
        // as the event loop turns.
        int changes = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, [&] {
            if (changes == 200)
                ticker.stop();
            else
                change(changes++);
        });
        ticker.start();
        QTRY_VERIFY_WITH_TIMEOUT(!ticker.isActive(), 120000);

        const QJsonObject state = mouseState();
        QVERIFY2(messages.lines().isEmpty(), qPrintable(messages.lines().join('\n')));
        QList<int> sent;
        for (const QJsonObject &line : commandsSent()) {
            QVERIFY(!line.contains("error"));
            // The request leaves its checksum byte behind; the block is unscrambled whole.
            QByteArray request = logData(line).leftJustified(9, '\0');
            if (!family541)
                blockcipher::unscramble(reinterpret_cast<unsigned char *>(request.data()) + 1,
                                        secrecyCode().data());
            sent.append(static_cast<unsigned char>(request[1]));
        }
        QCOMPARE(sent, started);

        if (family541) {
            QCOMPARE(state["parameter_block"].toArray(), json(parameterblock::convert(lastBlock)));
            for (auto macro = lastMacros.cbegin(); macro != lastMacros.cend(); ++macro) {
                const macroencoding::Block compact = macroencoding::compact(
                    bytelist::toBytes<macroencoding::blockSize>(macro.value()));
                QCOMPARE(state["macros_541"].toArray()[macro.key()].toArray(),
                         json(QVariantList(compact.begin(), compact.begin() + 64)));
            }
            return;
        }
        QCOMPARE(state["report_rate"].toInt(), stored("sensor/reportRate_J2").toInt());
        QCOMPARE(state["dpi_codes"].toArray(), json(lastCodes));
        QCOMPARE(state["led_effect"].toInt(), lastEffect);
        QCOMPARE(stored("color_J2/ledEffect1").toList().value(0).toInt(), lastEffect);
        // The mouse takes the low eight bits of what the profile holds.
        QJsonArray matrix;
        for (int button = 0; button < 16; ++button)
            for (const QVariant &b : keys().keyDefine(button))
                matrix.append(b.toInt() & 0xFF);
        QCOMPARE(state["key_matrix"].toArray(), matrix);
        for (auto macro = lastMacros.cbegin(); macro != lastMacros.cend(); ++macro)
            QCOMPARE(state["macros"].toArray()[macro.key()].toArray(), json(macro.value()));
    }

    void gunKeyMatrix_data() { families_data(); }
    void gunKeyMatrix()
    {
        keys().sendGunKeyMatrix(sequence(64, 2));
        QCOMPARE(mouseState()["gun_key_matrix"].toArray(), json(sequence(64, 2)));
        profileFile_->sync();
        QVERIFY(profileFile_->allKeys().isEmpty());
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
