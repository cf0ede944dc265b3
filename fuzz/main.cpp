// One libFuzzer target: KX_FUZZ_TARGET names the reader, as fuzztargets::all() does. A reader
// that breaks one of its rules ends the run as a crash would, with the input saved.
#include "fuzztargets.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const fuzztargets::Target &target()
{
    static const fuzztargets::Target *found = [] {
        for (const fuzztargets::Target &t : fuzztargets::all()) {
            if (std::strcmp(t.name, KX_FUZZ_TARGET) == 0)
                return &t;
        }
        std::fprintf(stderr, "no fuzz target named %s\n", KX_FUZZ_TARGET);
        std::abort();
    }();
    return *found;
}

// Damaged input makes the readers say so on the debug output, once per input: millions of
// lines. Only what ends the process is kept.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!target().run(input)) {
        std::fprintf(stderr, "%s: the reader broke one of its rules\n", KX_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}
