// The commands of the mouse, one slot per command code.
#include "hid_thread.h"

#include <QDebug>
#include <algorithm>

namespace {

constexpr int dpiCodesLength = 8;
constexpr int keyMatrixLength = 64;
constexpr int macroLength = 128;
constexpr int block541Length = 64;
constexpr int shortColourLength = 4;
constexpr int colourLength = 24;
// The colour type whose payload is the short form.
constexpr uchar shortColourType = 2;
constexpr uchar noReportId = 0;

int colourLengthFor(uchar type)
{
    return type == shortColourType ? shortColourLength : colourLength;
}

} // namespace

void Hid_Thread::buildRequest(uchar reportId, uchar code, const Parameters &parameters)
{
    request_[reportIdByte] = reportId;
    request_[codeByte] = code;
    std::copy(parameters.begin(), parameters.end(), &request_[firstParameterByte]);
    // The 541 family's block commands carry no checksum; its byte is never transferred.
    if (reportId == noReportId)
        request_[checksumByte] = hidCS(&request_[codeByte]);
}

void Hid_Thread::runSend(const SendRequest &command)
{
    buildRequest(command.reportId, command.code, command.parameters);
    Transfer transfer;
    if (!prepareTransfer(transfer, command.failureMessage))
        return;
    transfer.payload.assign(command.payload, command.payload + command.payloadLength);
    transfer.settle = command.settle;
    transfer.pauseAfter = command.pauseAfter;
    queue_.post([this, transfer] {
        sendCommand(transfer);
        if (transfer.pauseAfter)
            QThread::msleep(busyPollMs);
    });
}

bool Hid_Thread::runQuery(const char *failureMessage, uchar code, const Parameters &parameters,
                          const Report &answerPreset, const uchar *payloadPreset, int payloadLength)
{
    buildRequest(noReportId, code, parameters);
    answer_ = answerPreset;
    if (payloadLength > 0)
        std::copy_n(payloadPreset, payloadLength, payload_.begin());
    Transfer transfer;
    if (!prepareTransfer(transfer, failureMessage))
        return false;
    transfer.payload.assign(payload_.begin(), payload_.begin() + payloadLength);
    // The answer tells what the mouse holds once every command started before has gone out;
    // queries are rare and quick, so the GUI thread waits for them.
    Answer answer;
    queue_.post([this, &transfer, &answer] { queryCommand(transfer, answer); });
    queue_.waitForIdle();
    if (answer.received) {
        answer_ = answer.report;
        std::copy(answer.payload.begin(), answer.payload.end(), payload_.begin());
    }
    return true;
}

bool Hid_Thread::getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!runQuery("cmd Failed 00", 0x00, {byte1, byte2, byte3, byte4}, Report{}, nullptr, 0))
        return false;
    byte1 = answer_[2];
    byte2 = answer_[3];
    byte3 = answer_[4];
    byte4 = answer_[5];
    return true;
}

void Hid_Thread::hid_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    getSecrecyCode(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid_01H_SetReportRate(uchar rate)
{
    runSend({"cmd Failed 01", noReportId, 0x01, {rate}, nullptr, 0, true, false});
}

void Hid_Thread::hid_02H_SetCurrentProfile(uchar profile)
{
    runSend({"cmd Failed 02", noReportId, 0x02, {profile}, nullptr, 0, false, true});
}

void Hid_Thread::hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    runSend(
        {"cmd Failed 03", noReportId, 0x03, {byte1, byte2, byte3, byte4}, nullptr, 0, false, true});
}

void Hid_Thread::hid_04H_SetGunData(uchar par0, uchar par1, uchar par2, uchar par3, uchar par4)
{
    runSend({"cmd Failed 04",
             noReportId,
             0x04,
             {par0, par1, par2, par3, par4},
             nullptr,
             0,
             true,
             false});
}

void Hid_Thread::hid_0EH_SetXYSensitive(uchar par0, uchar par1)
{
    runSend({"cmd Failed 0E", noReportId, 0x0E, {par0, par1}, nullptr, 0, true, false});
}

void Hid_Thread::hid_81H_GetReportRate(uchar &rate)
{
    if (runQuery("cmd Failed", 0x81, {}, Report{0, 0x81, rate}, nullptr, 0))
        rate = answer_[2];
}

void Hid_Thread::hid_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!runQuery("cmd Failed", 0x83, {}, Report{0, 0x83, byte1, byte2, byte3, byte4}, nullptr, 0))
        return;
    byte1 = answer_[2];
    byte2 = answer_[3];
    byte3 = answer_[4];
    byte4 = answer_[5];
}

void Hid_Thread::hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    runSend(
        {"cmd Failed 0D", noReportId, 0x0D, {effect, option1, option2}, nullptr, 0, true, false});
}

void Hid_Thread::hid_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    const int length = colourLengthFor(type);
    runSend({"cmd Failed 10",
             noReportId,
             0x10,
             {type, static_cast<uchar>(length)},
             src24,
             length,
             true,
             false});
}

void Hid_Thread::hid_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    runSend({"cmd Failed 11",
             noReportId,
             0x11,
             {dpiStage, dpiCodesLength},
             src8,
             dpiCodesLength,
             true,
             false});
}

void Hid_Thread::hid_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    runSend({"cmd Failed 12",
             noReportId,
             0x12,
             {indexAddOne, keyMatrixLength, 0x08},
             src64,
             keyMatrixLength,
             true,
             false});
}

void Hid_Thread::hid_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    runSend({"cmd Failed 13",
             noReportId,
             0x13,
             {macroId, macroLength},
             src128,
             macroLength,
             true,
             false});
}

void Hid_Thread::hid_8BH_GetCurrentDPIStage(uchar &dpiStage)
{
    if (runQuery("cmd Failed", 0x8B, {}, Report{}, nullptr, 0))
        dpiStage = answer_[2];
}

void Hid_Thread::hid_8DH_GetRGBLedEffect(uchar &effect, uchar &option1, uchar &option2)
{
    if (!runQuery("cmd Failed", 0x8D, {}, Report{}, nullptr, 0))
        return;
    effect = answer_[2];
    option1 = answer_[3];
    option2 = answer_[4];
}

void Hid_Thread::hid_90H_GetLED8StageColor(uchar type, uchar *src24)
{
    const int length = colourLengthFor(type);
    if (runQuery("cmd Failed", 0x90, {type}, Report{}, src24, length))
        std::copy_n(payload_.begin(), length, src24);
}

void Hid_Thread::hid_04H_Set541MacroKey(uchar macroId, uchar *src64)
{
    runSend({"cmd Failed 13",
             bulkReportId,
             0x04,
             {0x00, macroId, 0, 0, 0, 0x02},
             src64,
             block541Length,
             true,
             false});
}

void Hid_Thread::hid_02H_SetParameter0(uchar *src64)
{
    runSend({"cmd Failed",
             bulkReportId,
             0x02,
             {src64[block541Length - 1], 0, 0, 0, 0, 0x01},
             src64,
             block541Length,
             true,
             false});
}
