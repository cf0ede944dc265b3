// The configuration file: language, window title and the number of the active profile.
#include "appconfig.h"
#include "scratchfolder.h"

#include <QSettings>
#include <QtTest>

class AppConfigTest : public QObject {
    Q_OBJECT

private slots:
    void windowTitleFollowsLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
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
        QSettings settings(folder.write(QStringLiteral("apConfig.bin"),
                                        "[common]\n" + language + "name0=托瓦鼠标\nname1=KX720\n"),
                           QSettings::IniFormat);
        QCOMPARE(AppConfig(settings).windowTitle(), title);
    }

    void missingFileReadsAsEnglishAndProfileZero()
    {
        ScratchFolder folder;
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
            config.setProfileNo(5);
        }
        QSettings reread(folder.freshCopy(name), QSettings::IniFormat);
        QCOMPARE(AppConfig(reread).profileNo(), 5);
        QCOMPARE(reread.value(QStringLiteral("common/name0")).toString(),
                 QStringLiteral("托瓦 KX720 鼠标"));
        QCOMPARE(reread.value(QStringLiteral("common/product_name")).toStringList().size(), 3);
    }
};

QTEST_GUILESS_MAIN(AppConfigTest)
#include "tst_appconfig.moc"
