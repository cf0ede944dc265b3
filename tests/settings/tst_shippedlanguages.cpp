// The shipped translations against the English tables of the screens: every group, index for
// index, read the way the program reads them.
#include "languagefile.h"
#include "linkstate.h"

#include <QFile>
#include <QJSEngine>
#include <QSettings>
#include <QtTest>

namespace {

const QString modules = QStringLiteral(KX_MODULES_DIR);
const QString i18nFolder = modules + QStringLiteral("/i18n/");

// Language group and English table, in the order of the text types 0 to 6.
struct Table {
    const char *group;
    const char *english;
};
constexpr Table tables[] = {{"main", "mainLang"},
                            {"keyMatrix", "keyMatrixLang"},
                            {"keyMenu", "keyMenuLang"},
                            {"macroEditor", "macroEditorLang"},
                            {"gunControl", "gunControlLang"},
                            {"macroKey", "macroKeyLang"},
                            {"other", "otherLang"}};

const char *const languages[] = {"lang_025044", "lang_025045", "lang_221025"};

// The English tables as the scene loads them; a table that is missing or holds anything but
// texts fails the test that reads it.
QHash<QString, QStringList> loadEnglish(QString *error)
{
    QFile file(modules + QStringLiteral("/qml/common/englishStrings.js"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return {};
    }
    // The pragma is for the QML engine only; the rest is plain script.
    QString source = QString::fromUtf8(file.readAll());
    source.replace(QRegularExpression(QStringLiteral("^\\s*\\.pragma\\s+library\\s*$"),
                                      QRegularExpression::MultilineOption),
                   QString());
    QJSEngine engine;
    const QJSValue result = engine.evaluate(source, file.fileName());
    if (result.isError()) {
        *error = result.toString();
        return {};
    }
    QHash<QString, QStringList> english;
    for (const Table &table : tables) {
        const QJSValue array = engine.globalObject().property(QString::fromLatin1(table.english));
        if (!array.isArray()) {
            *error = QStringLiteral("%1 is no array").arg(table.english);
            return {};
        }
        QStringList texts;
        const int length = array.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < length; ++i) {
            const QJSValue text = array.property(i);
            if (!text.isString()) {
                *error = QStringLiteral("%1[%2] is no text").arg(table.english).arg(i);
                return {};
            }
            texts.append(text.toString());
        }
        english.insert(QString::fromLatin1(table.english), texts);
    }
    return english;
}

} // namespace

class ShippedLanguagesTest : public QObject {
    Q_OBJECT

    QHash<QString, QStringList> english_;

private slots:
    void initTestCase()
    {
        QString error;
        english_ = loadEnglish(&error);
        QVERIFY2(!english_.isEmpty(), qPrintable(error));
    }

    // The screens index these tables by number: a lost or extra entry shifts every text after it.
    void englishTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("main") << "mainLang" << 35 << 32 << "Disable";
        QTest::newRow("main, mended spelling")
            << "mainLang" << 35 << 27 << "Reset Factory Settings";
        QTest::newRow("keyMatrix, prefix") << "keyMatrixLang" << 10 << 0 << "Macro: ";
        QTest::newRow("keyMatrix") << "keyMatrixLang" << 10 << 5 << "Fire Key";
        QTest::newRow("keyMenu") << "keyMenuLang" << 45 << 43 << "Back";
        QTest::newRow("macroEditor") << "macroEditorLang" << 20 << 18 << "Cancel the record ?";
        QTest::newRow("gunControl") << "gunControlLang" << 15 << 13 << "Cancel";
        QTest::newRow("macroKey, two lines")
            << "macroKeyLang" << 12 << 4 << "Macro loops until button\nis released";
        QTest::newRow("macroKey") << "macroKeyLang" << 12 << 9 << "Null Macro";
        QTest::newRow("other") << "otherLang" << 8 << 7 << "DPI Switch to";
    }

    void englishTables()
    {
        QFETCH(QString, table);
        QFETCH(int, length);
        QFETCH(int, index);
        QFETCH(QString, text);
        const QStringList texts = english_.value(table);
        QCOMPARE(texts.size(), length);
        QCOMPARE(texts.at(index), text);
    }

    // The host shows its own notice texts until a language file replaces them; they are the
    // English ones of the scene.
    void englishNoticesAreTheHostDefaults()
    {
        const LinkState host;
        QStringList notices;
        for (int i = 0; i < LinkState::stageCount; ++i)
            notices.append(host.noticeText(i));
        QCOMPARE(english_.value(QStringLiteral("otherLang")), notices);
    }

    void translation_data()
    {
        QTest::addColumn<QString>("langCode");
        QTest::addColumn<unsigned>("type");
        for (const char *language : languages) {
            for (unsigned type = 0; type < std::size(tables); ++type)
                QTest::addRow("%s %s", language, tables[type].group)
                    << QString::fromLatin1(language) << type;
        }
    }

    void translation()
    {
        QFETCH(QString, langCode);
        QFETCH(unsigned, type);
        const QString group = QString::fromLatin1(tables[type].group);
        const QStringList english = english_.value(QString::fromLatin1(tables[type].english));

        const QString path = i18nFolder + langCode + QStringLiteral(".ini");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.status(), QSettings::NoError);
        QVERIFY2(file.childGroups().contains(group), qPrintable(group));
        file.beginGroup(group);
        QCOMPARE(file.value(QStringLiteral("total")).toInt(), english.size());
        // Keys 0 to total - 1 and nothing else: a skipped or doubled number moves texts.
        QCOMPARE(file.childKeys().size(), english.size() + 1);

        QStringList stored;
        for (int i = 0; i < english.size(); ++i) {
            const QString key = QString::number(i);
            QVERIFY2(file.contains(key), qPrintable(key));
            const QVariant value = file.value(key);
            // An unquoted comma reads as a list, and the reader would join it with ", ".
            QVERIFY2(value.metaType().id() == QMetaType::QString,
                     qPrintable(key + QStringLiteral(" reads as ") + value.metaType().name()));
            const QString text = value.toString();
            const QString where = key + QStringLiteral(": ") + text;
            QVERIFY2(text.isEmpty() == english.at(i).isEmpty(), qPrintable(where));
            QVERIFY2(!text.contains(QStringLiteral("\\n")), qPrintable(where));
            if (english.at(i).contains(QLatin1Char('\n')))
                QVERIFY2(text.contains(QLatin1Char('\n')), qPrintable(where));
            stored.append(text);
        }

        QCOMPARE(LanguageFile(langCode, i18nFolder).texts(type), stored);
    }
};

QTEST_GUILESS_MAIN(ShippedLanguagesTest)
#include "tst_shippedlanguages.moc"
