/*
 * Converts between the scene's loose values (QVariant lists and maps) and the fixed arrays and
 * structs of the protocol classes. The helpers in the anonymous namespace read scene lists into
 * fixed-size arrays, padding or cutting them to length. numbers() turns any byte array back into a
 * list of ints. Each SceneProtocol method reads its input through these helpers, makes one
 * protocol call and converts the result back. No state is kept between calls, so the methods can
 * be called in any order.
 */
#include "sceneprotocol.h"

#include "buttonfunctions.h"
#include "bytelist.h"
#include "dpistages.h"
#include "keyusages.h"
#include "lighting.h"
#include "macroencoding.h"
#include "parameterblock.h"
#include "sensitivity.h"

#include <QColor>
#include <cmath>

namespace {

// Works for any container with size() and range-for. Each element is widened to int so that bytes
// reach the scene as numbers rather than characters, e.g. bytes {0x12, 0xff} become [18, 255].
template <typename Array> QVariantList numbers(const Array &bytes)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(bytes.size()));
    for (const auto byte : bytes)
        list.append(static_cast<int>(byte));
    return list;
}

// Passes the length explicitly, so a view that is not null-terminated is read only up to its size.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// Value-initialised, so stages the list does not reach stay 0, and entries past stageCount are
// ignored. A list of three values fills stages 0 to 2 only; a non-number entry reads as 0.
dpistages::Values stageValues(const QVariantList &list)
{
    dpistages::Values values{};
    for (int i = 0; i < dpistages::stageCount && i < list.size(); ++i)
        values[i] = list[i].toInt();
    return values;
}

// Same padding rule as stageValues: a stage without an entry is disabled.
dpistages::Flags stageFlags(const QVariantList &list)
{
    dpistages::Flags flags{};
    for (int i = 0; i < dpistages::stageCount && i < list.size(); ++i)
        flags[i] = list[i].toBool();
    return flags;
}

buttonfunctions::Code code(const QVariantList &list)
{
    return bytelist::toBytes<4>(list);
}

// A number of the scene as a whole number: what is no number counts as 0.
double number(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    // A value that converts but is infinite or NaN also yields 0, so the casts to int made by
    // callers stay defined.
    return ok && std::isfinite(n) ? n : 0;
}

// A row that is not a map reads as an empty map: type 0, empty name, 0 ms. info is read twice, as
// text for the name and as a number for the delay, so one field carries either. For example, info
// "A" gives name "A" and 0 ms, while info 50 gives name "50" and 50 ms.
std::vector<macroencoding::Step> steps(const QVariantList &rows)
{
    std::vector<macroencoding::Step> list;
    list.reserve(static_cast<std::size_t>(rows.size()));
    for (const QVariant &row : rows) {
        const QVariantMap fields = row.toMap();
        macroencoding::Step step;
        // The cast truncates, so a type of 2.7 becomes 2.
        step.type = static_cast<int>(number(fields.value(QStringLiteral("type"))));
        const QVariant info = fields.value(QStringLiteral("info"));
        step.name = info.toString().toStdString();
        step.milliseconds = number(info);
        list.push_back(std::move(step));
    }
    return list;
}

} // namespace

SceneProtocol::SceneProtocol(QObject *parent) : QObject(parent)
{
}

// Both lists go through the padding helpers, so sensorCodes always gets exactly stageCount values
// and flags.
QVariantList SceneProtocol::stageCodes(const QVariantList &values,
                                       const QVariantList &enabled) const
{
    return numbers(dpistages::sensorCodes(stageValues(values), stageFlags(enabled)));
}

QVariantList SceneProtocol::stageRegisters(const QVariantList &values) const
{
    return numbers(dpistages::registerValues(stageValues(values)));
}

int SceneProtocol::stageMask(const QVariantList &enabled) const
{
    return dpistages::enableMask(stageFlags(enabled));
}

// Writes R, G, B at offset 3*i. A stage with no entry, or with a name QColor cannot parse, keeps
// its triple at 0. For example, "#ff8000" at stage 1 sets bytes 3 to 5 to 255, 128, 0.
QVariantList SceneProtocol::colourBytes(const QVariantList &colours) const
{
    dpistages::Colours bytes{};
    for (int i = 0; i < dpistages::stageCount && i < colours.size(); ++i) {
        const QColor colour(colours[i].toString());
        if (!colour.isValid())
            continue;
        bytes[3 * i] = static_cast<std::uint8_t>(colour.red());
        bytes[3 * i + 1] = static_cast<std::uint8_t>(colour.green());
        bytes[3 * i + 2] = static_cast<std::uint8_t>(colour.blue());
    }
    return numbers(bytes);
}

QStringList SceneProtocol::colourNames(const QVariantList &numbers) const
{
    QStringList names;
    // The loop stops at the first incomplete triple, so seven numbers give two names.
    for (int i = 0; i < dpistages::stageCount && 3 * i + 2 < numbers.size(); ++i) {
        const QColor colour(bytelist::lowByte(numbers[3 * i]),
                            bytelist::lowByte(numbers[3 * i + 1]),
                            bytelist::lowByte(numbers[3 * i + 2]));
        names.append(colour.name());
    }
    return names;
}

// Missing keys read as 0, false or an empty list, which the helpers turn into zeroed stages,
// colours and buttons before the block is assembled.
QVariantList SceneProtocol::parameterBlock(const QVariantMap &s) const
{
    parameterblock::Settings settings;
    settings.reportRate = s.value(QStringLiteral("reportRate")).toInt();
    settings.currentStage = s.value(QStringLiteral("currentStage")).toInt();
    settings.lightMode = s.value(QStringLiteral("lightMode")).toInt();
    settings.values = stageValues(s.value(QStringLiteral("values")).toList());
    settings.enabled = stageFlags(s.value(QStringLiteral("enabled")).toList());
    settings.colours =
        bytelist::toBytes<3 * dpistages::stageCount>(s.value(QStringLiteral("colours")).toList());
    settings.buttonList =
        bytelist::toBytes<buttonfunctions::listSize>(s.value(QStringLiteral("buttons")).toList());
    settings.buttonsChanged = s.value(QStringLiteral("buttonsChanged")).toBool();
    settings.stagesChanged = s.value(QStringLiteral("stagesChanged")).toBool();
    return numbers(parameterblock::assemble(settings));
}

QVariantList SceneProtocol::lightEffect(int effect, int level) const
{
    const lighting::DeviceEffect device = lighting::deviceEffect(effect, level);
    return {device.effect, device.option1, device.option2};
}

int SceneProtocol::axisSensitivity(int level) const
{
    return sensitivity::axisValue(level);
}

QVariantList SceneProtocol::encodeMacro(const QVariantList &rows, const QVariant &loops) const
{
    // The loop count goes through number(), so a non-number or non-finite count becomes 0 and a
    // fractional one is truncated.
    return numbers(macroencoding::encode(steps(rows), static_cast<int>(number(loops))));
}

int SceneProtocol::macroRecordCount(const QVariantList &rows) const
{
    // Uses the same row conversion as encodeMacro, so the count matches what would be encoded.
    return macroencoding::recordCount(steps(rows));
}

QVariantMap SceneProtocol::keyNames() const
{
    QVariantMap names;
    for (const auto &[usage, name] : keyusages::named())
        names.insert(QString::number(usage), text(name));
    return names;
}

QVariantMap SceneProtocol::keyUsages() const
{
    // In usage order, so that a name two usages share keeps the higher, as keyusages::usage.
    QVariantMap usages;
    for (const auto &[usage, name] : keyusages::named())
        usages.insert(text(name), usage);
    return usages;
}

QVariantMap SceneProtocol::mouseCodes() const
{
    QVariantMap codes;
    for (const auto &[name, value] : keyusages::mouseButtons())
        codes.insert(text(name), value);
    return codes;
}

QVariantMap SceneProtocol::functionCodes() const
{
    QVariantMap codes;
    for (const buttonfunctions::Named &entry : buttonfunctions::named())
        codes.insert(text(entry.id), QString::fromStdString(buttonfunctions::hex(entry.code)));
    return codes;
}

QVariantList SceneProtocol::codeBytes(const QString &hex) const
{
    const auto parsed = buttonfunctions::parseHex(hex.toStdString());
    if (!parsed) {
        // The scene gets an empty list instead of a partial code.
        qDebug("protocol: \"%s\" is no function code of eight hexadecimal digits", qPrintable(hex));
        return {};
    }
    return numbers(*parsed);
}

QString SceneProtocol::codeText(const QVariantList &c) const
{
    return QString::fromStdString(buttonfunctions::hex(code(c)));
}

QVariantList SceneProtocol::factoryCode(int slot) const
{
    return numbers(buttonfunctions::factoryCode(slot));
}

QVariantList SceneProtocol::macroBinding(int macroType, int button, int position) const
{
    return numbers(
        buttonfunctions::macroBinding(static_cast<std::uint8_t>(macroType), button, position));
}

QVariantList SceneProtocol::keyCode(int usage) const
{
    return numbers(buttonfunctions::keyCode(usage));
}

QString SceneProtocol::labelKind(const QVariantList &c) const
{
    switch (buttonfunctions::labelOf(code(c))) {
    case buttonfunctions::Label::Macro:
        return QStringLiteral("macro");
    case buttonfunctions::Label::RecoilKey:
        return QStringLiteral("recoilKey");
    case buttonfunctions::Label::Off:
        return QStringLiteral("off");
    case buttonfunctions::Label::Key:
        return QStringLiteral("key");
    case buttonfunctions::Label::FireKey:
        return QStringLiteral("fireKey");
    case buttonfunctions::Label::Function:
        // Function leaves the switch to share the final return with any value the switch does not
        // name, so every path returns a string.
        break;
    }
    return QStringLiteral("function");
}

QString SceneProtocol::functionOf(const QVariantList &c) const
{
    return text(buttonfunctions::idOf(code(c)));
}

bool SceneProtocol::isLeftClick(const QVariantList &c) const
{
    return buttonfunctions::isLeftClick(code(c));
}

bool SceneProtocol::isMacro(const QVariantList &c) const
{
    // Only byte b0 decides.
    return code(c)[0] == buttonfunctions::Macro;
}

QVariantList SceneProtocol::fromStored(const QVariantList &c) const
{
    return numbers(buttonfunctions::fromStored(code(c)));
}

QVariantList SceneProtocol::buttonList(const QVariantList &codes) const
{
    // Slots past the end of codes stay all-zero codes, and entries past slotCount are ignored.
    std::array<buttonfunctions::Code, buttonfunctions::slotCount> list{};
    for (int n = 0; n < buttonfunctions::slotCount && n < codes.size(); ++n)
        list[n] = code(codes[n].toList());
    return numbers(buttonfunctions::wireList(list));
}
