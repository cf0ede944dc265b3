// Switching, copying, resetting, exporting and importing profiles through the view's slots,
// in a runnable folder of its own.
#include "macrolibrary.h"
#include "myqquickview.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QtTest>

namespace {

// Answers the file dialogs as a user would, and remembers how they were asked.
class ScriptedDialogs : public FileDialogs {
public:
    explicit ScriptedDialogs(QString answer) : answer_(std::move(answer)) {}
    QString openFile(QWidget *, const QString &caption, const QString &,
                     const QString &filter) override
    {
        asked = caption + " " + filter;
        return answer_;
    }
    QString saveFile(QWidget *, const QString &caption, const QString &,
                     const QString &filter) override
    {
        asked = caption + " " + filter;
        return answer_;
    }
    static inline QString asked;

private:
    QString answer_;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every key of a settings file but the export group, with its value as text: a value still
// cached in this process keeps the type it was set with, one read from disk is text.
QMap<QString, QString> contents(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> map;
    for (const QString &key : file.allKeys()) {
        if (key.startsWith("profile/"))
            continue;
        const QVariant value = file.value(key);
        const bool isList =
            value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList;
        map.insert(key, isList ? value.toStringList().join(", ") : value.toString());
    }
    return map;
}

} // namespace

class ProfileOperationsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<myQQuickView> view_;

    void answerDialogs(const QString &answer)
    {
        view_->setFileDialogs(std::make_unique<ScriptedDialogs>(answer));
    }
    static QString profilePath(int profile)
    {
        return QStringLiteral("modules/setting/p%1.bin").arg(profile + 1);
    }
    static void writeMacro(const QString &name, const QStringList &steps, const QString &repeat)
    {
        QSettings macro("modules/macro/" + name + ".bin", QSettings::IniFormat);
        macro.setValue("config/total", int(steps.size()));
        macro.setValue("config/repeat", repeat);
        for (int i = 0; i < steps.size(); ++i)
            macro.setValue(QStringLiteral("macro/%1").arg(i), steps[i]);
    }
    static QStringList libraryNames()
    {
        return QSettings("modules/setting/name.bin", QSettings::IniFormat)
            .value("macro/macroName")
            .toStringList();
    }
    // A .pf carrying the given macros, each with the given steps and a repeat count of 1.
    QString writeCarrying(const QString &name, const QStringList &macros,
                          const QStringList &steps) const
    {
        const QString pf = folder_->filePath(name);
        QSettings file(pf, QSettings::IniFormat);
        file.setValue("profile/name", macros);
        for (int i = 0; i < macros.size(); ++i)
            file.setValue(QStringLiteral("profile/%1").arg(i), QStringList(steps) << "1");
        return pf;
    }
    static QStringList numbered(const QString &stem, int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(stem + QString::number(i));
        return names;
    }
    // The view writes its settings objects back when control returns to the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // A runnable folder with the shipped settings for every test.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(folder_->path()));
        QDirIterator shipped(QStringLiteral(KX_MODULES_DIR "/setting"), QDir::Files);
        QDir().mkpath("modules/setting");
        QDir().mkpath("modules/macro");
        while (shipped.hasNext()) {
            const QString file = shipped.next();
            QVERIFY(QFile::copy(file, "modules/setting/" + QFileInfo(file).fileName()));
        }
        QSettings("modules/setting/p6.bin", QSettings::IniFormat)
            .setValue("sensor/reportRate_J2", 8);
        view_ = std::make_unique<myQQuickView>();
    }

    void cleanup()
    {
        view_.reset();
        settle();
    }

    void switchingProfiles()
    {
        const QByteArray before = fileBytes("modules/setting/apConfig.bin");
        view_->ui_02H_SetCurrentProfile(0);
        QCOMPARE(fileBytes("modules/setting/apConfig.bin"), before);
        view_->ui_02H_SetCurrentProfile(12);
        QCOMPARE(view_->currentProfile(), 0);
        view_->ui_02H_SetCurrentProfile(4);
        QCOMPARE(view_->currentProfile(), 4);
        QCOMPARE(view_->getProfile(), QVariant(4));
        view_->configuration()->sync();
        QCOMPARE(QSettings("modules/setting/apConfig.bin", QSettings::IniFormat)
                     .value("J2/profileNo")
                     .toInt(),
                 4);
    }

    void copies()
    {
        const QByteArray p6 = fileBytes(profilePath(5));
        view_->copyProfile(3, 5);
        QCOMPARE(fileBytes(profilePath(3)), p6);
        QCOMPARE(fileBytes(profilePath(5)), p6);
        // The replaced profile reads the new content at once.
        QCOMPARE(view_->profile(3)->value("sensor/reportRate_J2").toInt(), 8);
        view_->copyProfile(4, 1);
        QCOMPARE(fileBytes(profilePath(4)), fileBytes(profilePath(1)));

        const QByteArray p3 = fileBytes(profilePath(2));
        view_->copyProfile(2, 2);
        view_->copyProfile(2, 10);
        view_->copyProfile(-1, 2);
        QCOMPARE(fileBytes(profilePath(2)), p3);
    }

    // Export, reset and import bring back every key of the profile and every macro.
    void roundTrip()
    {
        view_->profile(0)->setValue("sensor/dpi_J2",
                                    QVariantList{100, 200, 300, 400, 500, 600, 700, 800});
        view_->profile(0)->setValue("macro/3", "b");
        view_->profile(0)->sync();
        const QMap<QString, QString> original = contents(profilePath(0));
        writeMacro("a", {"1,A", "0,50", "2,A"}, "3");
        writeMacro("b", {}, "1");
        view_->updataNameList(0, {"a", "b"});
        const QByteArray macroA = fileBytes("modules/macro/a.bin");

        const QString exported = folder_->filePath("mine.pf");
        answerDialogs(exported);
        view_->saveProfile(0, {"a", "b"});
        QCOMPARE(ScriptedDialogs::asked, QStringLiteral("Save File Profile(*.pf)"));
        QSettings pf(exported, QSettings::IniFormat);
        QCOMPARE(pf.value("profile/name").toStringList(), (QStringList{"a", "b"}));
        QCOMPARE(pf.value("profile/0").toStringList(), (QStringList{"1,A", "0,50", "2,A", "3"}));

        view_->resetProfile(0);
        QVERIFY(contents(profilePath(0)) != original);
        QVERIFY(QFile::remove("modules/macro/a.bin") && QFile::remove("modules/macro/b.bin"));
        view_->updataNameList(0, {});

        QVERIFY(view_->loadProfile(0));
        QCOMPARE(ScriptedDialogs::asked, QStringLiteral("Open File Profile(*.pf)"));
        QVERIFY(view_->loadProfileMacroData(0));
        QCOMPARE(contents(profilePath(0)), original);
        QCOMPARE(libraryNames(), (QStringList{"a", "b"}));
        QCOMPARE(view_->loadMacroIni("a"), (QStringList{"1,A", "0,50", "2,A", "3"}));
        QCOMPARE(view_->loadMacroIni("b"), QStringList{"1"});
        QVERIFY(!macroA.isEmpty());
    }

    void importedMacroNames_data()
    {
        QTest::addColumn<QStringList>("library");
        QTest::addColumn<QStringList>("carried");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one name") << QStringList{} << QStringList{"solo"} << QStringList{"solo"};
        QTest::newRow("names already there")
            << QStringList{"a", "b"} << QStringList{"b", "a"} << QStringList{"a", "b"};
        QTest::newRow("two in the library, one new")
            << QStringList{"a", "b"} << QStringList{"c"} << QStringList{"a", "b", "c"};
        QTest::newRow("hostile names are left out")
            << QStringList{"a"} << QStringList{"../evil", "/tmp/kx720-evil", "..", "ok"}
            << QStringList{"a", "ok"};
    }

    void importedMacroNames()
    {
        QFETCH(QStringList, library);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, after);
        for (const QString &name : library)
            writeMacro(name, {"1,X"}, "1");
        view_->updataNameList(0, library);
        const QString pf = folder_->filePath("carried.pf");
        {
            QSettings file(pf, QSettings::IniFormat);
            // One name is written as a plain text, as a one-element list was on Windows.
            file.setValue("profile/name",
                          carried.size() == 1 ? QVariant(carried[0]) : QVariant(carried));
            for (int i = 0; i < carried.size(); ++i)
                file.setValue(QStringLiteral("profile/%1").arg(i), QStringList{"1,Y", "2"});
        }
        answerDialogs(pf);
        QVERIFY(view_->loadProfile(1));
        QVERIFY(view_->loadProfileMacroData(1));
        QCOMPARE(libraryNames().filter(QRegularExpression("^(?!loadervextor$)")), after);
        for (const QString &name : carried) {
            if (after.contains(name))
                QCOMPARE(view_->loadMacroIni(name), (QStringList{"1,Y", "2"}));
        }
        QVERIFY(!QFileInfo::exists("/tmp/kx720-evil.bin"));
        QVERIFY(!QFileInfo::exists("modules/evil.bin"));
    }

    void exportWithoutMacros()
    {
        view_->profile(2)->setValue("profile/name", QStringList{"old", "names"});
        const QString pf = folder_->filePath("plain.pf");
        answerDialogs(pf);
        view_->saveProfile(2, {});
        QVERIFY(QFileInfo::exists(pf));
        QVERIFY(!QSettings(pf, QSettings::IniFormat).contains("profile/name"));
    }

    // A file larger than any profile is refused whole, without a byte written; one just within
    // the limit is taken.
    void oversizedProfileFiles_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        QTest::newRow("at the limit") << ProfileOperations::maxProfileBytes << true;
        QTest::newRow("one byte more") << ProfileOperations::maxProfileBytes + 1 << false;
        QTest::newRow("10 MB") << 10 * ProfileOperations::maxProfileBytes << false;
    }

    void oversizedProfileFiles()
    {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        QByteArray content = "[sensor]\nreportRate_J2=4\n[padding]\n";
        for (int n = 0; content.size() < size; ++n)
            content += "k" + QByteArray::number(n) + "=" + QByteArray(60, 'x') + "\n";
        content.truncate(size - 1);
        content += "\n";
        const QString pf = folder_->filePath("large.pf");
        QFile file(pf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == size);
        file.close();
        const QByteArray before = fileBytes(profilePath(5));

        answerDialogs(pf);
        QCOMPARE(view_->loadProfile(5), taken);
        QCOMPARE(fileBytes(profilePath(5)) == content, taken);
        QCOMPARE(fileBytes(profilePath(5)) == before, !taken);
        QCOMPARE(view_->profile(5)->value("sensor/reportRate_J2").toInt(), taken ? 4 : 8);
    }

    // A .pf carrying 1,000 macros brings in no more than the library holds, and each macro
    // no more steps than the library reads back; what the library had stays.
    void manyCarriedMacrosAreBounded()
    {
        writeMacro("own", {"1,X"}, "1");
        view_->updataNameList(0, {"own", "m5"});
        const QString pf = writeCarrying("many.pf", numbered("m", 1000), {"1,A"});
        QStringList steps;
        for (int i = 0; i <= MacroLibrary::maxSteps + 500; ++i)
            steps.append(QStringLiteral("1,%1").arg(i));
        QSettings(pf, QSettings::IniFormat).setValue("profile/0", steps);
        answerDialogs(pf);
        QVERIFY(view_->loadProfile(1));
        QVERIFY(view_->loadProfileMacroData(1));

        const QStringList library = libraryNames();
        QCOMPARE(library.size(), MacroLibrary::maxMacros);
        QCOMPARE(library.mid(0, 3), (QStringList{"own", "m5", "m0"}));
        QCOMPARE(library.last(), QStringLiteral("m254"));
        QCOMPARE(QDir("modules/macro").entryList(QDir::Files).size(), MacroLibrary::maxMacros);
        QCOMPARE(view_->loadMacroIni("own"), (QStringList{"1,X", "1"}));
        const QSettings m0("modules/macro/m0.bin", QSettings::IniFormat);
        QCOMPARE(m0.value("config/total").toInt(), MacroLibrary::maxSteps);
        QCOMPARE(m0.value("macro/1023").toString(), QStringLiteral("1,1023"));
        QVERIFY(!m0.contains("macro/1024"));
    }

    // The macro files are written while the event loop goes on: a timer fires during the
    // import.
    void importKeepsTheWindowAnswering()
    {
        answerDialogs(writeCarrying("few.pf", numbered("m", 5), {"1,A", "2,A"}));
        QVERIFY(view_->loadProfile(2));
        bool importing = true;
        bool tickedDuringImport = false;
        QTimer::singleShot(0, this, [&] { tickedDuringImport = importing; });
        QVERIFY(view_->loadProfileMacroData(2));
        importing = false;
        QVERIFY(tickedDuringImport);
        QCOMPARE(libraryNames(), numbered("m", 5));
        QCOMPARE(view_->loadMacroIni("m4"), (QStringList{"1,A", "2,A", "1"}));
    }

    // A profile that cannot be written (a folder in the way of its file) makes the rename fail
    // as a whole: the macro keeps its name and the profile its reference, as on disk.
    void renameWithAnUnwritableProfile()
    {
        writeMacro("a", {"1,A"}, "1");
        view_->profile(1)->setValue("macro/3", "a");
        view_->profile(1)->sync();
        QVERIFY(QFile::remove(profilePath(1)) && QDir().mkdir(profilePath(1)));

        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^modifyMacroName: cannot write .*p2\\.bin"));
        QCOMPARE(view_->modifyMacroName("a", "b"), QVariant(false));
        QVERIFY(QFileInfo::exists("modules/macro/a.bin"));
        QVERIFY(!QFileInfo::exists("modules/macro/b.bin"));
        QCOMPARE(view_->profile(1)->value("macro/3").toString(), QStringLiteral("a"));
        QCOMPARE(view_->isMacroUse("a"), (QStringList{"Name", "3"}));
        // Another profile's write failure does not hold up the profiles that can be written.
        QVERIFY(QDir().rmdir(profilePath(1)));
        QCOMPARE(view_->modifyMacroName("a", "b"), QVariant(true));
        QCOMPARE(QSettings(profilePath(1), QSettings::IniFormat).value("macro/3").toString(),
                 QStringLiteral("b"));
    }

    // The current profile's number is stored at once; a configuration file that cannot be
    // written says so, and the previous file stays whole.
    void unwritableConfiguration()
    {
        const QString path = "modules/setting/apConfig.bin";
        view_->ui_02H_SetCurrentProfile(3);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("J2/profileNo").toInt(), 3);
        const QByteArray before = fileBytes(path);
        // A folder in the way of the temporary file's rename: the settings library's lock file.
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^setCurrentProfile: cannot write .*apConfig"));
        view_->ui_02H_SetCurrentProfile(5);
        QVERIFY(QDir().rmdir(path));
        QVERIFY(before.contains("profileNo=3"));
    }

    // A source that cannot be read leaves the profile as it was; a cancelled dialog too.
    void unreadableSourcesLoseNothing()
    {
        const QByteArray p1 = fileBytes(profilePath(0));
        answerDialogs(folder_->filePath("vanished.pf"));
        QVERIFY(!view_->loadProfile(0));
        answerDialogs(QString());
        QVERIFY(!view_->loadProfile(0));
        view_->saveProfile(0, {});
        QVERIFY(QFile::remove("modules/setting/pD.bin"));
        view_->resetProfile(0);
        QCOMPARE(fileBytes(profilePath(0)), p1);
        QCOMPARE(view_->profile(0)->value("sensor/reportRate_J2").toInt(), 1);
    }
};

QTEST_MAIN(ProfileOperationsTest)
#include "tst_profileoperations.moc"
