// The commands of the mouse, one slot per command code.
#include "hid_thread.h"

#include "blockcipher.h"

#include <QDebug>
#include <algorithm>

using wire::CommandReport;

namespace {

// The colour type whose payload is the short form.
constexpr uchar shortColourType = 2;
// The parameter byte of the 541 family's block commands that tells them apart.
constexpr uchar macroBlock541 = 0x02;
constexpr uchar parameterBlock541 = 0x01;
// Key matrix: the bytes of one entry, given with the command.
constexpr uchar keyMatrixEntryLength = 0x08;

// Type 2 gets the short colour payload length; every other type gets the full colourLength.
int colourLengthFor(uchar type)
{
    return type == shortColourType ? wire::shortColourLength : wire::colourLength;
}

} // namespace

// A braced parameter list shorter than parameterCount leaves the remaining parameters zero. The
// checksum is written last, after the parameters are in place, because hidCS sums the bytes that
// precede it; only the shared command report ID gets one.
CommandReport Hid_Thread::buildRequest(uchar reportId, uchar code, const Parameters &parameters)
{
    CommandReport request;
    request.bytes[CommandReport::reportIdIndex] = reportId;
    request.bytes[CommandReport::codeIndex] = code;
    std::copy(parameters.begin(), parameters.end(),
              request.bytes.begin() + CommandReport::firstParameter);
    // The 541 family's block commands carry no checksum; its byte is never transferred.
    if (reportId == wire::commandReportId)
        request.bytes[CommandReport::checksumIndex] = hidCS(request.block());
    return request;
}

bool Hid_Thread::prepareTransfer(Transport::Transfer &transfer, const CommandReport &request,
                                 const char *failureMessage)
{
    transfer.failureMessage = failureMessage;
    transfer.index = currentIndex_;
    transfer.generation = generation_;
    // An index beyond the device list leaves the path empty, so it fails the same way as an entry
    // whose command interface was cleared by onCommandPathFailed.
    if (currentIndex_ < static_cast<uint>(devices_.size())) {
        transfer.path = devices_[currentIndex_].commandPath.toStdString();
        transfer.reportLength = devices_[currentIndex_].reportLength;
    }
    if (transfer.path.empty()) {
        qDebug("%s", failureMessage);
        return false;
    }
    // The request is assigned into the transfer and scrambled there with the transfer's secrecy
    // code, so the caller's request stays plain.
    transfer.request = request;
    transfer.scrambled = state_.scrambled();
    transfer.secrecyCode = secrecyCode_;
    if (transfer.scrambled)
        blockcipher::scramble(transfer.request.block(), transfer.secrecyCode.data());
    return true;
}

void Hid_Thread::runSend(const SendRequest &command)
{
    Transport::Transfer transfer;
    if (!prepareTransfer(transfer, buildRequest(command.reportId, command.code, command.parameters),
                         command.failureMessage)) {
        // The command is not queued. commandsDropped_ makes chkDeviceIsEnCode resend the whole
        // profile on the next connection.
        commandsDropped_ = true;
        return;
    }
    // With a null payload and length 0, the range is empty and nothing is copied.
    transfer.payload.assign(command.payload, command.payload + command.payloadLength);
    transfer.settle = command.settle;
    transfer.pauseAfter = command.pauseAfter;
    transport_.post(std::move(transfer));
}

bool Hid_Thread::runQuery(const char *failureMessage, uchar code, const Parameters &parameters,
                          Transport::Answer &answer)
{
    Transport::Transfer transfer;
    if (!prepareTransfer(transfer, buildRequest(wire::commandReportId, code, parameters),
                         failureMessage))
        return false;
    // The preset payload goes out with the query. answer is replaced only when something was
    // received; otherwise it keeps its presets, with only opened updated. The result is true
    // whenever the transfer could be prepared, even if nothing came back.
    transfer.payload = answer.payload;
    Transport::Answer received = transport_.query(transfer);
    answer.opened = received.opened;
    // noteOpenFailure keeps the path only for a permission failure, and chkDeviceIsEnCode reports
    // that path to the owner.
    if (!received.opened)
        noteOpenFailure(QString::fromStdString(transfer.path), received.openFailure);
    if (received.received)
        answer = std::move(received);
    return true;
}

bool Hid_Thread::getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    Transport::Answer answer;
    // The four bytes go out as the challenge parameters. Without a command interface, or when it
    // did not open, the bytes are left untouched and the result is false. If it opened but nothing
    // was received, the bytes take the parameters of a default report, and the result is still
    // false, so handshake rejects.
    if (!runQuery("cmd Failed 00", wire::code::getSecrecyCode, {byte1, byte2, byte3, byte4},
                  answer) ||
        !answer.opened)
        return false;
    byte1 = answer.report.parameter(0);
    byte2 = answer.report.parameter(1);
    byte3 = answer.report.parameter(2);
    byte4 = answer.report.parameter(3);
    return answer.received;
}

void Hid_Thread::hid_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    getSecrecyCode(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid_01H_SetReportRate(uchar rate)
{
    runSend({"cmd Failed 01",
             wire::commandReportId,
             wire::code::setReportRate,
             {rate},
             nullptr,
             0,
             true,
             false});
}

void Hid_Thread::hid_02H_SetCurrentProfile(uchar profile)
{
    // Unlike the other settings, the profile switch and the keyboard option pass settle false and
    // pauseAfter true; what each flag waits for is decided by Transport.
    runSend({"cmd Failed 02",
             wire::commandReportId,
             wire::code::setCurrentProfile,
             {profile},
             nullptr,
             0,
             false,
             true});
}

void Hid_Thread::hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    runSend({"cmd Failed 03",
             wire::commandReportId,
             wire::code::setKeyboardOption,
             {byte1, byte2, byte3, byte4},
             nullptr,
             0,
             false,
             true});
}

void Hid_Thread::hid_04H_SetGunData(uchar par0, uchar par1, uchar par2, uchar par3, uchar par4)
{
    runSend({"cmd Failed 04",
             wire::commandReportId,
             wire::code::setGunData,
             {par0, par1, par2, par3, par4},
             nullptr,
             0,
             true,
             false});
}

void Hid_Thread::hid_0EH_SetXYSensitive(uchar par0, uchar par1)
{
    runSend({"cmd Failed 0E",
             wire::commandReportId,
             wire::code::setXYSensitivity,
             {par0, par1},
             nullptr,
             0,
             true,
             false});
}

void Hid_Thread::hid_81H_GetReportRate(uchar &rate)
{
    // Where no answer comes, the caller's value stays.
    Transport::Answer answer;
    // Example: with rate 5 going in and no answer received, runQuery returns true with the preset
    // untouched, so parameter(0) gives back 5.
    answer.report.bytes[CommandReport::firstParameter] = rate;
    if (runQuery("cmd Failed", wire::code::getReportRate, {}, answer))
        rate = answer.report.parameter(0);
}

void Hid_Thread::hid_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    Transport::Answer answer;
    const std::array<uchar, 4> preset{byte1, byte2, byte3, byte4};
    std::copy(preset.begin(), preset.end(),
              answer.report.bytes.begin() + CommandReport::firstParameter);
    if (!runQuery("cmd Failed", wire::code::getKeyboardOption, {}, answer))
        return;
    byte1 = answer.report.parameter(0);
    byte2 = answer.report.parameter(1);
    byte3 = answer.report.parameter(2);
    byte4 = answer.report.parameter(3);
}

void Hid_Thread::hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    runSend({"cmd Failed 0D",
             wire::commandReportId,
             wire::code::setLedEffect,
             {effect, option1, option2},
             nullptr,
             0,
             true,
             false});
}

void Hid_Thread::hid_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    // Example: type 2 sends the short length both as the second parameter and as the payload
    // length. Any other type sends colourLength, so src24 must hold that many bytes.
    const int length = colourLengthFor(type);
    runSend({"cmd Failed 10",
             wire::commandReportId,
             wire::code::setStageColours,
             {type, static_cast<uchar>(length)},
             src24,
             length,
             true,
             false});
}

void Hid_Thread::hid_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    runSend({"cmd Failed 11",
             wire::commandReportId,
             wire::code::setDpiStages,
             {dpiStage, wire::dpiCodesLength},
             src8,
             wire::dpiCodesLength,
             true,
             false});
}

void Hid_Thread::hid_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    // The second and third parameters are the matrix length and the bytes per entry (8). src64
    // must hold keyMatrixLength bytes.
    runSend({"cmd Failed 12",
             wire::commandReportId,
             wire::code::setKeyMatrix,
             {indexAddOne, wire::keyMatrixLength, keyMatrixEntryLength},
             src64,
             wire::keyMatrixLength,
             true,
             false});
}

void Hid_Thread::hid_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    runSend({"cmd Failed 13",
             wire::commandReportId,
             wire::code::setMacro,
             {macroId, wire::macroLength},
             src128,
             wire::macroLength,
             true,
             false});
}

void Hid_Thread::hid_8BH_GetCurrentDPIStage(uchar &dpiStage)
{
    Transport::Answer answer;
    if (runQuery("cmd Failed", wire::code::getDpiStage, {}, answer))
        dpiStage = answer.report.parameter(0);
}

void Hid_Thread::hid_8DH_GetRGBLedEffect(uchar &effect, uchar &option1, uchar &option2)
{
    Transport::Answer answer;
    if (!runQuery("cmd Failed", wire::code::getLedEffect, {}, answer))
        return;
    effect = answer.report.parameter(0);
    option1 = answer.report.parameter(1);
    option2 = answer.report.parameter(2);
}

void Hid_Thread::hid_90H_GetLED8StageColor(uchar type, uchar *src24)
{
    // The caller's colours are the preset: they stay where no answer comes.
    Transport::Answer answer;
    // The payload is copied back into src24 after every prepared query. When nothing was received,
    // that payload is the preset itself, so the caller's colours are unchanged.
    answer.payload.assign(src24, src24 + colourLengthFor(type));
    if (runQuery("cmd Failed", wire::code::getStageColours, {type}, answer))
        std::copy(answer.payload.begin(), answer.payload.end(), src24);
}

void Hid_Thread::hid_04H_Set541MacroKey(uchar macroId, uchar *src64)
{
    // This goes on the bulk report ID, so buildRequest writes no checksum. The sixth parameter
    // marks a macro block, and the second carries macroId.
    runSend({"cmd Failed 13",
             wire::bulkReportId,
             wire::code::setMacro541,
             {0x00, macroId, 0, 0, 0, macroBlock541},
             src64,
             wire::block541Length,
             true,
             false});
}

void Hid_Thread::hid_02H_SetParameter0(uchar *src64)
{
    // The first parameter repeats the block's last byte. parameterBlock541 in the sixth parameter
    // marks a parameter block.
    runSend({"cmd Failed",
             wire::bulkReportId,
             wire::code::setParameterBlock541,
             {src64[wire::block541Length - 1], 0, 0, 0, 0, parameterBlock541},
             src64,
             wire::block541Length,
             true,
             false});
}
