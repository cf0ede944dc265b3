// Damaged settings files: every reader answers, values that cannot be read give their defaults
// in the shape the callers expect, and no file is written by reading.
#include "appconfig.h"
#include "languagefile.h"
#include "namefile.h"
#include "profilefile.h"
#include "scratchfolder.h"

#include <QSettings>
#include <QtTest>

namespace {

// Wraps junk between readable lines: a sensor group before it and a main group after it. Since 37
// is odd, i * 37 + 11 modulo 256 runs through all 256 byte values in every 256 steps (i = 0 gives
// 11, i = 1 gives 48), so the 4096 bytes hold each value, NUL and newline included, sixteen times.
// The rows expect report rate 2 and the text "ok", so the readers must recover keys on both sides
// of the junk.
QByteArray binaryJunk()
{
    QByteArray junk("[sensor]\nreportRate_J2=2\n");
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 37 + 11) & 0xff));
    // The leading newline puts [main] at the start of a line whatever the last junk byte was.
    return junk + "\n[main]\ntotal=1\n0=ok\n";
}

// Accepts the metatypes a reader may return for the key's schema shape. Number takes Int or
// Double, since a level can be stored as 2.5, and Text also accepts the key's own default, which
// need not be a string.
bool hasShapeOf(const QVariant &value, profile::Key key)
{
    const int type = value.metaType().id();
    switch (profile::entry(key).shape) {
    case profile::Shape::NumberList:
        return type == QMetaType::QVariantList;
    case profile::Shape::Int:
        return type == QMetaType::Int;
    case profile::Shape::UInt:
        return type == QMetaType::UInt;
    case profile::Shape::Number:
        return type == QMetaType::Int || type == QMetaType::Double;
    case profile::Shape::Text:
        return type == QMetaType::QString || value == profile::defaultValue(key);
    case profile::Shape::TextList:
        return type == QMetaType::QStringList;
    }
    return false;
}

} // namespace

class DamagedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void readersSurviveDamage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("reportRate");
        QTest::addColumn<QStringList>("mainTexts");
        QTest::newRow("binary junk") << binaryJunk() << 2 << QStringList{"ok"};
        QTest::newRow("unterminated group")
            << QByteArray("[sensor\nreportRate_J2=3\n[main\ntotal=1\n0=ok\n") << 3
            << QStringList{"ok"};
        // The 4 MiB run of nines cannot fit an int, so the report rate falls back to 0, while the
        // 1 MiB text must come back whole.
        QTest::newRow("huge value") << "[sensor]\nreportRate_J2=" + QByteArray(4 << 20, '9') +
                                           "\n[main]\ntotal=1\n0=" + QByteArray(1 << 20, 'x') + '\n'
                                    << 0 << QStringList{QString(1 << 20, QLatin1Char('x'))};
        QTest::newRow("absurd serialised lengths")
            << QByteArray("[sensor]\ndpi_J2=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"
                          "reportRate_J2=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xff)\n"
                          "[main]\ntotal=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xff)\n")
            << 0 << QStringList{};
        QTest::newRow("lists for numbers")
            << QByteArray("[sensor]\nreportRate_J2=3, 4\ncursorSpeed_J2=1, 2\n"
                          "[J2]\nprofileNo=1, 2\n[main]\ntotal=1, 2\n")
            << 0 << QStringList{};
        QTest::newRow("only NUL bytes") << QByteArray(512, '\0') << 0 << QStringList{};
    }

    // Writes the same damaged bytes to all four files and runs every reader on them. The results
    // of language(), windowTitle() and names() are dropped, because these calls only have to
    // return.
    void readersSurviveDamage()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, reportRate);
        QFETCH(QStringList, mainTexts);
        ScratchFolder folder;
        const QStringList files{folder.write(QStringLiteral("apConfig.bin"), content),
                                folder.write(QStringLiteral("p1.bin"), content),
                                folder.write(QStringLiteral("name.bin"), content),
                                folder.write(QStringLiteral("lang_221025.ini"), content)};
        {
            // The readers live in this block so that each QSettings is destroyed, and anything it
            // might write is synced to disk, before the bytes are compared below.
            QSettings config(files[0], QSettings::IniFormat);
            const AppConfig appConfig(config);
            appConfig.language();
            appConfig.windowTitle();
            QVERIFY(appConfig.profileNo() >= 0 && appConfig.profileNo() < profile::fileCount);

            QSettings p1(files[1], QSettings::IniFormat);
            const ProfileFile profileFile(p1);
            for (const profile::KeyEntry &entry : profile::keyTable()) {
                const QVariant value = profileFile.value(entry.key);
                QVERIFY2(hasShapeOf(value, entry.key), entry.name);
            }
            QCOMPARE(profileFile.value(profile::Key::ReportRate), QVariant(reportRate));

            for (unsigned type = 0; type < 4; ++type)
                NameFile(files[2]).names(type);

            const LanguageFile language(QStringLiteral("lang_221025"), folder.path({}) + '/');
            // Even an absurd total may yield no more than maxTexts texts per group.
            for (unsigned type = 0; type <= LanguageFile::notificationType; ++type)
                QVERIFY(language.texts(type).size() <= LanguageFile::maxTexts);
            QCOMPARE(language.texts(0), mainTexts);
        }
        for (const QString &file : files)
            QVERIFY2(ScratchFolder::read(file) == content, qPrintable(file));
    }
};

QTEST_GUILESS_MAIN(DamagedFilesTest)
#include "tst_damagedfiles.moc"
