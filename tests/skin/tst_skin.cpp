// The skin: every image of the manifest is compiled in and served at its URL with the manifest's
// size, and the resource file shipped beside the program holds, as <file>@2x.png at the same
// path, the same picture at twice the size; neither holds anything else, and the renderer that
// draws them refuses broken sources.
#include "journey.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

struct Entry {
    QString url; // "qrc:/index/modules/img/skin1/index/close.png", as the scene builds it
    QSize size;
    int row; // manifest table row; images of one row are the looks of one control
};

QString urlOf(const QString &prefix, const QString &file)
{
    if (prefix == QLatin1String("(none)"))
        return QStringLiteral("qrc:/modules/img/%1.png").arg(file);
    return QStringLiteral("qrc:/") + prefix + QStringLiteral("/modules/img/skin") +
           QString::number(1) + QLatin1Char('/') + prefix + QLatin1Char('/') + file +
           QStringLiteral(".png");
}

// The resource file behind a qrc URL, as the QML engine resolves it.
QString fileOf(const QString &url)
{
    return QLatin1Char(':') + QUrl(url).path();
}

// The shipped resource file of the 2x pictures, registered by the test under a root of its own
// so that its content and the program's stay apart.
const QString twinRoot = QStringLiteral("/twice");

// The picture for a device pixel ratio of 2 that Qt Quick's Image looks for beside a file, as the
// resource file holds it.
QString twinOf(const QString &file)
{
    return QLatin1Char(':') + twinRoot + file.mid(1).chopped(4) + QStringLiteral("@2x.png");
}

// The skin's pictures served under root.
QSet<QString> servedUnder(const QString &root)
{
    QSet<QString> served;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/modules/img/")))
            served.insert(path);
    }
    return served;
}

// Expands "a / b" lists and "name0 … name9" ranges of the file column.
QStringList expandFiles(const QString &cell)
{
    QStringList files;
    static const QRegularExpression range(QStringLiteral("^(\\w*?)(\\d+) … (\\w*?)(\\d+)$"));
    for (const QString &part : cell.split(QStringLiteral(" / "))) {
        const QRegularExpressionMatch m = range.match(part.trimmed());
        if (!m.hasMatch()) {
            files << part.trimmed();
            continue;
        }
        const QString suffix = m.captured(3).mid(m.captured(1).size());
        for (int i = m.captured(2).toInt(); i <= m.captured(4).toInt(); ++i)
            files << m.captured(1) + QString::number(i) + suffix;
    }
    return files;
}

QList<Entry> manifest()
{
    QFile file(QStringLiteral(":/test/manifest.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression size(QStringLiteral("^(\\d+) × (\\d+)$"));
    QList<Entry> entries;
    int row = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 5)
            continue;
        const QRegularExpressionMatch m = size.match(cells.at(3).trimmed());
        if (!m.hasMatch())
            continue;
        ++row;
        for (const QString &name : expandFiles(cells.at(2)))
            entries.append({urlOf(cells.at(1).trimmed(), name),
                            QSize(m.captured(1).toInt(), m.captured(2).toInt()), row});
    }
    return entries;
}

// The picture as a light page shows it, so that a comparison of colours sees its alpha too.
QImage onWhite(const QImage &image)
{
    QImage page(image.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(page.rect(), image); // whatever its device pixel ratio
    return page;
}

bool hasVisiblePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class SkinTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(manifest().size() > 100, "the manifest cannot be read or lists too few images");
        compiledIn_ = servedUnder(QStringLiteral(":/"));
        QVERIFY2(QResource::registerResource(QStringLiteral(KX_SKIN_2X_RCC), twinRoot),
                 "the resource file of the 2x pictures is missing or damaged");
    }

    void imageLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QSize>("size");
        for (const Entry &e : manifest())
            QTest::newRow(qPrintable(e.url)) << e.url << e.size;
    }

    void imageLoadsAtItsSize()
    {
        QFETCH(QString, url);
        QFETCH(QSize, size);
        const QImage image(fileOf(url));
        QVERIFY2(!image.isNull(), "not served");
        QCOMPARE(image.size(), size);
        QVERIFY2(hasVisiblePixels(image), "rendered blank");

        const QImage twin(twinOf(fileOf(url)));
        QVERIFY2(!twin.isNull(), "no @2x picture served");
        QCOMPARE(twin.size(), size * 2);
        // Halved, it is the same picture (up to 3 % of pixels at edges that the two renderings
        // place apart); another image drawn at 2x differs far more.
        const QImage halved = twin.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int differing = differingPixels(onWhite(halved), onWhite(image), 64);
        QVERIFY2(differing * 20 < size.width() * size.height(),
                 qPrintable(QStringLiteral("%1 pixels differ from the 1x picture").arg(differing)));
    }

    void resourcesAreExactlyTheManifest()
    {
        QSet<QString> listed;
        QSet<QString> twins;
        for (const Entry &e : manifest()) {
            QVERIFY2(!listed.contains(fileOf(e.url)), qPrintable(e.url + " listed twice"));
            listed.insert(fileOf(e.url));
            twins.insert(twinOf(fileOf(e.url)));
        }
        const QSet<QString> shippedTwins = servedUnder(QLatin1Char(':') + twinRoot);
        // The program holds the 1x pictures only: the 2x ones cost it memory at a ratio of 1.
        for (const auto &[served, expected] :
             {std::pair{compiledIn_, listed}, std::pair{shippedTwins, twins}}) {
            const QSet<QString> unlisted = served - expected;
            const QSet<QString> missing = expected - served;
            QVERIFY2(unlisted.isEmpty(),
                     qPrintable("not in the manifest: " + unlisted.values().join(' ')));
            QVERIFY2(missing.isEmpty(), qPrintable("not served: " + missing.values().join(' ')));
        }
    }

    // The images of one manifest row are the levels or looks of one control (xy0 … xy9,
    // a plain and a highlighted overlay, the four rates): each must look different.
    void looksOfOneControlDiffer()
    {
        QHash<int, QList<Entry>> rows;
        for (const Entry &e : manifest())
            rows[e.row].append(e);
        int compared = 0;
        for (const QList<Entry> &row : std::as_const(rows)) {
            for (int i = 0; i < row.size(); ++i) {
                const QImage a(fileOf(row.at(i).url));
                for (int j = i + 1; j < row.size(); ++j) {
                    QVERIFY2(a != QImage(fileOf(row.at(j).url)),
                             qPrintable(row.at(i).url + " equals " + row.at(j).url));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 0);
    }

    // A list line's optional third column: a square size in pixels, or a multiple ("2x") of
    // the declared size.
    void rendererRefusesBrokenSources_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QString>("sizeColumn");
        QTest::addColumn<QSize>("drawn"); // invalid: refused
        const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
        const QByteArray good = head + "width=\"7\" height=\"5\" viewBox=\"0 0 7 5\">"
                                       "<rect width=\"7\" height=\"5\" fill=\"#ea5413\"/></svg>";
        QTest::newRow("good") << good << QString() << QSize(7, 5);
        QTest::newRow("good, twice") << good << QStringLiteral("2x") << QSize(14, 10);
        QTest::newRow("good, square") << good << QStringLiteral("16") << QSize(16, 16);
        QTest::newRow("malformed size") << good << QStringLiteral("2y") << QSize();
        QTest::newRow("zero times") << good << QStringLiteral("0x") << QSize();
        QTest::newRow("not xml") << QByteArray("<svg width=\"7\" height=\"5\"><rect") << QString()
                                 << QSize();
        QTest::newRow("no size") << head + "><rect width=\"7\" height=\"5\"/></svg>" << QString()
                                 << QSize();
        QTest::newRow("viewBox disagrees")
            << head + "width=\"7\" height=\"5\" viewBox=\"0 0 14 10\"><rect width=\"7\" "
                      "height=\"5\"/></svg>"
            << QString() << QSize();
        QTest::newRow("missing gradient")
            << head + "width=\"7\" height=\"5\" viewBox=\"0 0 7 5\">"
                      "<rect width=\"7\" height=\"5\" fill=\"url(#absent)\"/></svg>"
            << QString() << QSize();
    }

    void rendererRefusesBrokenSources()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QString, sizeColumn);
        QFETCH(QSize, drawn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile source(dir.filePath(QStringLiteral("in.svg")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(svg);
        source.close();
        const QString png = dir.filePath(QStringLiteral("out/in.png"));
        QString line = source.fileName() + QLatin1Char('\t') + png;
        if (!sizeColumn.isEmpty())
            line += QLatin1Char('\t') + sizeColumn;
        QFile list(dir.filePath(QStringLiteral("list.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write((line + QLatin1Char('\n')).toUtf8());
        list.close();

        QProcess tool;
        tool.start(QStringLiteral(KX_SVGTOPNG_PATH), {list.fileName()});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode() == 0, drawn.isValid());
        if (drawn.isValid()) {
            const QImage image(png);
            QCOMPARE(image.size(), drawn);
            QCOMPARE(image.pixelColor(drawn.width() / 2, drawn.height() / 2),
                     QColor(0xea, 0x54, 0x13));
        }
    }

private:
    QSet<QString> compiledIn_; // the skin's pictures in the program, before the file is added
};

QTEST_GUILESS_MAIN(SkinTest)
#include "tst_skin.moc"
