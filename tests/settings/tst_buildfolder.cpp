// The build folder is where the program runs from during development, so its settings files
// are the user's: a rebuild (configure and build again) keeps every one the user changed and
// provides only the missing ones, while an installation ships the files of the source tree.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDir source(QStringLiteral(KX_SOURCE_DIR));

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs cmake; its output is shown when it fails.
bool cmake(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KX_CMAKE), arguments);
    const bool ok = process.waitForFinished(150000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        qWarning().noquote() << "cmake" << arguments.join(' ') << "failed:\n" << process.readAll();
    return ok;
}

} // namespace

class BuildFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    QString tree_;

    // What a developer's build does: configure again, then build (only the parts that lay out
    // the runnable folder's data, the rest has no bearing on it).
    bool rebuild()
    {
        return cmake({"-S", source.path(), "-B", tree_, "-G", QStringLiteral(KX_GENERATOR)}) &&
               cmake({"--build", tree_, "--target", "kx_runtime_settings", "kx_skin_2x"});
    }

    QString built(const QString &file) const { return tree_ + "/modules/" + file; }
    static QString shipped(const QString &file) { return source.filePath("modules/" + file); }

    // The settings files a user changes through the program.
    const QStringList userFiles{"setting/p1.bin", "setting/p10.bin", "setting/apConfig.bin",
                                "setting/name.bin", "gun/gunData.bin"};

private slots:
    void initTestCase()
    {
        QVERIFY(scratch_.isValid());
        tree_ = scratch_.filePath("build");
        QVERIFY(rebuild());
        for (const QString &file : userFiles)
            QCOMPARE(readFile(built(file)), readFile(shipped(file)));
    }

    void rebuildKeepsWhatTheUserChanged()
    {
        for (const QString &file : userFiles)
            QVERIFY(writeFile(built(file), "[user]\nchanged=" + file.toUtf8() + "\n"));
        // A file the user lost comes back from the source tree.
        QVERIFY(QFile::remove(built("setting/p2.bin")));
        QVERIFY(QFile::remove(built("setting/pD.bin")));

        QVERIFY(rebuild());

        for (const QString &file : userFiles)
            QCOMPARE(readFile(built(file)), "[user]\nchanged=" + file.toUtf8() + "\n");
        for (const QString file : {"setting/p2.bin", "setting/pD.bin"}) {
            QVERIFY2(QFile::exists(built(file)), qPrintable(file));
            QCOMPARE(readFile(built(file)), readFile(shipped(file)));
        }
    }

    // The installation (and the package, made from it) takes the source tree's files, never
    // what a user changed in the build folder.
    void installShipsTheSourceFiles()
    {
        const QString prefix = scratch_.filePath("prefix");
        QVERIFY(cmake(
            {"-DCMAKE_INSTALL_PREFIX=" + prefix, "-P", tree_ + "/modules/cmake_install.cmake"}));
        for (const QString &file : userFiles) {
            const QString installed = prefix + "/lib/torva-kx720/modules/" + file;
            QVERIFY2(QFile::exists(installed), qPrintable(installed));
            QCOMPARE(readFile(installed), readFile(shipped(file)));
        }
    }
};

QTEST_GUILESS_MAIN(BuildFolderTest)
#include "tst_buildfolder.moc"
