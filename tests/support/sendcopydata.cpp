// Sends a running configurator a copy-data message, as another program would.
//
//   send-copydata [--count N] PROGRAM DWDATA TEXT
//
// PROGRAM is the path of the configurator executable (it names the instance), DWDATA a number
// (0x for hexadecimal), TEXT is sent as UTF-8. The count is the text's byte length unless
// --count gives another. Exit code 0 when delivered, 1 when no instance answers, 2 on bad use.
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
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("configurator path"));
    parser.addPositionalArgument(QStringLiteral("dwdata"), QStringLiteral("the message's number"));
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("the text"));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    bool dwDataOk = false, countOk = true;
    const quint64 dwData = arguments.value(1).toULongLong(&dwDataOk, 0);
    const QByteArray text = arguments.value(2).toUtf8();
    const quint32 count = parser.isSet(countOption) ? parser.value(countOption).toUInt(&countOk, 0)
                                                    : static_cast<quint32>(text.size());
    if (arguments.size() != 3 || !dwDataOk || !countOk) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    // The instance is named after the absolute path of its executable.
    const QString program = QFileInfo(arguments[0]).canonicalFilePath();
    if (!SingleApplication::deliver(
            program, SingleApplication::copyDataMessage(dwData, count, text), 5000)) {
        std::fprintf(stderr, "no configurator of %s answers\n", qPrintable(arguments[0]));
        return 1;
    }
    return 0;
}
