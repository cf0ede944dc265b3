// torva-kx720-ctl's verbs: the request read from the command line, carried out against the
// settings folder (the current one) and the HID bus, its answer written to out, its complaints
// to err. A file named on the command line is relative to startFolder, the folder the program
// was started in.
#pragma once

#include "exitcode.h"

#include <QStringList>

class QTextStream;

namespace ctl {

ExitCode run(const QStringList &arguments, const QString &startFolder, QTextStream &out,
             QTextStream &err);

} // namespace ctl
