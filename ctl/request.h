// A command line of torva-kx720-ctl read into a request, or the reason it cannot be: an unknown
// verb or value names the valid ones.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ctl {

enum class Verb { List, Show, Profile, Dpi, Rate, Light, Button, Macro, Export, Doctor, Help };

struct Request {
    Verb verb = Verb::Help;
    // The verb's action ("get", "show", ...); empty for a verb that takes none.
    QString action;
    // What follows the action.
    QStringList values;
    bool json = false;
    // "553" or "541": the family whose keys a getter reads when no mouse is plugged in.
    QString family;
};

struct Parsed {
    std::optional<Request> request;
    // Why there is no request: a line for the user, listing the valid choices.
    QString error;
};

// arguments without the program's name.
Parsed parse(const QStringList &arguments);

// The usage text of --help.
QString usage();

} // namespace ctl
