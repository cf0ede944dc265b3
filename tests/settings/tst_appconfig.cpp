// The configuration file: language, window title and the number of the active profile.
#include "appconfig.h"
#include "scratchfolder.h"

#include <QSettings>
#include <QtTest>

// Each test writes its own configuration text into a fresh ScratchFolder and reads it through an
// INI-format QSettings handed to AppConfig. The real file never takes part.
class AppConfigTest : public QObject {
    Q_OBJECT

private slots:
    void windowTitleFollowsLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
        // Only the exact spelling ChineseSimplified selects name0 as the title. Every other
        // language, a different letter case and a missing language all select name1.
        QTest::newRow("simplified Chinese")
            << QByteArray("language=ChineseSimplified\n") << QStringLiteral("托瓦鼠标");
        QTest::newRow("Russian") << QByteArray("language=Russian\n") << QStringLiteral("KX720");
        QTest::newRow("traditional Chinese")
            << QByteArray("language=ChineseTraditional\n") << QStringLiteral("KX720");
        QTest::newRow("other case")
            << QByteArray("language=chinesesimplified\n") << QStringLiteral("KX720");
        QTest::newRow("no language") << QByteArray() << QStringLiteral("KX720");
    }

    void windowTitleFollowsLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, title);
        ScratchFolder folder;
        // With the empty "no language" row, the file holds no language key at all, only [common]
        // and the two names.
        QSettings settings(folder.write(QStringLiteral("apConfig.bin"),
                                        "[common]\n" + language + "name0=托瓦鼠标\nname1=KX720\n"),
                           QSettings::IniFormat);
        QCOMPARE(AppConfig(settings).windowTitle(), title);
    }

    void languageOfTheDesktop_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        // Locales map by language and script: zh_CN and zh_SG are simplified, zh_TW and zh_HK are
        // traditional, any ru_ region is Russian, and everything else, including the C locale, is
        // English.
        QTest::newRow("Simplified Chinese") << "zh_CN"
                                            << "ChineseSimplified";
        QTest::newRow("Singapore") << "zh_SG"
                                   << "ChineseSimplified";
        QTest::newRow("Taiwan") << "zh_TW"
                                << "ChineseTraditional";
        QTest::newRow("Hong Kong") << "zh_HK"
                                   << "ChineseTraditional";
        QTest::newRow("Russian") << "ru_RU"
                                 << "Russian";
        QTest::newRow("Russian in Ukraine") << "ru_UA"
                                            << "Russian";
        QTest::newRow("English") << "en_GB"
                                 << "English";
        QTest::newRow("German") << "de_DE"
                                << "English";
        QTest::newRow("C") << "C"
                           << "English";
    }

    // A file that names no language gets the desktop's; one that names a language keeps it.
    void languageOfTheDesktop()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(AppConfig::languageFor(QLocale(locale)), language);

        ScratchFolder folder;
        const QString path =
            folder.write(QStringLiteral("apConfig.bin"), "[common]\nlanguage=\nname1=KX720\n");
        {
            // The inner block destroys this QSettings, which writes its change to disk before
            // reread opens the same path.
            QSettings settings(path, QSettings::IniFormat);
            QVERIFY(AppConfig(settings).chooseLanguage(QLocale(locale)));
        }
        QSettings reread(path, QSettings::IniFormat);
        QCOMPARE(AppConfig(reread).language().toString(), language);
        // Writing the language must leave the other keys of [common] in place.
        QCOMPARE(reread.value(QStringLiteral("common/name1")).toString(), QStringLiteral("KX720"));
        // Once a language is stored, chooseLanguage returns false and leaves it unchanged, even
        // for a different desktop locale.
        QVERIFY(!AppConfig(reread).chooseLanguage(QLocale(QStringLiteral("ru_RU"))));
        QCOMPARE(AppConfig(reread).language().toString(), language);
    }

    void missingFileReadsAsEnglishAndProfileZero()
    {
        ScratchFolder folder;
        // Only the path is taken; nothing is written there, so QSettings sees a file that does not
        // exist.
        QSettings settings(folder.path(QStringLiteral("apConfig.bin")), QSettings::IniFormat);
        const AppConfig config(settings);
        QVERIFY(!config.language().isValid());
        QCOMPARE(config.windowTitle(), QString());
        QCOMPARE(config.profileNo(), 0);
    }

    void profileNoOutsideTheProfilesReadsZero_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << QByteArray("0") << 0;
        QTest::newRow("last") << QByteArray("9") << 9;
        // The rows accept 0 through 9 and read anything else as 0. "1, 2" is read by the INI
        // format as a list, not a number.
        QTest::newRow("past the last") << QByteArray("10") << 0;
        QTest::newRow("negative") << QByteArray("-1") << 0;
        QTest::newRow("list") << QByteArray("1, 2") << 0;
        QTest::newRow("word") << QByteArray("two") << 0;
    }

    void profileNoOutsideTheProfilesReadsZero()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        ScratchFolder folder;
        QSettings settings(
            folder.write(QStringLiteral("apConfig.bin"), "[J2]\nprofileNo=" + stored + '\n'),
            QSettings::IniFormat);
        QCOMPARE(AppConfig(settings).profileNo(), expected);
    }

    void windowsConfigurationLoadsAndKeepsItsKeys()
    {
        ScratchFolder folder;
        const QString name = folder.copyFixture(QStringLiteral("windows/apConfig.bin"),
                                                QStringLiteral("apConfig.bin"));
        {
            QSettings settings(name, QSettings::IniFormat);
            AppConfig config(settings);
            QCOMPARE(config.language(), QVariant(QStringLiteral("Russian")));
            QCOMPARE(config.windowTitle(), QStringLiteral("TORVA KX720 Мышь"));
            QCOMPARE(config.profileNo(), 2);
            // The new profile number is written when this QSettings goes out of scope at the end
            // of the block.
            config.setProfileNo(5);
        }
        // The checks below read the bytes left on disk, not this process's cache. They show that
        // profileNo changed while name0 and the three-element product_name list stayed as the
        // fixture had them.
        QSettings reread(folder.freshCopy(name), QSettings::IniFormat);
        QCOMPARE(AppConfig(reread).profileNo(), 5);
        QCOMPARE(reread.value(QStringLiteral("common/name0")).toString(),
                 QStringLiteral("托瓦 KX720 鼠标"));
        QCOMPARE(reread.value(QStringLiteral("common/product_name")).toStringList().size(), 3);
    }
};

// A core application is enough, since AppConfig and QSettings need no GUI.
QTEST_GUILESS_MAIN(AppConfigTest)
#include "tst_appconfig.moc"
