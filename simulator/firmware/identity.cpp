/*
 * Defines the simulated mice and how they are named: identityForEntry maps entries 0 to 2 to
 * identities with a family and the collections they show by usage page and usage, and
 * entryCollection picks one collection from those usages. The rest converts interfaces to names
 * and to paths of the form sim:<entry>:<name> and back, and a secrecy code between its
 * six-character text and its bytes.
 */
#include "firmware/identity.h"

#include <QStringList>

namespace simfw {
namespace {

// Interface numbers of the virtual device; the program only looks at usage page and usage.
constexpr int commandNumber = 1;
constexpr int eventNumber = 2;
constexpr int updaterNumber = 3;

// Entries 0 and 1 share these three collections; only the identity's other fields tell them apart.
std::vector<InterfaceInfo> family553Interfaces()
{
    return {
        {Interface::Command, 0xff00, 0xff00, commandNumber},
        {Interface::Event, 0xff01, 0xff01, eventNumber},
        // Kept for the firmware updater of the 553 family.
        {Interface::Updater, 0xff00, 0xff01, updaterNumber},
    };
}

} // namespace

std::optional<Identity> identityForEntry(int entry)
{
    // Any entry other than 0, 1 or 2 yields nullopt.
    switch (entry) {
    case 0:
        return Identity{0, 0x04d9, 0xabcd, Family::F553, 32, family553Interfaces()};
    case 1:
        return Identity{1, 0x260d, 0xabcd, Family::F553, 32, family553Interfaces()};
    case 2:
        return Identity{2,
                        0x260d,
                        0x1106,
                        Family::F541,
                        64,
                        {
                            {Interface::Command, 0xff00, 0xff01, commandNumber},
                            {Interface::Event, 0xff02, 0x00f0, eventNumber},
                        }};
    default:
        return std::nullopt;
    }
}

Interface entryCollection(const Identity &identity)
{
    // Example: the 553 identities show 0xff00/0xff01 on the updater, so entry reports go there;
    // the 541 identity shows it on its command collection; a list without that pair falls back to
    // Command.
    for (const InterfaceInfo &info : identity.interfaces) {
        if (info.usagePage == 0xff00 && info.usage == 0xff01)
            return info.kind;
    }
    return Interface::Command;
}

QString interfaceName(Interface kind)
{
    switch (kind) {
    case Interface::Command:
        return QStringLiteral("command");
    case Interface::Event:
        return QStringLiteral("event");
    case Interface::Updater:
        return QStringLiteral("updater");
    case Interface::Bootloader:
        return QStringLiteral("bootloader");
    case Interface::Hidraw:
        return QStringLiteral("hidraw");
    }
    return {};
}

std::optional<Interface> interfaceFromName(const QString &name)
{
    // Searches by round trip through interfaceName, so a new Interface must be added both here and
    // to the switch above.
    for (Interface kind : {Interface::Command, Interface::Event, Interface::Updater,
                           Interface::Bootloader, Interface::Hidraw}) {
        if (interfaceName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

QString interfacePath(int entry, Interface kind)
{
    // Example: entry 2 with Interface::Event gives sim:2:event.
    return QStringLiteral("sim:%1:%2").arg(entry).arg(interfaceName(kind));
}

std::optional<ParsedPath> parseInterfacePath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char(':'));
    // A path with other than three parts or another prefix is refused, for example sim:1 or
    // sim:1:event:x.
    if (parts.size() != 3 || parts[0] != QLatin1String("sim"))
        return std::nullopt;
    bool isNumber = false;
    // The entry is not checked against identityForEntry here, so sim:7:command parses even though
    // no such mouse exists.
    const int entry = parts[1].toInt(&isNumber);
    const auto kind = interfaceFromName(parts[2]);
    if (!isNumber || !kind)
        return std::nullopt;
    return ParsedPath{entry, *kind};
}

std::optional<SecrecyCode> secrecyFromText(const QString &text)
{
    constexpr int codeLength = 6;
    if (text.size() != codeLength)
        return std::nullopt;
    // Index 0 stays zero and the six characters fill indices 1 to 6, so text abcdef puts a in
    // code[1] and f in code[6].
    SecrecyCode code{};
    for (int i = 0; i < codeLength; ++i) {
        const char16_t c = text[i].unicode();
        // A character beyond one byte is refused rather than truncated.
        if (c > 0xff)
            return std::nullopt;
        code[i + 1] = static_cast<unsigned char>(c);
    }
    return code;
}

QString secrecyText(const SecrecyCode &code)
{
    QString text;
    // Reads back indices 1 to 6 only, matching secrecyFromText; index 0 never appears in the text.
    for (int i = 1; i <= 6; ++i)
        text += QChar(code[i]);
    return text;
}

} // namespace simfw
