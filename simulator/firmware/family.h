// What sets the two mouse families apart: the wire form of requests and answers, the commands
// beyond the shared set, and the form of the DPI-button event.
#pragma once

#include "firmware/commands.h"
#include "firmware/identity.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace simfw {

class FamilyProtocol {
public:
    virtual ~FamilyProtocol() = default;

    struct Decoded {
        Request request;
        // Not empty when the report does not hold a request the firmware takes.
        QString error;
    };
    // A feature report of the command interface (report ID first) as a request.
    virtual Decoded decode(const QByteArray &report) const = 0;
    virtual CommandOutcome run(const Request &request, FirmwareState &state) const = 0;
    // The answer feature report for an answer block (report ID first).
    virtual QByteArray answerReport(const Block &answer) const = 0;
    // The event report of a press of the DPI button that selects this stage (from 0).
    virtual QByteArray dpiEvent(Byte stage) const = 0;
};

std::unique_ptr<FamilyProtocol> makeFamily553(const SecrecyCode &code);
std::unique_ptr<FamilyProtocol> makeFamily541();

// Wire helpers both families share.
namespace wireform {
// Checks the length and takes the report ID; false (with the error set) when the report is
// neither a send nor a query.
bool readHeader(const QByteArray &report, FamilyProtocol::Decoded &decoded);
// The error of a report whose ID carries no command of the family.
QString foreignReportIdError(Byte reportId);
// The block bytes that travelled; the others stay 0.
Block blockOf(const QByteArray &report);
QByteArray reportOf(Byte reportId, const Block &block);
} // namespace wireform

} // namespace simfw
