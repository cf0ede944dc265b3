// The view's slots as the scene calls them: by name, with variant arguments.
#include "linkstate.h"
#include "myqquickview.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

class ViewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir::setCurrent(folder_.path()));
        QVERIFY(QDir().mkpath("modules/setting") && QDir().mkpath("modules/i18n"));
        QSettings language("modules/i18n/lang_221025.ini", QSettings::IniFormat);
        language.setValue("other/total", 8);
        for (int i = 0; i < 8; ++i)
            language.setValue(QStringLiteral("other/%1").arg(i), QStringLiteral("DPI %1:").arg(i));
    }

    void languageSlots()
    {
        myQQuickView view;
        QVariant language;
        QVERIFY(QMetaObject::invokeMethod(&view, "getLang", Q_RETURN_ARG(QVariant, language)));
        QVERIFY(!language.isValid());
        view.configuration()->setValue("common/language", "Russian");
        QVERIFY(QMetaObject::invokeMethod(&view, "getLang", Q_RETURN_ARG(QVariant, language)));
        QCOMPARE(language, QVariant("Russian"));

        QStringList texts;
        QVERIFY(QMetaObject::invokeMethod(&view, "getGlobalStrings",
                                          Q_RETURN_ARG(QStringList, texts), Q_ARG(QVariant, 6),
                                          Q_ARG(QString, "lang_221025")));
        QCOMPARE(texts.size(), 8);
        QCOMPARE(linkstate::notificationTexts[7], QStringLiteral("DPI 7:"));
    }

    void nameListSlots()
    {
        myQQuickView view;
        const auto update = [&view](int type, const QStringList &names) {
            QVariant done;
            const bool invoked =
                QMetaObject::invokeMethod(&view, "updataNameList", Q_RETURN_ARG(QVariant, done),
                                          Q_ARG(QVariant, type), Q_ARG(QStringList, names));
            return invoked ? done : QVariant();
        };
        const auto read = [&view](int type) {
            QVariantList names{"not read"};
            QMetaObject::invokeMethod(&view, "getNameList", Q_RETURN_ARG(QVariantList, names),
                                      Q_ARG(QVariant, type));
            return names;
        };
        QCOMPARE(update(2, {"Standard0"}), QVariant(true));
        QCOMPARE(read(2), (QVariantList{"Standard0", "loadervextor"}));
        QCOMPARE(update(7, {"x"}), QVariant(true));
        QVERIFY(read(7).isEmpty());
    }
};

QTEST_MAIN(ViewTest)
#include "tst_view.moc"
