// The language files: the seven groups, their totals, and the texts of the stage notices.
#include "languagefile.h"
#include "linkstate.h"

#include <QtTest>

namespace {

// Fixture folder; its path comes from the build.
const QString fixtures = QStringLiteral(KX_BRIDGE_FIXTURES "/i18n/");
const QString russian = QStringLiteral("lang_221025");
const QString traditional = QStringLiteral("lang_025045");

// Copies the eight global notice texts into a list so they can be compared.
QStringList notices()
{
    return QStringList(linkstate::notificationTexts.begin(), linkstate::notificationTexts.end());
}

} // namespace

class LanguageFileTest : public QObject {
    Q_OBJECT

private slots:
    // languageStrings writes into this global array, so it is reset to one default text before
    // each test, which keeps tests from affecting each other.
    void init() { linkstate::notificationTexts.fill(QStringLiteral("DPI Switch to")); }

    void groupTexts_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("missing key is empty") << 0u << 3 << QStringList{"Главная", "", "Настройки"};
        // A total of 0, no total, a negative total, and a type with no group all give no texts. An
        // absurd total is capped at maxTexts, and a missing key within the total gives an empty
        // text.
        QTest::newRow("total 0") << 1u << 0 << QStringList{};
        QTest::newRow("no total") << 2u << 0 << QStringList{};
        // The comma stays inside the text rather than splitting it.
        QTest::newRow("unquoted comma")
            << 3u << 2 << QStringList{"Запись", "Нажмите, чтобы начать"};
        QTest::newRow("negative total") << 4u << 0 << QStringList{};
        QTest::newRow("absurd total") << 5u << LanguageFile::maxTexts << QStringList{"Макрос", ""};
        QTest::newRow("more than eight notices") << 6u << 10 << QStringList{"Разрешение 1"};
        QTest::newRow("no such type") << 7u << 0 << QStringList{};
        QTest::newRow("type read from -1") << 0xffffffffu << 0 << QStringList{};
    }

    void groupTexts()
    {
        QFETCH(unsigned, type);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        const QStringList texts = LanguageFile(russian, fixtures).texts(type);
        QCOMPARE(texts.size(), count);
        QCOMPARE(texts.mid(0, first.size()), first);
    }

    void missingFileGivesNoTexts()
    {
        for (unsigned type = 0; type <= LanguageFile::notificationType; ++type)
            QVERIFY(languageStrings(type, QStringLiteral("lang_000000"), fixtures).isEmpty());
        // With no file, the notices keep the default from init.
        QCOMPARE(notices(), QStringList(8, QStringLiteral("DPI Switch to")));
    }

    void firstEightOtherTextsBecomeTheNotices()
    {
        const QStringList texts =
            languageStrings(LanguageFile::notificationType, russian, fixtures);
        QCOMPARE(texts.size(), 10);
        // Ten notice texts are read; only the first eight fill the eight notices.
        QCOMPARE(notices(), texts.mid(0, 8));
    }

    void fewerTextsKeepTheRestOfTheNotices()
    {
        const QStringList eight =
            languageStrings(LanguageFile::notificationType, russian, fixtures).mid(0, 8);
        const QStringList three =
            languageStrings(LanguageFile::notificationType, traditional, fixtures);
        QCOMPARE(three, QStringList({"解析度 1", "解析度 2", "解析度 3"}));
        // The Russian load fills all eight notices. The three traditional texts then replace only
        // the first three, and the last five keep the Russian texts.
        QCOMPARE(notices(), three + eight.mid(3));
    }

    void otherTypesLeaveTheNotices()
    {
        // Only the notification type writes the notices; every lower type leaves them as init set
        // them.
        for (unsigned type = 0; type < LanguageFile::notificationType; ++type)
            languageStrings(type, russian, fixtures);
        QCOMPARE(notices(), QStringList(8, QStringLiteral("DPI Switch to")));
    }
};

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_languagefile.moc"
