// The device link: discovery, the report transport, the handshake, the commands of the mouse
// and the loop that watches its event interface.
//
// A QThread that is never started: it serves as the QObject that the scene reaches as `hid`
// and as the holder of the link's state. Commands are started on the GUI thread and go out on
// the command queue's thread, one after another in the order they were started; the input
// loop reads the event interface on a pool thread.
#pragma once

#include "catalogue.h"
#include "commandqueue.h"

#include <QFuture>
#include <QList>
#include <QThread>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class LinkOwner;
namespace hid {
class Device;
}

class Hid_Thread : public QThread {
    Q_OBJECT

public:
    // Request and answer feature reports: report ID, the 8-byte block (code, six parameters,
    // checksum).
    static constexpr int reportSize = 9;
    static constexpr int reportIdByte = 0;
    static constexpr int codeByte = 1;
    static constexpr int firstParameterByte = 2;
    static constexpr int checksumByte = 8;
    static constexpr int payloadCapacity = 128;
    // Report ID of bulk output reports and of the 541 family's two block commands.
    static constexpr unsigned char bulkReportId = 4;

    // The pause after commands 02H and 03H.
    static constexpr int busyPollMs = 8;
    static constexpr int chunkPauseMs = 8;
    static constexpr int settleDelayMs = 128;
    static constexpr int eventReadTimeoutMs = 500;
    // How long a bulk read waits for one chunk before the query fails.
    static constexpr int payloadReadTimeoutMs = 1000;

    explicit Hid_Thread(QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setOwner(LinkOwner *owner) { owner_ = owner; }

    // Reads the catalogue, matches it against the bus and sets the scrambling switch.
    void matchDevices();
    const QList<DeviceEntry> &devices() const { return devices_; }
    unsigned currentIndex() const { return currentIndex_; }

    // Blocks until every command started so far has reached the mouse or failed.
    void waitForCommands() { queue_.waitForIdle(); }
    bool commandsPending() const { return !queue_.idle(); }

    void startInputLoop(uint index);
    bool inputLoopRunning() const { return running_; }
    void stopInputLoop() { running_ = false; }
    // Waits for the input loop to end after stopInputLoop().
    void waitForInputLoop();
    unsigned char currentDpiStage() const { return currentDpiStage_; }

public slots:
    // The scene and the view call these by name: their spelling ("swich") stays as it is.
    void swichCurDevice(uint did);
    uchar hidCS(uchar *cmd);
    void chkDeviceIsEnCode();
    void USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode);
    void USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode);
    void hid_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void hid_01H_SetReportRate(uchar rate);
    void hid_02H_SetCurrentProfile(uchar profile);
    void hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void hid_04H_SetGunData(uchar par0, uchar par1, uchar par2, uchar par3, uchar par4);
    void hid_0EH_SetXYSensitive(uchar par0, uchar par1);
    void hid_81H_GetReportRate(uchar &rate);
    void hid_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    void hid_10H_SetLED8StageColor(uchar type, uchar *src24);
    void hid_11H_SetDPISet(uchar dpiStage, uchar *src8);
    void hid_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    void hid_13H_SetMacroKey(uchar macroId, uchar *src128);
    void hid_8BH_GetCurrentDPIStage(uchar &dpiStage);
    void hid_8DH_GetRGBLedEffect(uchar &effect, uchar &option1, uchar &option2);
    void hid_90H_GetLED8StageColor(uchar type, uchar *src24);
    void hid_04H_Set541MacroKey(uchar macroId, uchar *src64);
    void hid_02H_SetParameter0(uchar *src64);

private:
    using Report = std::array<unsigned char, reportSize>;
    using Parameters = std::array<unsigned char, 6>;

    // One write-only command: its request, payload and pauses.
    struct SendRequest {
        const char *failureMessage;
        uchar reportId;
        uchar code;
        Parameters parameters;
        const uchar *payload;
        int payloadLength;
        bool settle;
        bool pauseAfter;
    };

    // One command as it goes to the mouse, taken whole when the command is started, so that
    // the queue's thread needs nothing else of the link.
    struct Transfer {
        const char *failureMessage = "";
        uint index = 0;
        std::string path;
        // Interfaces found by one discovery share a generation; a path that failed to open
        // stays failed within it.
        unsigned generation = 0;
        int reportLength = 0;
        // The request as sent, scrambled where the family scrambles.
        Report request{};
        bool scrambled = false;
        std::array<unsigned char, 8> secrecyCode{};
        // Sent after the request; for a query, the preset of what is read back.
        std::vector<unsigned char> payload;
        bool settle = false;
        bool pauseAfter = false;
    };
    // What a query read: the answer unscrambled, and the payload.
    struct Answer {
        bool received = false;
        Report report{};
        std::vector<unsigned char> payload;
    };

    std::unique_ptr<hid::Device> openCommandInterface(const Transfer &transfer);
    // On the queue's thread. False, after the command's failure line, when the mouse did not
    // take it whole.
    bool sendCommand(const Transfer &transfer);
    bool queryCommand(const Transfer &transfer, Answer &answer);
    bool transferFailed(const Transfer &transfer);
    void settleDelay();
    // The transfer of a command on the current entry, its request built from request_;
    // false, after the failure line, when the entry has no command interface.
    bool prepareTransfer(Transfer &transfer, const char *failureMessage);
    void buildRequest(uchar reportId, uchar code, const Parameters &parameters);
    void runSend(const SendRequest &command);
    // Runs the query after every command started before it; false when it could not go out.
    // The answer is in answer_ (answerPreset when none came) and payload_.
    bool runQuery(const char *failureMessage, uchar code, const Parameters &parameters,
                  const Report &answerPreset, const uchar *payloadPreset, int payloadLength);
    // Queued onto the GUI thread when a command interface failed to open.
    void onCommandPathFailed(uint index, const QString &path);
    // The challenge command; false when nothing could be sent.
    bool getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void loadSecrecyCode();
    bool handshake();
    void inputLoop(uint index, QString eventPath);
    // Queued onto the GUI thread by the input loop.
    void onStageEvent(int textIndex, quint32 dpi);
    void onRemoved(uint index, const QString &eventPath);
    bool scrambling() const;

    LinkOwner *owner_ = nullptr;
    QList<DeviceEntry> devices_;
    unsigned currentIndex_ = 1;
    unsigned generation_ = 0;
    Report request_{};
    Report answer_{};
    std::array<unsigned char, payloadCapacity> payload_{};
    std::array<unsigned char, 8> secrecyCode_{};

    std::atomic<bool> running_{false};
    std::atomic<unsigned char> currentDpiStage_{2};
    QFuture<void> inputLoopFuture_;
    // Touched on the queue's thread only: the path that failed to open, and its generation.
    std::string failedPath_;
    unsigned failedGeneration_ = 0;
    // Last, so that it is the first to go: it runs what is pending while the rest still exists.
    CommandQueue queue_;
};
