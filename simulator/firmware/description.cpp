/*
 * Turns a JSON snapshot of the simulated mouse into a readable multi-line report. describeState()
 * reads the family from "family" and decodes that family's raw settings into a Settings record:
 * settings553 reads separate tables, and settings541 reads one parameter block. settingLines()
 * prints that record. The report then adds recoil data, the profile, a flash summary from the
 * "bootloader" object and the simulator counters from linkLines(). Missing JSON values read as
 * zero or empty, and a table of zeros prints as "not set" instead of as decoded zeros.
 */
#include "firmware/description.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace simfw {
namespace {

using Bytes = std::vector<int>;

// Each element goes through toInt(), so a non-numeric element becomes 0. A missing or non-array
// value gives an empty vector.
Bytes bytesOf(const QJsonValue &value)
{
    Bytes bytes;
    for (const QJsonValue &b : value.toArray())
        bytes.push_back(b.toInt());
    return bytes;
}

// An empty vector also counts as all zero, since all_of is true on an empty range.
bool allZero(const Bytes &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](int b) { return b == 0; });
}

// Prints lowercase hex padded with zeros to the given digits: 10 gives "0a", and 0x183 with 4
// digits gives "0183".
QString hex(int value, int digits = 2)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

QString hexBytes(const Bytes &bytes)
{
    QStringList text;
    for (int b : bytes)
        text << hex(b);
    return text.join(QLatin1Char(' '));
}

// Prints three bytes starting at offset after a '#', so 255, 0, 16 gives "#ff0010". at() throws
// when the vector ends before offset+2.
QString colourAt(const Bytes &bytes, std::size_t offset)
{
    return QLatin1Char('#') + hex(bytes.at(offset)) + hex(bytes.at(offset + 1)) +
           hex(bytes.at(offset + 2));
}

// Keyboard usages (HID usage page 07) by name; others by number.
QString keyName(int usage)
{
    static const std::vector<std::pair<int, const char *>> named{
        {0x28, "Enter"},     {0x29, "Esc"},        {0x2a, "Backspace"},    {0x2b, "Tab"},
        {0x2c, "Space"},     {0x39, "Caps Lock"},  {0x46, "Print Screen"}, {0x49, "Insert"},
        {0x4a, "Home"},      {0x4b, "Page Up"},    {0x4c, "Delete"},       {0x4d, "End"},
        {0x4e, "Page Down"}, {0x4f, "Right"},      {0x50, "Left"},         {0x51, "Down"},
        {0x52, "Up"},        {0xe0, "Ctrl"},       {0xe1, "Shift"},        {0xe2, "Alt"},
        {0xe3, "Win"},       {0xe4, "Right Ctrl"}, {0xe5, "Right Shift"},  {0xe6, "Right Alt"},
        {0xe7, "Right Win"},
    };
    // Letters and digits are computed from the usage. 0x04 gives A and 0x1d gives Z; 0x1e gives 1,
    // and the modulo turns 0x27 into 0. 0x3a..0x45 give F1..F12, and 0x68..0x73 give F13..F24.
    if (usage >= 0x04 && usage <= 0x1d)
        return QChar('A' + usage - 0x04);
    if (usage >= 0x1e && usage <= 0x27)
        return QString::number((usage - 0x1d) % 10);
    if (usage >= 0x3a && usage <= 0x45)
        return QStringLiteral("F%1").arg(usage - 0x39);
    if (usage >= 0x68 && usage <= 0x73)
        return QStringLiteral("F%1").arg(usage - 0x5b);
    for (const auto &[code, name] : named) {
        if (code == usage)
            return QString::fromLatin1(name);
    }
    // Usages not listed print as their hex value, e.g. "key 53".
    return QStringLiteral("key %1").arg(hex(usage));
}

// Modifier bits, then up to two keys: "Ctrl+C".
QString chord(int modifiers, const Bytes &keys)
{
    static const char *const modifierNames[] = {
        "Ctrl", "Shift", "Alt", "Win", "Right Ctrl", "Right Shift", "Right Alt", "Right Win"};
    QStringList parts;
    // Bit 0 is Ctrl and bit 7 is Right Win, so modifiers 0x05 give Ctrl and Alt.
    for (int bit = 0; bit < 8; ++bit) {
        if (modifiers & (1 << bit))
            parts << QString::fromLatin1(modifierNames[bit]);
    }
    // Zero key bytes are skipped, so modifiers 0x01 with keys 0x06 and 0 give "keys Ctrl+C".
    for (int key : keys) {
        if (key != 0)
            parts << keyName(key);
    }
    return QStringLiteral("keys ") + parts.join(QLatin1Char('+'));
}

// Consumer usages (HID usage page 0C) that the buttons may send.
QString consumerName(int usage)
{
    static const std::vector<std::pair<int, const char *>> named{
        {0x00b5, "next track"},  {0x00b6, "previous track"}, {0x00b7, "stop"},
        {0x00cd, "play/pause"},  {0x00e2, "mute"},           {0x00e9, "volume up"},
        {0x00ea, "volume down"}, {0x0183, "media player"},   {0x018a, "mail"},
        {0x0192, "calculator"},  {0x0194, "file browser"},   {0x0221, "search"},
        {0x0223, "web home"},
    };
    for (const auto &[code, name] : named) {
        if (code == usage)
            return QString::fromLatin1(name);
    }
    // Usages not listed print as four hex digits.
    return QStringLiteral("consumer usage %1").arg(hex(usage, 4));
}

QString mouseButtonName(int code)
{
    switch (code) {
    case 0xf0:
        return QStringLiteral("left button");
    case 0xf1:
        return QStringLiteral("right button");
    case 0xf2:
        return QStringLiteral("middle button");
    case 0xf3:
        return QStringLiteral("back");
    case 0xf4:
        return QStringLiteral("forward");
    default:
        return QStringLiteral("mouse button %1").arg(hex(code));
    }
}

QString dpiFunctionName(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("DPI +");
    case 2:
        return QStringLiteral("DPI -");
    case 3:
        return QStringLiteral("DPI loop");
    default:
        return QStringLiteral("DPI function %1").arg(code);
    }
}

QString macroInSlot(int slotFromZero)
{
    return QStringLiteral("macro in slot %1").arg(slotFromZero + 1);
}

// A function code of the key matrix: b0 the kind, then its bytes.
QString matrixFunction(const Bytes &c)
{
    // c must hold four bytes. c[0] selects the decoding, and the other bytes are read by position.
    switch (c[0]) {
    case 0x00:
        // Kind 0 is off only when all four bytes are zero. Otherwise it is a chord of modifiers
        // c[1] with keys c[2] and c[3].
        return allZero(c) ? QStringLiteral("off") : chord(c[1], {c[2], c[3]});
    case 0x01:
        return mouseButtonName(c[2]);
    case 0x03:
        // The consumer usage is little-endian in c[2] and c[3], so bytes e9 00 give 0x00e9, volume
        // up.
        return consumerName(c[3] << 8 | c[2]);
    case 0x07:
        return dpiFunctionName(c[2]);
    case 0x08:
        return QStringLiteral("recoil key");
    case 0x09:
        // b2 is the button's own number; the macro plays from the slot its position names.
        return macroInSlot(c[3]);
    case 0x0a:
        return QStringLiteral("fire key");
    default:
        return QStringLiteral("function %1").arg(hexBytes(c));
    }
}

// A button entry of the 541 family's parameter block: the kind comes last.
QString blockFunction(const Bytes &e)
{
    // The family's own first byte for Alt + Space + a key.
    constexpr int altSpaceChord = 0xe2;
    // e must hold four bytes. Here the kind sits in e[3] and the values in e[0..2], the reverse of
    // the key-matrix order.
    switch (e[3]) {
    case 0x00:
        return allZero(e) ? QStringLiteral("off") : QStringLiteral("entry %1").arg(hexBytes(e));
    case 0x01:
        // Kind 1 counts as off when bytes 0..2 are zero, even though e[3] is not.
        if (allZero({e[0], e[1], e[2]}))
            return QStringLiteral("off");
        return e[0] == altSpaceChord ? QStringLiteral("keys Alt+Space+") + keyName(e[2])
                                     : chord(e[0], {e[1], e[2]});
    case 0x02:
        return mouseButtonName(e[0]);
    case 0x03:
        // The consumer usage is little-endian in e[0] and e[1].
        return consumerName(e[1] << 8 | e[0]);
    case 0x05:
        // Kind 5 is a fire key when e[2] is zero. Otherwise it is a macro whose slot, counted from
        // zero, is e[0].
        return e[2] == 0 ? QStringLiteral("fire key") : macroInSlot(e[0]);
    case 0x0b:
        return dpiFunctionName(e[0]);
    default:
        return QStringLiteral("entry %1").arg(hexBytes(e));
    }
}

// dpi is text so that a 541 stage can show two DPI values or a bare register number.
struct Stage {
    bool on = false;
    QString dpi;
    QString colour;
};

// The settings of the screens, decoded from the family's form. A table the mouse holds only
// zeros of has not been set since the mouse started: it stays empty.
struct Settings {
    std::vector<Stage> stages;
    int reportIntervalMs = 0;
    QString lighting;
    QStringList buttons;
    QStringList extra;
};

// The 553 family's stage code: up to 5000 DPI in steps of 100, above in steps of 200 with
// bit 6 set; bit 7 turns the stage off and carries no value.
Stage stage553(int code, QString colour)
{
    constexpr int off = 0x80;
    constexpr int coarse = 0x40;
    // An off stage keeps its colour but gets an empty dpi, which stageValue() prints as plain
    // "off".
    if (code & off)
        return {false, QString(), std::move(colour)};
    // Code 0x0f gives (15+1)*100 = 1600 DPI. Code 0x5a has bit 6 set, so its low six bits 26 give
    // 26*200 = 5200 DPI.
    const int dpi = (code & coarse) ? (code & (coarse - 1)) * 200 : (code + 1) * 100;
    return {true, QString::number(dpi), std::move(colour)};
}

// The 541 family's sensor register of each DPI from 200 to 10000 in steps of 100. Kept apart
// from the program's copy, so that a fault in that one shows here.
constexpr int registers541[] = {
    0x04, 0x06, 0x08, 0x0B, 0x0D, 0x0F, 0x12, 0x14, 0x16, 0x19, 0x1B, 0x1D, 0x20, 0x22, 0x24,
    0x27, 0x29, 0x2B, 0x2E, 0x30, 0x32, 0x34, 0x37, 0x39, 0x3B, 0x3E, 0x40, 0x42, 0x45, 0x47,
    0x49, 0x4C, 0x4E, 0x50, 0x53, 0x55, 0x57, 0x5A, 0x5C, 0x5E, 0x61, 0x63, 0x65, 0x68, 0x6A,
    0x6C, 0x6F, 0x71, 0x73, 0x73, 0xBB, 0xBB, 0xBE, 0xBE, 0xC0, 0xC0, 0xC2, 0xC2, 0xC5, 0xC5,
    0xC7, 0xC7, 0xC9, 0xC9, 0xCC, 0xCC, 0xCE, 0xCE, 0xD0, 0xD0, 0xD3, 0xD3, 0xD5, 0xD5, 0xD7,
    0xD7, 0xDA, 0xDA, 0xDC, 0xDC, 0xDE, 0xDE, 0xE1, 0xE1, 0xE3, 0xE3, 0xE5, 0xE5, 0xE8, 0xE8,
    0xEA, 0xEA, 0xEC, 0xEC, 0xEF, 0xEF, 0xF1, 0xF1, 0xF3};

// Every DPI whose register this is: "1600", or "5600/5700" where two share one.
QString dpiOfRegister541(int value)
{
    QStringList dpis;
    // Searches the whole table because neighbouring entries can hold the same register. Entry i
    // stands for 200 + 100*i DPI. A value found nowhere prints as its register number.
    for (std::size_t i = 0; i < std::size(registers541); ++i) {
        if (registers541[i] == value)
            dpis << QString::number(200 + 100 * static_cast<int>(i));
    }
    return dpis.isEmpty() ? QStringLiteral("register %1").arg(hex(value))
                          : dpis.join(QLatin1Char('/'));
}

// The slots (from 1) that hold a macro.
QString macroSlots(const QJsonValue &macros)
{
    QStringList held;
    const QJsonArray blocks = macros.toArray();
    // Slot numbers count from 1. A slot of all-zero bytes counts as empty, and an absent array
    // gives "none".
    for (int i = 0; i < blocks.size(); ++i) {
        if (!allZero(bytesOf(blocks[i])))
            held << QString::number(i + 1);
    }
    return held.isEmpty() ? QStringLiteral("none")
                          : QStringLiteral("slot ") + held.join(QStringLiteral(", "));
}

QString lighting553(int effect, int option1, int option2)
{
    // Static prints option1 as its brightness, and the moving effects print option2 as their
    // speed. Unlisted effects, 2 among them, print all three numbers.
    switch (effect) {
    case 0:
        return QStringLiteral("off");
    case 1:
        return option1 == 0 ? QStringLiteral("off (static at brightness 0)")
                            : QStringLiteral("static, brightness %1").arg(option1);
    case 3:
        return QStringLiteral("breathing, speed %1").arg(option2);
    case 4:
        return QStringLiteral("streamer, speed %1").arg(option2);
    case 5:
        return QStringLiteral("neon, speed %1").arg(option2);
    default:
        return QStringLiteral("effect %1 (options %2, %3)").arg(effect).arg(option1).arg(option2);
    }
}

Settings settings553(const QJsonObject &s)
{
    Settings settings;
    const Bytes codes = bytesOf(s.value("dpi_codes"));
    const Bytes colours = bytesOf(s.value("stage_colours"));
    // Stages are listed only while codes or colours hold a non-zero byte; both all zero means the
    // table was never set. Stage i takes its colour from bytes 3i..3i+2, so the third stage reads
    // bytes 6..8.
    for (std::size_t i = 0; i < codes.size() && !(allZero(codes) && allZero(colours)); ++i)
        settings.stages.push_back(stage553(codes[i], colourAt(colours, 3 * i)));
    settings.reportIntervalMs = s.value("report_rate").toInt();
    settings.lighting = lighting553(s.value("led_effect").toInt(), s.value("led_option1").toInt(),
                                    s.value("led_option2").toInt());
    const Bytes matrix = bytesOf(s.value("key_matrix"));
    // The matrix is read four bytes per button, and a trailing part shorter than four is ignored.
    // An all-zero matrix gives no buttons, which prints as not set.
    for (std::size_t i = 0; i + 4 <= matrix.size() && !allZero(matrix); i += 4)
        settings.buttons << matrixFunction(Bytes(matrix.begin() + i, matrix.begin() + i + 4));
    const Bytes axes = bytesOf(s.value("xy_sensitivity"));
    settings.extra << QStringLiteral("Axis sensitivity: x %1, y %2").arg(axes[0]).arg(axes[1])
                   << QStringLiteral("Macros: ") + macroSlots(s.value("macros"))
                   << QStringLiteral("Keyboard options: ") +
                          hexBytes(bytesOf(s.value("keyboard_options")));
    return settings;
}

// The 541 family's parameter block: report rate, the stage the program chose, lighting, stage
// mask, six stage registers, six stage colours, the button entries, and the change flags.
namespace at {
constexpr std::size_t rate = 0;
constexpr std::size_t lighting = 2;
constexpr std::size_t mask = 3;
constexpr std::size_t registers = 4;
constexpr std::size_t colours = 10;
constexpr std::size_t buttons = 28;
constexpr std::size_t flags = 63;
} // namespace at

Settings settings541(const QJsonObject &s)
{
    constexpr int stages = 6;
    Settings settings;
    const Bytes block = bytesOf(s.value("parameter_block"));
    // An all-zero or absent block lists only the macros, and stages and buttons stay empty.
    // Lighting is set to "not set" here, while report rate and buttons print as not set later.
    if (allZero(block)) {
        settings.lighting = QStringLiteral("not set");
        settings.extra << QStringLiteral("Macros: ") + macroSlots(s.value("macros_541"));
        return settings;
    }
    for (int i = 0; i < stages; ++i) {
        // Bit i of the mask turns stage i on, and the register and colour print either way. Mask
        // 0x05 turns on the first and third stages.
        settings.stages.push_back({(block[at::mask] & (1 << i)) != 0,
                                   dpiOfRegister541(block[at::registers + i]),
                                   colourAt(block, at::colours + 3 * i)});
    }
    // The rate byte is stored as the report interval in milliseconds, which reportRate() turns
    // into a frequency.
    settings.reportIntervalMs = block[at::rate];
    static const char *const effects[] = {"off", "static", "breathing", "neon", "streamer"};
    const int effect = block[at::lighting];
    // Effect numbers 0..4 index the names, and any higher number prints as off.
    settings.lighting = QString::fromLatin1(effect < 5 ? effects[effect] : effects[0]);
    // Entries start at byte 28 and must end before the flags byte at 63, so this gives eight
    // entries covering bytes 28..59.
    for (std::size_t i = at::buttons; i + 4 <= at::flags; i += 4)
        settings.buttons << blockFunction(Bytes(block.begin() + i, block.begin() + i + 4));
    const int flags = block[at::flags];
    QStringList changed;
    // Bit 1 of the flags marks the buttons as changed, and bit 0 the DPI stages.
    if (flags & 0x02)
        changed << QStringLiteral("buttons");
    if (flags & 0x01)
        changed << QStringLiteral("DPI stages");
    settings.extra << QStringLiteral("Change flags of the last block: ") +
                          (changed.isEmpty() ? QStringLiteral("none")
                                             : changed.join(QStringLiteral(", ")))
                   << QStringLiteral("Macros: ") + macroSlots(s.value("macros_541"));
    return settings;
}

QString reportRate(int intervalMs)
{
    // Zero or a negative interval prints as not set. Otherwise the rate is 1000 divided by the
    // interval, truncated: 8 ms gives 125 Hz and 3 ms gives 333 Hz.
    if (intervalMs <= 0)
        return QStringLiteral("not set");
    return QStringLiteral("%1 Hz (a report every %2 ms)").arg(1000 / intervalMs).arg(intervalMs);
}

QString stageValue(const Stage &stage)
{
    if (stage.on)
        return QStringLiteral("%1 DPI").arg(stage.dpi, 5);
    // A stage that is off may still hold the value it had.
    return stage.dpi.isEmpty() ? QStringLiteral("off")
                               : QStringLiteral("off (%1 DPI)").arg(stage.dpi);
}

QStringList settingLines(const Settings &settings, int current)
{
    QStringList lines{settings.stages.empty()
                          ? QStringLiteral("DPI stages: not set")
                          : QStringLiteral("DPI stages (the current one marked):")};
    for (std::size_t i = 0; i < settings.stages.size(); ++i) {
        const Stage &stage = settings.stages[i];
        // The negative width left-aligns the stage value in 19 columns so that the colour column
        // lines up.
        QString line = QStringLiteral("  stage %1  %2  colour %3")
                           .arg(i + 1)
                           .arg(stageValue(stage), -19)
                           .arg(stage.colour);
        if (static_cast<int>(i) == current)
            line += QStringLiteral("  <- current");
        lines << line;
    }
    // A current stage beyond the listed ones gets its own line, counted from 1. This includes any
    // current stage when no stages are listed.
    if (current >= static_cast<int>(settings.stages.size()))
        lines << QStringLiteral("  current stage: %1").arg(current + 1);
    lines << QStringLiteral("Report rate: ") + reportRate(settings.reportIntervalMs)
          << QStringLiteral("Lighting: ") + settings.lighting
          << (settings.buttons.isEmpty() ? QStringLiteral("Buttons: not set")
                                         : QStringLiteral("Buttons:"));
    for (int i = 0; i < settings.buttons.size(); ++i)
        lines << QStringLiteral("  button %1  %2").arg(i + 1, 2).arg(settings.buttons[i]);
    // The family's extra lines follow the buttons.
    return lines + settings.extra;
}

QString recoil(const QJsonObject &s)
{
    const Bytes data = bytesOf(s.value("gun_data"));
    const Bytes matrix = bytesOf(s.value("gun_key_matrix"));
    // Recoil is not set only when both the gun data and its key matrix are all zero. Otherwise
    // buttons whose four bytes are all zero are left out of the list.
    if (allZero(data) && allZero(matrix))
        return QStringLiteral("not set");
    QStringList functions;
    for (std::size_t i = 0; i + 4 <= matrix.size(); i += 4) {
        const Bytes code(matrix.begin() + i, matrix.begin() + i + 4);
        if (!allZero(code))
            functions << QStringLiteral("button %1 %2").arg(i / 4 + 1).arg(matrixFunction(code));
    }
    return QStringLiteral("data %1; keys: %2")
        .arg(hexBytes(data), functions.isEmpty() ? QStringLiteral("none") : functions.join(", "));
}

// The simulator's own counters and what is armed or waiting.
QStringList linkLines(const QJsonObject &s)
{
    const QJsonObject counters = s.value("counters").toObject();
    QStringList lines{QStringLiteral("Requests: %1 taken, %2 refused; payloads: %3 committed, "
                                     "%4 cut short; %5 reports refused, %6 input reports dropped")
                          .arg(counters.value("accepted_requests").toInt())
                          .arg(counters.value("refused_requests").toInt())
                          .arg(counters.value("committed_payloads").toInt())
                          .arg(counters.value("cut_short").toInt())
                          .arg(counters.value("refused_reports").toInt())
                          .arg(counters.value("dropped_input").toInt())};
    // An absent or empty pending_bulk means no payload is awaited, and the line is left out.
    const QJsonObject pending = s.value("pending_bulk").toObject();
    if (!pending.isEmpty())
        lines << QStringLiteral("Waiting for a payload: command %1, %2 of %3 bytes")
                     .arg(hex(pending.value("command").toInt()))
                     .arg(pending.value("received").toInt())
                     .arg(pending.value("length").toInt());
    QStringList waiting;
    const QJsonObject queued = s.value("queued").toObject();
    for (auto it = queued.begin(); it != queued.end(); ++it) {
        // Only queues with reports waiting are listed, each as a count and the queue's name.
        if (it.value().toInt() > 0)
            waiting << QStringLiteral("%1 on %2").arg(it.value().toInt()).arg(it.key());
    }
    if (!waiting.isEmpty())
        lines << QStringLiteral("Input reports waiting: ") + waiting.join(", ");
    QStringList armed;
    const QJsonObject faults = s.value("faults").toObject();
    const QJsonObject bootFaults = s.value("bootloader").toObject().value("faults").toObject();
    // Firmware and boot-loader faults are listed together. A negative count prints as every time,
    // and a zero count is left out.
    for (const QJsonObject &set : {faults, bootFaults}) {
        for (auto it = set.begin(); it != set.end(); ++it) {
            const int count = it.value().toInt();
            if (count < 0)
                armed << it.key() + QStringLiteral(" every time");
            else if (count > 0)
                armed << QStringLiteral("%1 %2").arg(it.key()).arg(count);
        }
    }
    if (!armed.isEmpty())
        lines << QStringLiteral("Faults armed: ") + armed.join(", ");
    return lines;
}

} // namespace

QString describeState(const QJsonObject &s)
{
    // Any family other than 541, a missing one included, is decoded as the 553 family.
    const bool is541 = s.value("family").toString() == QLatin1String("541");
    QString header =
        QStringLiteral("TORVA KX720 Mouse, catalogue entry %1 (%2 family%3): %4, %5")
            .arg(s.value("entry").toInt())
            .arg(s.value("family").toString())
            .arg(is541 ? QString()
                       : QStringLiteral(", secrecy code ") + s.value("secrecy").toString())
            .arg(s.value("plugged").toBool() ? QStringLiteral("plugged in")
                                             : QStringLiteral("unplugged"))
            .arg(s.value("mode").toString() == QLatin1String("bootloader")
                     ? QStringLiteral("in its boot loader")
                     : QStringLiteral("normal firmware"));
    QStringList lines{header};
    // dpi_stage counts from 0. settingLines() marks that stage in the list and prints its number
    // counted from 1.
    lines << settingLines(is541 ? settings541(s) : settings553(s), s.value("dpi_stage").toInt());
    lines << QStringLiteral("Recoil control: ") + recoil(s)
          << QStringLiteral("Profile: %1").arg(s.value("profile").toInt());
    const QJsonObject boot = s.value("bootloader").toObject();
    lines << QStringLiteral("Flash: %1 pages of %2 bytes, checksum %3, %4")
                 .arg(boot.value("pages").toInt())
                 .arg(boot.value("page_size").toInt())
                 .arg(hex(boot.value("checksum").toInt(), 4))
                 .arg(boot.value("locked").toBool() ? QStringLiteral("locked")
                                                    : QStringLiteral("not locked"));
    lines << linkLines(s);
    // The lines are joined with newlines, and the text also ends with one.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace simfw
