// What the current profile holds for one family, read from the settings folder as the window
// reads it: the profile files, the configuration's current profile and the name file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ctl {

enum class Family { Mouse553, Mouse541 };

QString familyName(Family family);

struct Stage {
    // Not stored: the window shows its own defaults.
    std::optional<int> dpi;
    bool enabled = true;
    // #rrggbb; empty when not stored.
    QString colour;
};

struct Lighting {
    // static, breath, neon, streamer or off.
    QString effect;
    int level = 0;
};

struct Button {
    // What a script passes to set it: a function name (leftButton, mute, ...), a key name,
    // macro:NAME, off, or code:xxxxxxxx for a code that has no name.
    QString function;
    // The four bytes of the profile, in hexadecimal.
    QString code;
};

// The profile the configuration names as current.
struct CurrentProfile {
    // 1-based, as the file pN.bin.
    int number = 1;
    // Empty when the name file names no profile of this number.
    QString name;
};

// Reads from the current folder, where the program's settings folder has been set up.
CurrentProfile currentProfile();

struct Snapshot {
    CurrentProfile profile;
    Family family = Family::Mouse541;
    // As the window shows it; not set when the profile holds none.
    std::optional<int> reportRateHz;
    QList<Stage> stages;
    std::optional<Lighting> lighting;
    QList<Button> buttons;
    int axisX = 4;
    int axisY = 4;
    unsigned pointerSpeed = 0;
    unsigned wheelLines = 0;
    unsigned doubleClickSpeed = 0;
};

// Reads from the current folder, where the program's settings folder has been set up.
Snapshot readSnapshot(Family family);

struct Macro {
    QString name;
    // As the library stores them: "1,A" press, "2,A" release, "0,30" a pause of 30 ms.
    QStringList steps;
    QString repeat;
    bool damaged = false;
};

QStringList macroNames();
// Nothing for a name that is not in the library.
std::optional<Macro> readMacro(const QString &name);

} // namespace ctl
