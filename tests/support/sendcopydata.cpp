// Sends a running configurator a copy-data message, as another program would.
//
//   send-copydata [--count N] [--fill BYTES] [--repeat TIMES] PROGRAM DWDATA TEXT
//
// PROGRAM is the path of the configurator executable (it names the instance), DWDATA a number
// (0x for hexadecimal), TEXT is sent as UTF-8, made up to BYTES bytes with "x" by --fill. The
// count is the text's byte length unless --count gives another. --repeat sends the message that
// many times, one after the other. Exit code 0 when all were delivered, 1 when an instance did
// not answer, 2 on bad use.
#include "singleapplication.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sends configurator a copy-data message."));
    parser.addHelpOption();
    const QCommandLineOption countOption(QStringLiteral("count"),
                                         QStringLiteral("Count sent instead of the length."),
                                         QStringLiteral("N"));
    parser.addOption(countOption);
    const QCommandLineOption fillOption(QStringLiteral("fill"),
                                        QStringLiteral("Text made up to this many bytes."),
                                        QStringLiteral("BYTES"));
    parser.addOption(fillOption);
    const QCommandLineOption repeatOption(QStringLiteral("repeat"),
                                          QStringLiteral("Times the message is sent."),
                                          QStringLiteral("TIMES"));
    parser.addOption(repeatOption);
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("configurator path"));
    parser.addPositionalArgument(QStringLiteral("dwdata"), QStringLiteral("the message's number"));
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("the text"));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    bool dwDataOk = false, countOk = true, fillOk = true, repeatOk = true;
    const quint64 dwData = arguments.value(1).toULongLong(&dwDataOk, 0);
    QByteArray text = arguments.value(2).toUtf8();
    if (parser.isSet(fillOption)) {
        const int bytes = parser.value(fillOption).toInt(&fillOk);
        if (fillOk && bytes > text.size())
            text.append(bytes - text.size(), 'x');
    }
    const int repeat = parser.isSet(repeatOption) ? parser.value(repeatOption).toInt(&repeatOk) : 1;
    const quint32 count = parser.isSet(countOption) ? parser.value(countOption).toUInt(&countOk, 0)
                                                    : static_cast<quint32>(text.size());
    if (arguments.size() != 3 || !dwDataOk || !countOk || !fillOk || !repeatOk || repeat < 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    // The instance is named after the absolute path of its executable.
    const QString program = QFileInfo(arguments[0]).canonicalFilePath();
    const QByteArray message = SingleApplication::copyDataMessage(dwData, count, text);
    for (int i = 0; i < repeat; ++i) {
        if (!SingleApplication::deliver(program, message, 5000)) {
            std::fprintf(stderr, "no configurator of %s answers (message %d)\n",
                         qPrintable(arguments[0]), i + 1);
            return 1;
        }
    }
    return 0;
}
