// The embedded device catalogue and the matching of its entries against the HID bus.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace hid {
class Bus;
}

// One catalogue entry as read from :/DevInfo.ini.
struct CatalogueRecord {
    int index = 0;
    QString name;
    int type = -1;
    unsigned short vid = 0;
    unsigned short pid = 0;
    unsigned short usagePage = 0;
    unsigned short usage = 0;
    unsigned short usagePage2 = 0;
    unsigned short usage2 = 0;
    int reportLength = 0;
};

// One catalogue entry tried by discovery, with the paths found for it.
struct DeviceEntry {
    int index = 0;
    QString name;
    int type = -1;
    QString commandPath;
    QString eventPath;
    int reportLength = 0;
};

struct Catalogue {
    bool isEncode = false;
    QList<CatalogueRecord> records;
};

inline constexpr const char *catalogueFile = ":/DevInfo.ini";
// The catalogue index of the 541 family's mouse: no scrambling, no handshake.
inline constexpr unsigned family541Index = 2;

// Reads a catalogue; productNames gives entry n its name (empty when the list is short).
Catalogue readCatalogue(const QString &file, const QStringList &productNames);

struct MatchResult {
    QList<DeviceEntry> entries;
    unsigned currentIndex = 0;
    bool found = false;
};

// Tries the records in order and stops at the first whose command and event interfaces are
// both present. The entries hold every record tried, with the paths of the one found.
MatchResult matchDevices(const QList<CatalogueRecord> &records, hid::Bus &bus);
