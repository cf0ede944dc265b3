// The name file: the sentinel rule both ways, removal by an empty list, the type codes, and the
// name file of the Windows program.
#include "namefile.h"
#include "scratchfolder.h"

#include <QSettings>
#include <QtTest>

namespace {

// getNameList returns variants, so they are turned into strings to compare with the rows.
QStringList asStrings(const QVariantList &list)
{
    QStringList strings;
    for (const QVariant &value : list)
        strings.append(value.toString());
    return strings;
}

} // namespace

class NameFileTest : public QObject {
    Q_OBJECT

private slots:
    // Type 0 writes macroName, 1 gunName, 2 profileName and 3 selectGun. stored is the raw list
    // and names is what names() gives. A lone name gets the sentinel appended, so it is stored as
    // a two-element list, and names() drops the sentinel again. A list already ending in the
    // sentinel gets no second one, and in a list of three the sentinel is kept as an ordinary
    // name.
    void sentinelRule_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one profile")
            << 2u << QStringList{"Standard0"} << "profileName=Standard0, loadervextor"
            << QStringList{"Standard0", "loadervextor"} << QStringList{"Standard0"};
        QTest::newRow("two macros") << 0u << QStringList{"宏1", "Combo"} << "macroName=宏1, Combo"
                                    << QStringList{"宏1", "Combo"} << QStringList{"宏1", "Combo"};
        QTest::newRow("sentinel already there")
            << 3u << QStringList{"P1", "loadervextor"} << "selectGun=P1, loadervextor"
            << QStringList{"P1", "loadervextor"} << QStringList{"P1"};
        QTest::newRow("sentinel in a longer list is a name")
            << 1u << QStringList{"P1", "P2", "loadervextor"} << "gunName=P1, P2, loadervextor"
            << QStringList{"P1", "P2", "loadervextor"} << QStringList{"P1", "P2", "loadervextor"};
    }

    void sentinelRule()
    {
        QFETCH(unsigned, type);
        QFETCH(QStringList, written);
        QFETCH(QString, line);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, names);
        ScratchFolder folder;
        const QString name = folder.path(QStringLiteral("name.bin"));
        NameFile(name).updataNameList(type, written);
        // line is matched in the raw text, so the check covers the written form and not just what
        // a reader parses.
        QVERIFY(QString::fromUtf8(ScratchFolder::read(name)).contains(line));
        // Each read uses a new NameFile, once on the written file and once on the copy from
        // freshCopy, so both must give the same lists.
        for (const QString &file : {name, folder.freshCopy(name)}) {
            QCOMPARE(asStrings(NameFile(file).getNameList(type)), stored);
            QCOMPARE(NameFile(file).names(type), names);
        }
    }

    // Starts from the Windows program's file, which holds four keys. Writing an empty macro list
    // deletes macro/macroName and must leave the other three.
    void emptyListRemovesOnlyItsKey()
    {
        ScratchFolder folder;
        const QString name =
            folder.copyFixture(QStringLiteral("windows/name.bin"), QStringLiteral("name.bin"));
        NameFile(name).updataNameList(NameFile::MacroNames, {});
        QVERIFY(NameFile(name).getNameList(NameFile::MacroNames).isEmpty());
        const QSettings reread(folder.freshCopy(name), QSettings::IniFormat);
        QCOMPARE(reread.allKeys(),
                 QStringList({"gun/gunName", "gun/selectGun", "profile/profileName"}));
    }

    // Codes outside 0 to 3, here 4, 7 and 0xffffffff, neither write nor remove anything, whether
    // the list is full or empty, so the file's bytes stay as they were.
    void otherTypesWriteNothing()
    {
        ScratchFolder folder;
        const QString name =
            folder.copyFixture(QStringLiteral("windows/name.bin"), QStringLiteral("name.bin"));
        const QByteArray before = ScratchFolder::read(name);
        for (unsigned type : {4u, 7u, 0xffffffffu}) {
            NameFile(name).updataNameList(type, {QStringLiteral("X")});
            NameFile(name).updataNameList(type, {});
            QVERIFY(NameFile(name).getNameList(type).isEmpty());
        }
        QCOMPARE(ScratchFolder::read(name), before);
    }

    // Lists as the Windows program stored them. Macros and selected guns end in the sentinel and
    // give one name, while guns and profiles are stored without it and read in full.
    void storedListsRead_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("macros") << 0u << QStringList{"宏1", "loadervextor"} << QStringList{"宏1"};
        QTest::newRow("guns") << 1u << QStringList{"P1", "P2"} << QStringList{"P1", "P2"};
        QTest::newRow("profiles") << 2u << QStringList{"Standard0", "配置1", "Office2"}
                                  << QStringList{"Standard0", "配置1", "Office2"};
        QTest::newRow("selected guns")
            << 3u << QStringList{"P1", "loadervextor"} << QStringList{"P1"};
    }

    void storedListsRead()
    {
        QFETCH(unsigned, type);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, names);
        ScratchFolder folder;
        const NameFile file(
            folder.copyFixture(QStringLiteral("windows/name.bin"), QStringLiteral("name.bin")));
        QCOMPARE(asStrings(file.getNameList(type)), stored);
        QCOMPARE(file.names(type), names);
    }

    // QSettings reads a single value without the sentinel as a plain string, not a list, so
    // neither form returns anything.
    void singleNameWithoutSentinelIsNoList()
    {
        ScratchFolder folder;
        const NameFile file(folder.write(QStringLiteral("name.bin"), "[macro]\nmacroName=Only\n"));
        QVERIFY(file.getNameList(NameFile::MacroNames).isEmpty());
        QVERIFY(file.names(NameFile::MacroNames).isEmpty());
    }
};

QTEST_GUILESS_MAIN(NameFileTest)
#include "tst_namefile.moc"
