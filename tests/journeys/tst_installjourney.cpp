// The installed configurator, as a package lays it out and users run it: the program's folder
// belongs to root and nobody else may write there, so each user's settings live in a folder of
// their own, seeded from the shipped files, and the installed tree stays as it was.
#include "journey.h"

#include "firmware/family.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint firstUser = 65534;
constexpr uint secondUser = 65533;
const QString programFolder = QStringLiteral("lib/torva-kx720");
const QString userFolder = QStringLiteral("torva-kx720");

// The 553 family's report-rate picture (200 x 120) is centred in its panel's body at
// (734 + 121, 449 + 18 + 73); 125 Hz is its upper left quadrant.
const QPoint rate125Hz(734 + 121 - 50, 449 + 18 + 73 - 30);
// Its report interval in ms.
constexpr int interval125Hz = 8;
const QString reportRateKey = QStringLiteral("sensor/reportRate_J2");

bool run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(60000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    *output = QString::fromLocal8Bit(process.readAll());
    return ok;
}

// Owned by root and writable by root alone, as a package's files are, whatever the umask was.
bool makeReadOnlyForOthers(const QString &root)
{
    QStringList paths{root};
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        paths.append(entries.next());
    for (const QString &path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0 || ::lchown(name.constData(), 0, 0) != 0)
            return false;
        if (S_ISLNK(status.st_mode))
            continue;
        const bool executable = S_ISDIR(status.st_mode) || (status.st_mode & S_IXUSR) != 0;
        if (::chmod(name.constData(), executable ? 0755 : 0644) != 0)
            return false;
    }
    return true;
}

// Every entry under root, sorted: its path, mode and owner, and a file's size and SHA-256 or a
// link's target.
QStringList listing(const QString &root)
{
    QStringList lines;
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            lines.append(path + QStringLiteral(" unreadable"));
            continue;
        }
        QString line = QStringLiteral("%1 %2 %3:%4")
                           .arg(QDir(root).relativeFilePath(path))
                           .arg(status.st_mode, 0, 8)
                           .arg(status.st_uid)
                           .arg(status.st_gid);
        if (S_ISLNK(status.st_mode)) {
            line += QStringLiteral(" -> ") + entries.fileInfo().symLinkTarget();
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            line += QStringLiteral(" %1 %2")
                        .arg(status.st_size)
                        .arg(QString::fromLatin1(hash.result().toHex()));
        }
        lines.append(line);
    }
    lines.sort();
    return lines;
}

// The configuration as shipped, with the language of the first start added: the desktop's
// (the tests run in C.UTF-8).
bool sameButLanguage(const QString &shipped, const QString &seeded)
{
    QSettings before(shipped, QSettings::IniFormat), after(seeded, QSettings::IniFormat);
    QStringList keys = before.allKeys();
    keys.removeAll(QStringLiteral("common/language"));
    for (const QString &key : keys) {
        if (after.value(key) != before.value(key)) {
            qWarning("%s: %s changed", qPrintable(seeded), qPrintable(key));
            return false;
        }
    }
    return after.value(QStringLiteral("common/language")) == QLatin1String("English") &&
           after.allKeys().size() == keys.size() + 1;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the mouse's command interface took, in order: each command that only writes as its
// report ID and its seven block bytes, descrambled; each bulk report as its payload. Queries and
// refused reports are left out.
QStringList commandsTaken(Journey &journey)
{
    const auto code =
        simfw::secrecyFromText(journey.mouse().state().value("secrecy").toString()).value();
    const std::unique_ptr<simfw::FamilyProtocol> family = simfw::makeFamily553(code);
    QStringList taken;
    for (const QJsonObject &line : journey.mouse().log()) {
        if (line.value("iface").toString() != QLatin1String("command") || line.contains("error"))
            continue;
        const QString op = line.value("op").toString();
        const QByteArray data = logData(line);
        if (op == QLatin1String("write")) {
            taken << QStringLiteral("payload ") +
                         QString::fromLatin1(data.mid(simfw::bulk::dataOffset).toHex(' '));
        } else if (op == QLatin1String("set_feature") &&
                   static_cast<std::size_t>(data.size()) == simfw::feature::sendLength) {
            const simfw::Request request = family->decode(data).request;
            const QByteArray block(reinterpret_cast<const char *>(request.block.bytes.data()),
                                   simfw::Block::checksumIndex);
            taken << QStringLiteral("%1: %2")
                         .arg(request.reportId)
                         .arg(QString::fromLatin1(block.toHex(' ')));
        }
    }
    return taken;
}

// Command 01H with a report interval, in the form of commandsTaken().
QString reportRateCommand(int interval)
{
    return QStringLiteral("0: 01 %1 00 00 00 00 00").arg(interval, 2, 16, QLatin1Char('0'));
}

QString settingsFolderOf(const Journey &journey)
{
    return journey.environment().value("XDG_CONFIG_HOME") + QLatin1Char('/') + userFolder;
}

} // namespace

class InstallJourney : public QObject {
    Q_OBJECT

private slots:
    void eachUserKeepsSettingsOfTheirOwn()
    {
        if (::geteuid() != 0)
            QSKIP("installing as a package does and running as other users needs root");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv (util-linux) is not installed");

        // The build, installed into a staging folder and handed to root.
        QTemporaryDir stage;
        QVERIFY(stage.isValid());
        QString output;
        QVERIFY2(run(QStringLiteral(KX_CMAKE_COMMAND),
                     {"--install", KX_BUILD_DIR, "--prefix", stage.path()}, &output),
                 qPrintable(output));
        QVERIFY(makeReadOnlyForOthers(stage.path()));
        const QDir installed(stage.filePath(programFolder));
        const QString program = installed.filePath("configurator");
        QVERIFY(QFileInfo(program).isExecutable());
        const QStringList installedTree = listing(stage.path());
        const int shippedInterval =
            QSettings(installed.filePath("modules/setting/p1.bin"), QSettings::IniFormat)
                .value(reportRateKey)
                .toInt();
        QVERIFY(shippedInterval != interval125Hz);

        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", "0"}, program)));
        QVERIFY(done(journey, journey.setUser(firstUser)));
        QVERIFY(done(journey, journey.start()));
        // The start-up's commands went out before the scene took input.
        const QStringList factoryStart = commandsTaken(journey);
        QVERIFY2(factoryStart.contains(reportRateCommand(shippedInterval)),
                 qPrintable(factoryStart.join('\n')));

        // 125 Hz on the report-rate panel reaches the mouse and the user's own profile.
        const QString firstFolder = settingsFolderOf(journey);
        const QString firstProfile = firstFolder + "/modules/setting/p1.bin";
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.click(rate125Hz.x(), rate125Hz.y())));
        QTRY_COMPARE(journey.mouse().state().value("report_rate").toInt(), interval125Hz);
        QCOMPARE(commandsTaken(journey), QStringList{reportRateCommand(interval125Hz)});
        QVERIFY(done(journey, journey.stop()));
        QCOMPARE(QSettings(firstProfile, QSettings::IniFormat).value(reportRateKey).toInt(),
                 interval125Hz);
        QCOMPARE(QFileInfo(firstProfile).ownerId(), firstUser);

        // The command in bin/ reads the same settings: the user's own.
        QProcess ctl;
        ctl.setProcessEnvironment(journey.environment());
        const QString user = QString::number(firstUser);
        ctl.start("setpriv", {"--reuid=" + user, "--regid=" + user, "--clear-groups", "--",
                              stage.filePath("bin/torva-kx720-ctl"), "rate", "get"});
        QVERIFY(ctl.waitForFinished(10000));
        QCOMPARE(ctl.exitCode(), 0);
        QCOMPARE(ctl.readAllStandardOutput(), QByteArray("125 Hz\n"));

        // Started again, it sends what the user's profile holds: the start of the factory
        // settings but for the report rate.
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.start()));
        QStringList keptStart = factoryStart;
        std::replace(keptStart.begin(), keptStart.end(), reportRateCommand(shippedInterval),
                     reportRateCommand(interval125Hz));
        QTRY_COMPARE(commandsTaken(journey), keptStart);
        QVERIFY(done(journey, journey.stop()));

        // Another user starts from the factory settings, in a folder seeded with the shipped
        // files.
        QVERIFY(done(journey, journey.setUser(secondUser)));
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.start()));
        QTRY_COMPARE(commandsTaken(journey), factoryStart);
        QCOMPARE(journey.mouse().state().value("report_rate").toInt(), shippedInterval);
        QVERIFY(done(journey, journey.stop()));
        const QString secondFolder = settingsFolderOf(journey);
        QVERIFY(secondFolder != firstFolder);
        for (const QString &folder : QStringList{"modules/setting", "modules/gun"}) {
            QDirIterator files(installed.filePath(folder), QDir::Files);
            QVERIFY(files.hasNext());
            while (files.hasNext()) {
                const QString shipped = files.next();
                const QString seeded = secondFolder + '/' + installed.relativeFilePath(shipped);
                QVERIFY2(QFileInfo::exists(seeded), qPrintable(seeded));
                QCOMPARE(QFileInfo(seeded).ownerId(), secondUser);
                if (shipped.endsWith(QLatin1String("/apConfig.bin")))
                    QVERIFY(sameButLanguage(shipped, seeded));
                else
                    QVERIFY2(contents(seeded) == contents(shipped), qPrintable(seeded));
            }
        }

        QCOMPARE(listing(stage.path()), installedTree);
    }
};

QTEST_GUILESS_MAIN(InstallJourney)
#include "tst_installjourney.moc"
