// The view's slots as the scene calls them: by name, with variant arguments.
#include "hid_thread.h"
#include "myqquickview.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

// Drives myQQuickView the way the scene does, through QMetaObject by slot name with variant
// arguments, from a temporary working folder that holds a small language file. One data-driven
// test checks each slot's signature, return type and declaration order against a table. The others
// invoke the language and name-list slots and check their answers and, for the language texts,
// what reaches the state of the Hid_Thread the view is linked to.
class ViewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        // The language file below is written with a relative path and the view is expected to find
        // it by name, so the current folder is moved into the temporary one first.
        QVERIFY(QDir::setCurrent(folder_.path()));
        QVERIFY(QDir().mkpath("modules/setting") && QDir().mkpath("modules/i18n"));
        // Eight texts in each of the other and main sections, each section with its total; the
        // language checks expect main for type 0 and other for type 6.
        QSettings language("modules/i18n/lang_221025.ini", QSettings::IniFormat);
        language.setValue("other/total", 8);
        for (int i = 0; i < 8; ++i)
            language.setValue(QStringLiteral("other/%1").arg(i), QStringLiteral("DPI %1:").arg(i));
        language.setValue("main/total", 8);
        for (int i = 0; i < 8; ++i)
            language.setValue(QStringLiteral("main/%1").arg(i), QStringLiteral("Main %1").arg(i));
    }

    // The scene calls the slots by name: names, parameter types and return types as the scene
    // expects them, declared in the order of the dispatcher.
    void slotTable_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("returnType");
        const char *table[][2] = {
            {"initUI(bool)", "void"},
            {"runUI()", "void"},
            {"getLang()", "QVariant"},
            {"getProfile()", "QVariant"},
            {"setProfile(QVariant)", "void"},
            {"clearHidBusy()", "void"},
            {"loadProfile(int)", "bool"},
            {"loadProfileMacroData(int)", "bool"},
            {"saveProfile(int,QStringList)", "void"},
            {"resetProfile(int)", "void"},
            {"copyProfile(int,int)", "void"},
            {"getGlobalStrings(QVariant,QString)", "QStringList"},
            {"createMacroIni(QVariant,QVariant)", "QVariant"},
            {"updataNameList(QVariant,QStringList)", "QVariant"},
            {"modifyMacroName(QVariant,QVariant)", "QVariant"},
            {"isMacroUse(QVariant)", "QStringList"},
            {"deleteMacroIni(QVariant)", "QVariant"},
            {"getNameList(QVariant)", "QVariantList"},
            {"saveMacroIni(QVariant,QStringList,QVariantList,QVariant)", "QVariant"},
            {"sendMacroData(QVariantList,QVariant)", "QVariant"},
            {"loadMacroIni(QVariant)", "QStringList"},
            {"loadMacroType(QVariant)", "QVariant"},
            {"loadMacroIndex(QVariant)", "QVariant"},
            {"setMacroIndex(QVariant,QVariant)", "void"},
            {"getKeydefine(QVariant)", "QVariantList"},
            {"changeMacroFileIndex(QVariant)", "void"},
            {"saveGundata(QVariantList)", "void"},
            {"modifyGundata(QVariant,QVariantList)", "void"},
            {"getGunData(QVariant)", "QVariantList"},
            {"getXYSensitive(QVariant)", "QVariant"},
            {"getselectGun(QVariant)", "QVariant"},
            {"setXYSensitive(QVariant,QVariant)", "void"},
            {"setSelectGun(QVariant,QVariant)", "void"},
            {"setMacroKey(int,QVariant)", "void"},
            {"getMacroKey(int)", "QVariant"},
            {"ui_01H_SetReportRate(uchar)", "void"},
            {"ui_02H_SetCurrentProfile(int)", "void"},
            {"ui_03H_SetKeyboardoption(uchar,uchar,uchar,uchar)", "void"},
            {"ui_04H_SetGunData(uchar,uchar,uchar,uchar,uchar)", "void"},
            {"ui_0EH_SetXYSensitive(QVariant,QVariant)", "void"},
            {"ui_81H_GetReportRate()", "QVariant"},
            {"ui_83H_GetKeyboardoption()", "QVariantList"},
            {"setAcceleration(bool)", "void"},
            {"setCursorSpeed(uint)", "void"},
            {"setVerticalScrollLines(uint)", "void"},
            {"setDoubleClickSpeed(uint)", "void"},
            {"ui_0DH_SetRGBLedEffect(uchar,uchar,uchar,QVariantList)", "void"},
            {"ui_10H_SetLED8StageColor(uchar,QVariantList)", "void"},
            {"ui_11H_SetDPISet(uchar,QVariantList,QVariantList)", "void"},
            {"ui_11H_SetDPISelect(QVariantList)", "void"},
            {"ui_12H_SetKeyMatrix(QVariantList)", "void"},
            {"ui_12H_SetGunKeyMatrix(QVariantList)", "void"},
            {"ui_02H_SetParameter0(QVariantList)", "void"},
            {"getAcceleration()", "bool"},
            {"getCursorSpeed()", "uint"},
            {"getVerticalScrollLines()", "uint"},
            {"getDoubleClickSpeed()", "uint"},
            {"ui_8BH_GetCurrentDPIStage()", "QVariant"},
            {"ui_8DH_GetRGBLedEffect()", "QVariantList"},
            {"ui_90H_GetLED8StageColor(uchar)", "QVariantList"},
            {"openUpdateExe()", "void"},
            {"ui_91H_GetDPISet()", "QVariantList"},
            {"ui_91H_GetDPISelect()", "QVariantList"},
        };
        // Each row's tag is the signature itself, which slotTable uses to spot the first row.
        for (const auto &row : table)
            QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
    }

    void slotTable()
    {
        QFETCH(QString, signature);
        QFETCH(QString, returnType);
        const QMetaObject &meta = myQQuickView::staticMetaObject;
        // indexOfSlot gives -1 for a signature the view lacks, and an index below methodOffset for
        // a slot inherited from a base class, so the check below fails in both cases and names the
        // signature.
        const int index = meta.indexOfSlot(signature.toLatin1());
        QVERIFY2(index >= meta.methodOffset(), qPrintable(signature));
        QCOMPARE(QString(meta.method(index).typeName()), returnType);
        // Each slot of the table comes after the previous one.
        static int previous = -1;
        // The static survives from row to row, which the ordering check needs, and also across
        // repeated runs of this function, so it restarts at the first row, initUI(bool).
        if (QTest::currentDataTag() == QLatin1String("initUI(bool)"))
            previous = -1;
        QVERIFY(index > previous);
        previous = index;
    }

    void languageSlots()
    {
        myQQuickView view;
        // The view is linked to a Hid_Thread whose state is read back below for the notice texts.
        Hid_Thread link;
        view.setDeviceLink(&link);
        QVariant language;
        // A configuration without a language takes the desktop's; the tests run in C.UTF-8.
        QVERIFY(QMetaObject::invokeMethod(&view, "getLang", Q_RETURN_ARG(QVariant, language)));
        QCOMPARE(language, QVariant("English"));
        // Once the configuration names a language, getLang returns it instead of the desktop's.
        view.configuration()->setValue("common/language", "Russian");
        QVERIFY(QMetaObject::invokeMethod(&view, "getLang", Q_RETURN_ARG(QVariant, language)));
        QCOMPARE(language, QVariant("Russian"));

        // Only the texts of type 6 become the tray's stage notices.
        QStringList texts;
        // Type 0 returns the main section's texts, "Main 0" to "Main 7", and leaves notice 7 at
        // its default, as the next check shows.
        QVERIFY(QMetaObject::invokeMethod(&view, "getGlobalStrings",
                                          Q_RETURN_ARG(QStringList, texts), Q_ARG(QVariant, 0),
                                          Q_ARG(QString, "lang_221025")));
        QCOMPARE(texts.value(7), QStringLiteral("Main 7"));
        QCOMPARE(link.state().noticeText(7), QStringLiteral("DPI Switch to"));
        // Type 6 returns the eight texts of the other section, and notice 7 of the linked state
        // then reads "DPI 7:", that section's eighth text.
        QVERIFY(QMetaObject::invokeMethod(&view, "getGlobalStrings",
                                          Q_RETURN_ARG(QStringList, texts), Q_ARG(QVariant, 6),
                                          Q_ARG(QString, "lang_221025")));
        QCOMPARE(texts.size(), 8);
        QCOMPARE(link.state().noticeText(7), QStringLiteral("DPI 7:"));
    }

    void nameListSlots()
    {
        myQQuickView view;
        // Returns an empty QVariant when the call cannot be made, so the comparison with true
        // fails instead of passing.
        const auto update = [&view](int type, const QStringList &names) {
            QVariant done;
            const bool invoked =
                QMetaObject::invokeMethod(&view, "updataNameList", Q_RETURN_ARG(QVariant, done),
                                          Q_ARG(QVariant, type), Q_ARG(QStringList, names));
            return invoked ? done : QVariant();
        };
        const auto read = [&view](int type) {
            // Starts non-empty so that a call that fails leaves "not read" behind and the isEmpty
            // check for type 7 cannot pass by accident.
            QVariantList names{"not read"};
            QMetaObject::invokeMethod(&view, "getNameList", Q_RETURN_ARG(QVariantList, names),
                                      Q_ARG(QVariant, type));
            return names;
        };
        QCOMPARE(update(2, {"Standard0"}), QVariant(true));
        // The list read back for type 2 holds the written name and, after it, "loadervextor",
        // which updataNameList was not given.
        QCOMPARE(read(2), (QVariantList{"Standard0", "loadervextor"}));
        // Type 7 accepts the update yet reads back as an empty list.
        QCOMPARE(update(7, {"x"}), QVariant(true));
        QVERIFY(read(7).isEmpty());
    }
};

QTEST_MAIN(ViewTest)
#include "tst_view.moc"
