// torva-kx720-ctl's verbs: the request read from the command line, carried out against the
// settings folder (the current one) and the HID bus, its answer written to out, its complaints
// to err.
#pragma once

#include "exitcode.h"

#include <QStringList>

class QTextStream;

namespace ctl {

ExitCode run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace ctl
