/*
 * Parses the command line in two passes. First, options are picked out wherever they stand and
 * every other word is kept. Then the kept words must be a verb and, for verbs with actions, an
 * action, followed by a number of values inside the table's range. The static verb table drives
 * both the checks and the lists of valid choices in the error lines. Success returns a Request
 * with an empty error; failure returns no request and a one-line reason.
 */
#include "request.h"

#include <QMap>

namespace ctl {

namespace {

// A verb's row in the table: either actions, each with its own value range, or, when actions is
// empty, a value range for the verb itself.
struct VerbEntry {
    Verb verb;
    // Actions and how many values each takes at least and at most; none for a verb that takes
    // no action.
    QMap<QString, QPair<int, int>> actions;
    // The values that a verb without actions takes.
    QPair<int, int> values{0, 0};
};

const QMap<QString, VerbEntry> &verbs()
{
    // Built once on the first call. QMap keeps its keys sorted, so choices() lists verbs and
    // actions alphabetically. "button get" takes zero or one value, while "macro show" and export
    // each take exactly one.
    static const QMap<QString, VerbEntry> table{
        {QStringLiteral("list"), {Verb::List, {}}},
        {QStringLiteral("show"), {Verb::Show, {}}},
        {QStringLiteral("profile"), {Verb::Profile, {{QStringLiteral("get"), {0, 0}}}}},
        {QStringLiteral("dpi"), {Verb::Dpi, {{QStringLiteral("get"), {0, 0}}}}},
        {QStringLiteral("rate"), {Verb::Rate, {{QStringLiteral("get"), {0, 0}}}}},
        {QStringLiteral("light"), {Verb::Light, {{QStringLiteral("get"), {0, 0}}}}},
        {QStringLiteral("button"), {Verb::Button, {{QStringLiteral("get"), {0, 1}}}}},
        {QStringLiteral("macro"),
         {Verb::Macro, {{QStringLiteral("list"), {0, 0}}, {QStringLiteral("show"), {1, 1}}}}},
        {QStringLiteral("export"), {Verb::Export, {}, {1, 1}}},
        {QStringLiteral("doctor"), {Verb::Doctor, {}}},
        {QStringLiteral("help"), {Verb::Help, {}}},
    };
    return table;
}

QString choices(const QStringList &valid)
{
    return valid.join(QStringLiteral(", "));
}

// Why words is too few or too many values for what (a verb, or a verb and its action).
QString wrongCount(const QString &what, QPair<int, int> range, qsizetype count)
{
    // A maximum of 0 gives a message without counts, for example "\"list\" takes no further word".
    if (range.second == 0)
        return QStringLiteral("\"%1\" takes no further word").arg(what);
    // For "macro show" with no name, the range is {1,1} and the count 0, which gives "\"macro
    // show\" takes 1 value, not 0".
    return QStringLiteral("\"%1\" takes %2 %3, not %4")
        .arg(what,
             range.first == range.second
                 ? QString::number(range.first)
                 : QStringLiteral("%1 to %2").arg(range.first).arg(range.second),
             range.second == 1 ? QStringLiteral("value") : QStringLiteral("values"))
        .arg(count);
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    Request request;
    QStringList words;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Options are recognised before or after the verb and between values.
        if (argument == QLatin1String("--json")) {
            request.json = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // --help returns a default Request, whose verb is Help, and drops everything else on
            // the line, including an earlier --json.
            return {Request{}, {}};
        } else if (argument == QLatin1String("--family")) {
            // --family as the last argument has no value after it.
            if (i + 1 == arguments.size())
                return {std::nullopt, QStringLiteral("--family needs a family: 553, 541")};
            // The pre-increment uses up the family's value, so the loop does not read it again as
            // a word.
            request.family = arguments[++i];
            if (request.family != QLatin1String("553") && request.family != QLatin1String("541"))
                return {std::nullopt,
                        QStringLiteral("unknown family \"%1\"; the families are: 553, 541")
                            .arg(request.family)};
        } else if (argument.startsWith(QLatin1String("--"))) {
            // Any other word that starts with "--" is rejected here; a single-dash word other than
            // -h is kept as a word.
            return {std::nullopt, QStringLiteral("unknown option \"%1\"; the options are: "
                                                 "--json, --family 553|541, --help")
                                      .arg(argument)};
        } else {
            words.append(argument);
        }
    }
    if (words.isEmpty())
        return {std::nullopt, QStringLiteral("no verb; the verbs are: ") + choices(verbs().keys()) +
                                  QStringLiteral(" (--help says more)")};

    const QString verbWord = words.takeFirst();
    const auto verb = verbs().constFind(verbWord);
    // The lookup is exact and case-sensitive.
    if (verb == verbs().cend())
        return {std::nullopt, QStringLiteral("unknown verb \"%1\"; the verbs are: %2")
                                  .arg(verbWord, choices(verbs().keys()))};
    request.verb = verb->verb;
    if (verb->actions.isEmpty()) {
        // Verbs without actions take their values straight after the verb, as with "export FILE".
        if (words.size() < verb->values.first || words.size() > verb->values.second)
            return {std::nullopt, wrongCount(verb.key(), verb->values, words.size())};
        request.values = words;
        return {request, {}};
    }
    if (words.isEmpty())
        return {std::nullopt, QStringLiteral("\"%1\" needs an action: %2")
                                  .arg(verb.key(), choices(verb->actions.keys()))};
    // The action is taken out of words, so only the action's values remain to be counted.
    request.action = words.takeFirst();
    const auto action = verb->actions.constFind(request.action);
    if (action == verb->actions.cend())
        return {std::nullopt, QStringLiteral("unknown action \"%1 %2\"; the actions are: %3")
                                  .arg(verb.key(), request.action, choices(verb->actions.keys()))};
    // The count is checked against the action's own range, and the error names both words, for
    // example "macro show".
    if (words.size() < action->first || words.size() > action->second)
        return {std::nullopt,
                wrongCount(verb.key() + QLatin1Char(' ') + request.action, *action, words.size())};
    request.values = words;
    return {request, {}};
}

QString usage()
{
    // The exit codes listed here are those of ExitCode: Done 0, Usage 1, NoMouse 2.
    return QStringLiteral(
        "Usage: torva-kx720-ctl [--json] [--family 553|541] VERB [ACTION] [VALUE...]\n"
        "\n"
        "Reads what the TORVA KX720 Mouse and its current profile hold, and exports the profile.\n"
        "\n"
        "  list                 the mice found: catalogue entry, family, nodes\n"
        "  show                 the mice, the current profile and all its settings\n"
        "  profile get          the current profile\n"
        "  dpi get              the DPI stages: value, on or off, colour\n"
        "  rate get             the report rate in Hz\n"
        "  light get            the lighting effect and its level\n"
        "  button get [N]       the function of every button, or of button N (1 to 16)\n"
        "  macro list           the macros of the library\n"
        "  macro show NAME      the steps of a macro\n"
        "  export FILE          the current profile with the macro library, as the profile\n"
        "                       manager exports it (.pf)\n"
        "  doctor               what a bug report needs: configurator --probe\n"
        "\n"
        "  --json               output in the versioned format of docs/ctl.md\n"
        "  --family 553|541     whose settings to read when no mouse is plugged in\n"
        "\n"
        "Exit codes: 0 done, 1 usage, 2 no mouse.\n");
}

} // namespace ctl
