// The mouse's protocol as the scene asks for it, published as `protocol`: the scene keeps its
// settings in its own terms (DPI values, colour names, panel levels, key names, macro rows) and
// gets from here the numbers that the view's device slots send. Every call delegates to the
// plain classes of protocol/.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class SceneProtocol : public QObject {
    Q_OBJECT

public:
    explicit SceneProtocol(QObject *parent = nullptr);

    // DPI stages: eight values, eight enable flags, eight colour names.
    Q_INVOKABLE QVariantList stageCodes(const QVariantList &values,
                                        const QVariantList &enabled) const;
    Q_INVOKABLE QVariantList stageRegisters(const QVariantList &values) const;
    Q_INVOKABLE int stageMask(const QVariantList &enabled) const;
    Q_INVOKABLE QVariantList colourBytes(const QVariantList &colours) const;
    // "#rrggbb" of each whole R, G, B triple of the numbers, at most eight.
    Q_INVOKABLE QStringList colourNames(const QVariantList &numbers) const;
    // The 541 family's parameter block from { reportRate, currentStage, lightMode, values,
    // enabled, colours (24 numbers), buttons (the key matrix list), buttonsChanged,
    // stagesChanged }.
    Q_INVOKABLE QVariantList parameterBlock(const QVariantMap &settings) const;

    // [effect, option1, option2] of a panel effect at a level.
    Q_INVOKABLE QVariantList lightEffect(int effect, int level) const;
    Q_INVOKABLE int axisSensitivity(int level) const;

    // Macro rows { type, info } encoded, and the length the editor's limits count.
    Q_INVOKABLE QVariantList encodeMacro(const QVariantList &rows, const QVariant &loops) const;
    Q_INVOKABLE int macroRecordCount(const QVariantList &rows) const;

    // Key names: usage -> name and name -> usage, and the macro steps' mouse-button names.
    Q_INVOKABLE QVariantMap keyNames() const;
    Q_INVOKABLE QVariantMap keyUsages() const;
    Q_INVOKABLE QVariantMap mouseCodes() const;

    // Button function codes, as four numbers b0 to b3 or eight hexadecimal digits.
    Q_INVOKABLE QVariantMap functionCodes() const;
    Q_INVOKABLE QVariantList codeBytes(const QString &hex) const;
    Q_INVOKABLE QString codeText(const QVariantList &code) const;
    Q_INVOKABLE QVariantList factoryCode(int slot) const;
    Q_INVOKABLE QVariantList macroBinding(int macroType, int button, int position) const;
    Q_INVOKABLE QVariantList keyCode(int usage) const;
    // What labels a code: "macro", "recoilKey", "off", "key", "fireKey" or "function".
    Q_INVOKABLE QString labelKind(const QVariantList &code) const;
    Q_INVOKABLE QString functionOf(const QVariantList &code) const;
    Q_INVOKABLE bool isLeftClick(const QVariantList &code) const;
    Q_INVOKABLE bool isMacro(const QVariantList &code) const;
    // A stored code in the button list's form, and the sixteen codes of the list as sent.
    Q_INVOKABLE QVariantList fromStored(const QVariantList &code) const;
    Q_INVOKABLE QVariantList buttonList(const QVariantList &codes) const;
};
