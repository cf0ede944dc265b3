/*
 * Reads the device catalogue INI into records and matches those records against the HID bus. Each
 * numbered group holds a hex vendor, a product and two usage-page/usage pairs: the first pair
 * marks the command interface and the second the event interface. matchDevices tries the records
 * in order and stops at the first one for which both interfaces are found, so the last entry in
 * its result is the match.
 */
#include "catalogue.h"

#include "hid/hidbus.h"

#include <QSettings>

namespace {

unsigned short readHex(const QSettings &ini, const QString &key)
{
    // A missing or non-hex value reads as 0.
    return static_cast<unsigned short>(ini.value(key).toString().toUInt(nullptr, 16));
}

} // namespace

Catalogue readCatalogue(const QString &file, const QStringList &productNames)
{
    const QSettings ini(file, QSettings::IniFormat);
    Catalogue catalogue;
    catalogue.isEncode = ini.value(QStringLiteral("common/isEncode"), false).toBool();
    const int total = ini.value(QStringLiteral("common/total"), 0).toInt();
    for (int n = 0; n < total; ++n) {
        const QString group = QString::number(n) + QLatin1Char('/');
        CatalogueRecord record;
        record.index = n;
        // value() gives an empty name when there are fewer product names than records.
        record.name = productNames.value(n);
        bool ok = false;
        record.type = ini.value(group + QLatin1String("type")).toString().toInt(&ok, 16);
        // A type that does not parse as hex is stored as -1.
        if (!ok)
            record.type = -1;
        record.vid = readHex(ini, group + QLatin1String("vid"));
        record.pid = readHex(ini, group + QLatin1String("pid"));
        record.usagePage = readHex(ini, group + QLatin1String("usagePage"));
        record.usage = readHex(ini, group + QLatin1String("usage"));
        record.usagePage2 = readHex(ini, group + QLatin1String("usagePage2"));
        record.usage2 = readHex(ini, group + QLatin1String("usage2"));
        record.reportLength = ini.value(group + QLatin1String("reportLength"), 0).toInt();
        catalogue.records.append(record);
    }
    return catalogue;
}

MatchResult matchDevices(const QList<CatalogueRecord> &records, hid::Bus &bus)
{
    MatchResult result;
    for (const CatalogueRecord &record : records) {
        DeviceEntry entry;
        entry.index = record.index;
        entry.name = record.name;
        entry.type = record.type;
        entry.reportLength = record.reportLength;
        QString commandPath;
        QString eventPath;
        for (const hid::DeviceInfo &info : bus.enumerate(record.vid, record.pid)) {
            const QString path = QString::fromStdString(info.path);
            // The two tests are independent, so a single interface that matches both pairs fills
            // both paths.
            if (info.usagePage == record.usagePage && info.usage == record.usage)
                commandPath = path;
            if (info.usagePage == record.usagePage2 && info.usage == record.usage2)
                eventPath = path;
            if (!commandPath.isEmpty() && !eventPath.isEmpty())
                break;
        }
        // found describes only this record. A record without both interfaces is still appended,
        // with empty paths, and the loop moves on to the next one.
        result.found = !commandPath.isEmpty() && !eventPath.isEmpty();
        if (result.found) {
            entry.commandPath = commandPath;
            entry.eventPath = eventPath;
            // currentIndex is the catalogue index of the match, which findMice compares with the
            // 541 family's index.
            result.currentIndex = static_cast<unsigned>(record.index);
        }
        result.entries.append(entry);
        if (result.found)
            break;
    }
    return result;
}
