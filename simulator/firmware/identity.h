// Who a virtual mouse is: its catalogue entry, identifiers and HID interfaces.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace simfw {

enum class Family { F553, F541 };

// The collections of a mouse, and Hidraw: the node that holds all its normal collections in
// the Linux-like presentation.
enum class Interface { Command, Event, Updater, Bootloader, Hidraw };

struct InterfaceInfo {
    Interface kind;
    unsigned short usagePage;
    unsigned short usage;
    int number;
};

struct Identity {
    int entry;
    unsigned short vendorId;
    unsigned short productId;
    Family family;
    int reportLength;
    std::vector<InterfaceInfo> interfaces;
};

inline constexpr int catalogueSize = 3;
inline constexpr const char *productString = "TORVA KX720 Mouse";

// nullopt for an entry outside the catalogue.
std::optional<Identity> identityForEntry(int entry);

// The collection that takes the switch into the boot loader: usage page FF00, usage FF01.
Interface entryCollection(const Identity &identity);

QString interfaceName(Interface kind);
std::optional<Interface> interfaceFromName(const QString &name);

// "sim:<entry>:<interface>".
QString interfacePath(int entry, Interface kind);
struct ParsedPath {
    int entry;
    Interface kind;
};
std::optional<ParsedPath> parseInterfacePath(const QString &path);

// The six code characters sit at positions 1..6, as the block routines take them.
using SecrecyCode = std::array<unsigned char, 8>;
inline constexpr const char *defaultSecrecyText = "318406";
// nullopt unless the text has exactly six Latin-1 characters.
std::optional<SecrecyCode> secrecyFromText(const QString &text);
QString secrecyText(const SecrecyCode &code);

} // namespace simfw
