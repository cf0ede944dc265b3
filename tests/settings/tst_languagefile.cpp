// The language files: the seven groups, their totals, and the texts that become the stage
// notices.
#include "languagefile.h"
#include "linkstate.h"

#include <QtTest>

namespace {

const QString fixtures = QStringLiteral(KX_SETTINGS_FIXTURES "/i18n/");
const QString russian = QStringLiteral("lang_221025");
const QString traditional = QStringLiteral("lang_025045");

// Collects the notice text of each stage, 0 to stageCount - 1; the tests compare the result with
// eight texts.
QStringList notices(const LinkState &state)
{
    QStringList texts;
    for (int i = 0; i < LinkState::stageCount; ++i)
        texts.append(state.noticeText(i));
    return texts;
}

} // namespace

class LanguageFileTest : public QObject {
    Q_OBJECT

private slots:
    // Each type is a group of the Russian fixture: count is the number of texts and first a prefix
    // of them. A key missing below the total reads empty. A total of 0, a missing total or a
    // negative one gives nothing, and an absurd one is cut to maxTexts. An unquoted comma stays
    // inside one text, and the notice group holds ten texts. Types 7 and 0xffffffff, the unsigned
    // form of -1, name no group.
    void groupTexts_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("missing key is empty") << 0u << 3 << QStringList{"Главная", "", "Настройки"};
        QTest::newRow("total 0") << 1u << 0 << QStringList{};
        QTest::newRow("no total") << 2u << 0 << QStringList{};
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
        // mid keeps only the prefix length, so rows list just the texts that matter.
        QCOMPARE(texts.mid(0, first.size()), first);
    }

    void missingFileGivesNoTexts()
    {
        LinkState state;
        for (unsigned type = 0; type <= LanguageFile::notificationType; ++type)
            QVERIFY(LanguageFile(QStringLiteral("lang_000000"), fixtures).texts(type).isEmpty());
        // An empty list leaves the notices at their built-in text for all eight stages.
        state.takeNoticeTexts(LanguageFile(QStringLiteral("lang_000000"), fixtures)
                                  .texts(LanguageFile::notificationType));
        QCOMPARE(notices(state), QStringList(8, QStringLiteral("DPI Switch to")));
    }

    void firstEightOtherTextsBecomeTheNotices()
    {
        LinkState state;
        const QStringList texts =
            LanguageFile(russian, fixtures).texts(LanguageFile::notificationType);
        state.takeNoticeTexts(texts);
        // The group holds ten texts, but only the first eight become notices.
        QCOMPARE(texts.size(), 10);
        QCOMPARE(notices(state), texts.mid(0, 8));
    }

    void fewerTextsKeepTheRestOfTheNotices()
    {
        LinkState state;
        const QStringList eight =
            LanguageFile(russian, fixtures).texts(LanguageFile::notificationType).mid(0, 8);
        state.takeNoticeTexts(eight);
        const QStringList three =
            LanguageFile(traditional, fixtures).texts(LanguageFile::notificationType);
        // Three texts replace stages 0 to 2 only. Stages 3 to 7 keep the texts of the first call,
        // so the result is 3 + 5 = 8 texts.
        state.takeNoticeTexts(three);
        QCOMPARE(three, QStringList({"解析度 1", "解析度 2", "解析度 3"}));
        QCOMPARE(notices(state), three + eight.mid(3));
    }
};

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_languagefile.moc"
