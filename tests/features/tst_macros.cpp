// The macro library, the references the profiles keep to it, hostile macro names, and the
// upload of encoded macros to either family.
#include "hid_thread.h"
#include "macroencoding.h"
#include "macrolibrary.h"
#include "macroupload.h"
#include "simulatorprocess.h"

#include "namefile.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QSettings>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Copies the decoded hex into the front of a zeroed Block, so the bytes after it stay 0. The hex
// must fit within the block.
macroencoding::Block block(const QByteArray &hex)
{
    macroencoding::Block b{};
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

// Gives the first length bytes as a QByteArray, so QCOMPARE can print both sides in full.
QByteArray head(const macroencoding::Block &b, int length)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), length);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While it lives, no file grows past room bytes, as on a full disk: writes fail with an error
// (the signal that the limit raises is ignored).
class FullDisk {
public:
    // SIGXFSZ is ignored before the limit is lowered. A write past the limit then fails with an
    // error, where the default action of that signal would end the process.
    explicit FullDisk(qint64 room)
    {
        // The old limits are saved so the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes. The hard limit stays, so it can be raised again later.
        limit.rlim_cur = rlim_t(room);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        // The limit is restored before the signal handler, so no write can cross the small limit
        // while SIGXFSZ has its default action again.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // Copying is deleted so the limits are restored exactly once.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

} // namespace

class MacrosTest : public QObject {
    Q_OBJECT

private:
    // A pointer, so init can replace the folder for each test function. Replacing it deletes the
    // previous folder with everything in it.
    std::unique_ptr<QTemporaryDir> folder_;
    // Created in init and deleted in cleanup.
    QList<QSettings *> profiles_;
    std::unique_ptr<MacroLibrary> library_;
    SimulatorProcess simulator_;

    // The trailing slash lets the code append a name and ".bin" directly.
    QString macroFolder() const { return folder_->filePath("modules/macro/"); }

    // Every file below the test folder, relative to it.
    QStringList allFiles() const
    {
        QStringList files;
        // Hidden files are included, so a temporary file left beside a macro also changes the
        // list.
        QDirIterator it(folder_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(folder_->path()).relativeFilePath(it.next()));
        // Sorted, so the comparisons do not depend on the order the directory is walked in.
        files.sort();
        return files;
    }

    void bind(int profile, int button, const QString &name)
    {
        // A profile binds a macro to a button under the key macro/<button>, with the macro's name
        // as the value.
        profiles_[profile]->setValue(QStringLiteral("macro/%1").arg(button), name);
    }
    QString bound(int profile, int button) const
    {
        return profiles_[profile]->value(QStringLiteral("macro/%1").arg(button)).toString();
    }

private slots:
    void initTestCase()
    {
        // The simulator is started once, with devices of entry 0 and entry 2 unplugged. upload
        // plugs only the one it needs. It is exported to the environment before any test creates a
        // link.
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    void init()
    {
        // Each test function starts with an empty folder.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(macroFolder()));
        // Ten profiles, p1.bin to p10.bin. Some tests rely on profiles past the sixth being left
        // alone.
        for (int i = 0; i < 10; ++i)
            profiles_.append(new QSettings(folder_->filePath(QStringLiteral("p%1.bin").arg(i + 1)),
                                           QSettings::IniFormat));
        // The library is created after its folder exists.
        library_ = std::make_unique<MacroLibrary>(macroFolder());
    }

    void cleanup()
    {
        // Only the profiles are freed here; the folder and library are replaced by the next init.
        qDeleteAll(profiles_);
        profiles_.clear();
    }

    void createSaveAndLoad()
    {
        // Saving a macro that was never created fails without making a file, and loading it gives
        // an empty list.
        QVERIFY(!library_->save("never", {"1,A"}, 1));
        QVERIFY(!QFileInfo::exists(macroFolder() + "never.bin"));
        QVERIFY(library_->load("never").isEmpty());

        // A new macro has type -1. It loads as no steps and the repeat count "1", which load
        // appends as the last element.
        QVERIFY(library_->create("m", 3));
        QCOMPARE(library_->index("m"), QVariant(3));
        QCOMPARE(library_->type("m"), QVariant(-1));
        QCOMPARE(library_->load("m"), QStringList{"1"});

        // Saving fewer steps than before shrinks the total to 3 and removes the stale keys macro/3
        // and macro/4. The new repeat 4 ends the loaded list.
        QVERIFY(library_->save("m", {"1,A", "0,50", "2,A", "0,50", "1,B"}, 2));
        QVERIFY(library_->save("m", {"1,A", "0,50", "2,A"}, 4));
        const QSettings file(macroFolder() + "m.bin", QSettings::IniFormat);
        QCOMPARE(file.value("config/total").toInt(), 3);
        QStringList keys = file.allKeys().filter("macro/");
        keys.sort();
        QCOMPARE(keys, (QStringList{"macro/0", "macro/1", "macro/2"}));
        QCOMPARE(library_->load("m"), (QStringList{"1,A", "0,50", "2,A", "4"}));

        // Once a macro is removed, a second remove fails and its index reads as 0.
        library_->setIndex("m", 7);
        QCOMPARE(library_->index("m"), QVariant(7));
        QVERIFY(library_->remove("m"));
        QVERIFY(!library_->remove("m"));
        QCOMPARE(library_->index("m"), QVariant(0));
    }

    // A file that cannot be written (here a folder stands in its place) fails the operation with
    // a debug line, instead of passing for a stored macro.
    void unwritableFileIsReported()
    {
        // A folder at the file's path makes every write to it fail.
        QVERIFY(QDir().mkpath(macroFolder() + "blocked.bin"));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^createMacroIni: cannot write .*blocked\\.bin$"));
        QVERIFY(!library_->create("blocked", 0));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^saveMacroIni: cannot write .*blocked\\.bin$"));
        QVERIFY(!library_->save("blocked", {"1,A"}, 1));
        // The failed writes leave the folder in place.
        QVERIFY(QFileInfo(macroFolder() + "blocked.bin").isDir());
    }

    // Files the editor cannot show exactly. Their readable steps come back in order; nothing
    // is made up for a step that is missing or unreadable.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("damaged");
        // Every row shares this config, so each one can check repeat "2" whatever happens to the
        // steps.
        const QByteArray config = "[config]\nindex=0\nrepeat=2\ndid=-1\n";
        QTest::newRow("intact") << config + "total=2\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n"
                                << QStringList{"1,A", "2,A"} << false;
        // As another program may write them: read as they were meant.
        QTest::newRow("steps without quotes")
            << config + "total=3\n[macro]\n0=1,A\n1=0, 50\n2=2,KP Enter\n"
            << QStringList{"1,A", "0,50", "2,KP Enter"} << false;
        // The steps are read as far as they exist; the huge total is not used to size anything.
        QTest::newRow("total far beyond the steps")
            << config + "total=2147483647\n[macro]\n0=\"1,A\"\n1=\"0,50\"\n2=\"2,A\"\n"
            << QStringList{"1,A", "0,50", "2,A"} << true;
        // Steps past the total are still read, but the mismatch marks the file as damaged.
        QTest::newRow("steps beyond the total")
            << config + "total=1\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n"
            << QStringList{"1,A", "2,A"} << true;
        QTest::newRow("empty step") << config + "total=3\n[macro]\n0=\"1,A\"\n1=\n2=\"2,A\"\n"
                                    << QStringList{"1,A", "2,A"} << true;
        QTest::newRow("missing step") << config + "total=3\n[macro]\n0=\"1,A\"\n2=\"2,A\"\n"
                                      << QStringList{"1,A", "2,A"} << true;
        // The step "9,A" is left out, and the file counts as damaged.
        QTest::newRow("no type") << config + "total=2\n[macro]\n0=\"1,A\"\n1=\"9,A\"\n"
                                 << QStringList{"1,A"} << true;
        // 100000 alternating steps, of which only the first 1024 come back.
        QByteArray longMacro = config + "total=100000\n[macro]\n";
        QStringList first;
        for (int i = 0; i < 100000; ++i) {
            const QByteArray step = i % 2 ? "2,A" : "1,A";
            longMacro += QByteArray::number(i) + "=\"" + step + "\"\n";
            // The expected list follows the same alternation, starting with "1,A" at step 0.
            if (i < 1024)
                first.append(QString::fromLatin1(step));
        }
        QTest::newRow("100000 steps") << longMacro << first << true;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, steps);
        QFETCH(bool, damaged);
        // The raw text is written directly, so QSettings's own quoting cannot change what is
        // tested.
        QFile out(macroFolder() + "d.bin");
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        const QRegularExpression line("^loadMacroIni: .*d\\.bin is damaged: ");
        // A damaged file gives two debug lines: one from read and one from load.
        for (int i = 0; damaged && i < 2; ++i)
            QTest::ignoreMessage(QtDebugMsg, line);
        const MacroLibrary::Contents read = library_->read("d");
        QCOMPARE(read.steps, steps);
        QCOMPARE(read.repeat, QStringLiteral("2"));
        QCOMPARE(read.damaged, damaged);
        QCOMPARE(library_->load("d"), steps + QStringList{"2"});
        // Reading never rewrites the file, even a damaged one.
        QCOMPARE(contents(macroFolder() + "d.bin"), file);
    }

    // The editor's list: ordered by number, equal numbers in the names' order, a missing file
    // numbered 0. Names past the limit are left out with one debug line and their files are not
    // read: numbered -1, they would come first.
    void libraryEntries()
    {
        // "missing" has no file, so it must show with index 0 and type 0.
        QStringList names{"c", "a", "missing", "d", "b"};
        for (const auto &[name, index] :
             {std::pair{"c", 2}, std::pair{"a", 0}, std::pair{"d", 1}, std::pair{"b", 2}})
            QVERIFY(library_->create(name, index));
        const auto order = [](const QList<MacroLibrary::Entry> &entries) {
            QStringList list;
            for (const MacroLibrary::Entry &entry : entries)
                list.append(
                    QStringLiteral("%1:%2:%3").arg(entry.name).arg(entry.index).arg(entry.type));
            return list;
        };
        // a and missing both have index 0 and come in the list's order, then d with 1. c and b
        // share 2, and c comes first because it is listed before b.
        QCOMPARE(order(library_->entries(names)),
                 (QStringList{"a:0:-1", "missing:0:0", "d:1:-1", "c:2:-1", "b:2:-1"}));

        // Filling the list to maxMacros and then adding three names whose index is -1 means that,
        // if they were loaded, they would sort first.
        for (int i = names.size(); i < MacroLibrary::maxMacros; ++i)
            names.append(QStringLiteral("absent%1").arg(i));
        for (int i = 0; i < 3; ++i) {
            names.append(QStringLiteral("past%1").arg(i));
            QVERIFY(library_->create(names.last(), 0));
            QVERIFY(library_->setIndex(names.last(), -1));
        }
        // 259 is the maxMacros names plus the three past them.
        QTest::ignoreMessage(QtDebugMsg,
                             "loadMacroLibrary: 259 macros listed, the first 256 loaded");
        const QList<MacroLibrary::Entry> cut = library_->entries(names);
        QCOMPARE(cut.size(), MacroLibrary::maxMacros);
        // The first entry is still "a", which shows that none of the -1 names was read. The last
        // is "b".
        QCOMPARE(cut.first().name, QStringLiteral("a"));
        QCOMPARE(cut.last().name, QStringLiteral("b"));
    }

    // A name is taken only while the files written for it, the temporary one beside its file
    // included, stay within the file system's 255 bytes of a name: a longer one would rename
    // the file and fail every later write.
    void longNames()
    {
        // A name of 244 bytes is the longest accepted, and 245 bytes is refused.
        const QString longest(244, QLatin1Char('m'));
        const QString tooLong = longest + QLatin1Char('m');
        // Only 82 characters, but 246 bytes, so it is refused: the limit counts bytes in UTF-8,
        // not characters.
        const QString wide = QString(82, QChar(0x5B8F)); // 246 bytes in UTF-8
        QVERIFY(library_->create("m", 0));
        for (const QString &name : {tooLong, wide}) {
            // Neither a rename nor a create may take a name that is too long.
            QVERIFY(!library_->rename("m", name, profiles_));
            QVERIFY(!library_->create(name, 1));
        }
        // The longest name works through rename, save, setIndex and load.
        QVERIFY(library_->rename("m", longest, profiles_));
        QVERIFY(library_->save(longest, {"1,A"}, 1));
        QVERIFY(library_->setIndex(longest, 5));
        QCOMPARE(library_->index(longest), QVariant(5));
        QCOMPARE(library_->load(longest), (QStringList{"1,A", "1"}));
    }

    // A write that fails (the disk is full) leaves the file as it was and says so.
    void failedWritesKeepTheFile()
    {
        // The file is given content first, so there is something for a failed write to damage.
        QVERIFY(library_->create("m", 3));
        QVERIFY(library_->save("m", {"1,A", "2,A"}, 1));
        const QString macroFile = macroFolder() + "m.bin";
        const QString nameFile = folder_->filePath("name.bin");
        // The name list is written before the limit applies.
        NameFile(nameFile).updataNameList(NameFile::MacroNames, {"m", "n"});
        const QByteArray macroBefore = contents(macroFile);
        const QByteArray namesBefore = contents(nameFile);
        {
            // The limit equals the macro file's present size, so a rewrite that makes it longer
            // cannot fit.
            const FullDisk full(macroBefore.size());
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression("^setMacroIndex: cannot write .*m\\.bin$"));
            // 12345678 is longer than the stored 3, so the rewritten file would grow.
            QVERIFY(!library_->setIndex("m", 12345678));
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression("^saveMacroIni: cannot write .*m\\.bin$"));
            QVERIFY(!library_->save("m", {"1,A", "0,50", "2,A", "0,50", "1,B"}, 1));
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression("^updataNameList: cannot write .*name\\.bin$"));
            QVERIFY(!NameFile(nameFile).updataNameList(NameFile::MacroNames,
                                                       {"m", "n", "a much longer list of names"}));
        }
        // Both files must be unchanged byte for byte after the failures.
        QCOMPARE(contents(macroFile), macroBefore);
        QCOMPARE(contents(nameFile), namesBefore);
    }

    void usageAndRename()
    {
        QVERIFY(library_->create("m", 0));
        // With no binding, usage holds only the first element "Name".
        QCOMPARE(library_->usage("m", profiles_), QStringList{"Name"});
        bind(0, 3, "m");
        bind(2, 3, "m");
        bind(2, 4, "other");
        bind(6, 1, "m");
        // The bindings in profiles 0 and 2 each add their button number, 3. Profile 6's binding
        // and the other macro's are not counted.
        QCOMPARE(library_->usage("m", profiles_), (QStringList{"Name", "3", "3"}));

        // The file is renamed, and references in the first six profiles follow it.
        QVERIFY(library_->rename("m", "n", profiles_));
        QVERIFY(QFileInfo::exists(macroFolder() + "n.bin"));
        QCOMPARE(bound(0, 3), QStringLiteral("n"));
        QCOMPARE(bound(2, 3), QStringLiteral("n"));
        QCOMPARE(bound(2, 4), QStringLiteral("other"));
        QCOMPARE(bound(6, 1), QStringLiteral("m")); // beyond the first six profiles

        // A rename that fails (the new name is taken) leaves every reference as it was.
        QVERIFY(library_->create("taken", 1));
        QVERIFY(!library_->rename("n", "taken", profiles_));
        QCOMPARE(bound(0, 3), QStringLiteral("n"));
        QVERIFY(QFileInfo::exists(macroFolder() + "n.bin"));
        // Renaming a macro that does not exist fails.
        QVERIFY(!library_->rename("absent", "x", profiles_));
    }

    // After the deletion of the macro at list position 2, in profiles 0 to 4 but the current.
    void renumberAfterDeletion()
    {
        const auto setCode = [this](int profile, int button, const QVariantList &code) {
            // Button codes are stored under keydefine_J2/<button> as lists of four numbers.
            profiles_[profile]->setValue(QStringLiteral("keydefine_J2/%1").arg(button), code);
        };
        const auto code = [this](int profile, int button) {
            return profiles_[profile]
                ->value(QStringLiteral("keydefine_J2/%1").arg(button))
                .toList();
        };
        // Profiles 1, 3 and 5 get the same codes, so one call shows the current profile and the
        // profile past the range left alone.
        for (int p : {1, 3, 5}) {
            setCode(p, 1, {9, 0, 2, 0});
            setCode(p, 4, {9, 1, 5, 0});
            setCode(p, 7, {9, 0, 5, 0});
            setCode(p, 2, {1, 0, 0xF2, 0});
        }
        // Deletes position 2, with profile 3 as the current profile.
        library_->renumber(2, profiles_, 3);
        // A button bound to the deleted position gets the code {1, 0, 0xF1, 0}.
        QCOMPARE(code(1, 1), (QVariantList{1, 0, 0xF1, 0}));
        // A reference to a later position moves down one, from 5 to 4.
        QCOMPARE(code(1, 4), (QVariantList{9, 1, 4, 0}));
        QCOMPARE(code(1, 7), (QVariantList{9, 0, 5, 0})); // past the seventh position
        // A code that is not a macro reference is left as it was.
        QCOMPARE(code(1, 2), (QVariantList{1, 0, 0xF2, 0}));
        QCOMPARE(code(3, 1), (QVariantList{9, 0, 2, 0})); // the current profile
        QCOMPARE(code(5, 1), (QVariantList{9, 0, 2, 0})); // past the fifth profile
    }

    // Names that would leave the macro folder, or are no file name, are refused everywhere.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("deeper") << "../../etc/x";
        // The check on /tmp/kx720-macro.bin below shows that nothing was written outside the
        // folder.
        QTest::newRow("absolute") << "/tmp/kx720-macro";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("empty") << "";
        QTest::newRow("subfolder") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        // The literal is split because a hex escape keeps taking hex digits, so "\x01b" would be
        // one character.
        QTest::newRow("control character") << QString("a\x01"
                                                      "b");
        // Built from QChar(0), because a char literal would end at the NUL.
        QTest::newRow("NUL") << QString(QChar(0)) + "x";
    }

    void hostileNames()
    {
        QFETCH(QString, name);
        // A valid macro, bound to button 1, shows whether any operation below touches it.
        QVERIFY(library_->create("good", 0));
        bind(0, 1, "good");
        // Syncing first puts the profile files on disk, so the snapshot includes them.
        for (QSettings *p : profiles_)
            p->sync();
        const QStringList before = allFiles();

        QVERIFY(!library_->create(name, 1));
        QVERIFY(!library_->save(name, {"1,A"}, 1));
        QVERIFY(!library_->rename("good", name, profiles_));
        QVERIFY(!library_->rename(name, "good", profiles_));
        QVERIFY(!library_->remove(name));
        QVERIFY(library_->load(name).isEmpty());
        // Its result is not checked; only the unchanged file list matters.
        library_->setIndex(name, 4);
        QCOMPARE(library_->usage(name, profiles_), QStringList{"Name"});
        ProfileFile profile(*profiles_[0]);
        // Binding a hostile name must not write macro/2 into the profile.
        bindMacro(profile, 2, name);

        for (QSettings *p : profiles_)
            p->sync();
        // The same files as before, after syncing again.
        QCOMPARE(allFiles(), before);
        QVERIFY(!QFileInfo::exists("/tmp/kx720-macro.bin"));
        QCOMPARE(bound(0, 1), QStringLiteral("good"));
        QVERIFY(!profiles_[0]->contains("macro/2"));
    }

    void compactForm_data()
    {
        // Each row gives an input block and the compact form expected from it, both as hex. The
        // row names tell what each block holds.
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("compact");
        QTest::newRow("A pressed and released, loop once")
            << QByteArray("0001050481040000") << QByteArray("0100050481040000");
        QTest::newRow("long pause after a press") << QByteArray("0002"
                                                                "000400010064"
                                                                "8104"
                                                                "0000")
                                                  << QByteArray("02007f0481040000");
        QTest::newRow("long pause after a release")
            << QByteArray("0001050480040001006400000000") << QByteArray("01000504ff040000");
        QTest::newRow("several long pauses") << QByteArray("0100"
                                                           "000400020003"
                                                           "800400030010"
                                                           "0505"
                                                           "0000")
                                             << QByteArray("0001"
                                                           "7f04"
                                                           "ff04"
                                                           "0505"
                                                           "0000");
    }

    void compactForm()
    {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, compact);
        const QByteArray expected = QByteArray::fromHex(compact);
        // The :: prefix reaches the helper function, which the local QByteArray named block hides.
        const macroencoding::Block out = macroencoding::compact(::block(block));
        QCOMPARE(head(out, expected.size()), expected);
        // Every byte after the expected ones, up to 128, must be zero.
        QCOMPARE(head(out, 128).mid(expected.size()), QByteArray(128 - expected.size(), '\0'));
    }

    // A block that never ends is read up to its last byte and no further.
    void compactFormOfAFullBlock()
    {
        macroencoding::Block full;
        // No end marker anywhere in the block.
        full.fill(0x05);
        const macroencoding::Block out = macroencoding::compact(full);
        // The last two bytes still hold 0x05, so compact ran to the end of the block and stopped
        // there.
        QCOMPARE(int(out[126]), 0x05);
        QCOMPARE(int(out[127]), 0x05);
    }

    void upload_data()
    {
        // The number is the simulator's entry index given at start.
        QTest::addColumn<int>("entry");
        QTest::newRow("553 family") << 0;
        QTest::newRow("541 family") << 2;
    }

    void upload()
    {
        QFETCH(int, entry);
        // Only that entry is plugged in, so matchDevices finds only one device.
        simulator_.plugOnly({entry});
        Hid_Thread link;
        link.matchDevices();
        link.swichCurDevice(link.currentIndex());
        // The input loop is stopped and queued commands are drained, so that traffic stays out of
        // the log that is cleared and checked below.
        link.stopInputLoop();
        link.waitForInputLoop();
        link.waitForCommands();

        QVariantList macro;
        for (char c : QByteArray::fromHex("0001050481040000"))
            macro.append(uchar(c));
        simulator_.clearLog(entry);
        // Slot 12 reports success, but no set_feature reaches the device.
        QVERIFY(macroupload::send(link, macro, 12));
        QVERIFY(logLines(simulator_.log(entry), "command", "set_feature").isEmpty());

        // Slot 0 sends the macro, and waitForCommands lets the command reach the simulator before
        // its state is read.
        QVERIFY(macroupload::send(link, macro, 0));
        link.waitForCommands();
        const QJsonObject state = simulator_.state(entry);
        QJsonArray expected;
        // The 541 family gets the compact form, the same as compactForm's first row, in 64 bytes.
        // The 553 family gets the block unchanged in 128 bytes. Both are padded with zeros.
        const QByteArray sent =
            QByteArray::fromHex(entry == 2 ? "0100050481040000" : "0001050481040000");
        for (int i = 0; i < (entry == 2 ? 64 : 128); ++i)
            expected.append(i < sent.size() ? uchar(sent[i]) : 0);
        // The 553 family's macro number 1 and the 541 family's slot 0 are both slot 0.
        QCOMPARE(state[entry == 2 ? "macros_541" : "macros"].toArray()[0].toArray(), expected);
    }
};

QTEST_GUILESS_MAIN(MacrosTest)
#include "tst_macros.moc"
