// The readers of outside data, each driven through its public interface by one function that
// takes the raw bytes of one input. The fuzzers call them, and so does the regression test that
// replays every input that once failed. A function returns false when what the reader gave
// back breaks a rule its callers rely on; a crash, a sanitizer report or a hang fails by itself.
#pragma once

#include <QByteArray>
#include <QList>

namespace fuzztargets {

// A profile file imported from a .pf file: the copy into the profile slot, the macros it
// carries taken into the library, and every key read back.
bool profileImport(const QByteArray &input);
// A macro file of the library: its steps, type and index.
bool macroFile(const QByteArray &input);
// The name file: the four name lists.
bool nameFile(const QByteArray &input);
// The configuration file: language, window title, profile number, product names and secrecy
// codes, and the device catalogue named from them.
bool configFile(const QByteArray &input);
// A language file: the texts of every screen, and the stage notices taken from them.
bool languageFile(const QByteArray &input);
// The gun preset file: every preset it names.
bool gunPresets(const QByteArray &input);
// A firmware image file (data.bin).
bool firmwareImage(const QByteArray &input);
// What the mouse sends: a stage event of either family, a query answer unscrambled, and the
// reports a bulk answer is read from.
bool deviceAnswers(const QByteArray &input);
// One message to the running instance: a plain message or a copy-data message.
bool copyData(const QByteArray &input);

struct Target {
    const char *name;
    bool (*run)(const QByteArray &input);
};

// Every target, by the name of its corpus folder.
const QList<Target> &all();

} // namespace fuzztargets
