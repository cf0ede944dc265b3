// Replays every input that once made a fuzz target fail (tests/fuzzfixtures/<target>/) through
// the reader that failed on it: the reader answers, and keeps the rules the fuzzer checks.
#include "fuzztargets.h"

#include <QDir>
#include <QtTest>

class FuzzFixtures : public QObject {
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        const QDir fixtures(QStringLiteral(KX_FUZZ_FIXTURES));
        int rows = 0;
        for (const fuzztargets::Target &target : fuzztargets::all()) {
            const QDir folder(fixtures.filePath(QString::fromLatin1(target.name)));
            for (const QString &file : folder.entryList(QDir::Files, QDir::Name)) {
                QTest::addRow("%s/%s", target.name, qPrintable(file))
                    << QString::fromLatin1(target.name) << folder.filePath(file);
                ++rows;
            }
        }
        // A folder named after no target would be replayed by none.
        for (const QString &folder : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const auto &targets = fuzztargets::all();
            QVERIFY2(std::any_of(targets.begin(), targets.end(),
                                 [&](const fuzztargets::Target &t) {
                                     return folder == QLatin1String(t.name);
                                 }),
                     qPrintable(folder));
        }
        QVERIFY(rows > 0);
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        for (const fuzztargets::Target &t : fuzztargets::all()) {
            if (target == QLatin1String(t.name))
                QVERIFY(t.run(bytes));
        }
    }
};

QTEST_APPLESS_MAIN(FuzzFixtures)
#include "tst_fuzzfixtures.moc"
