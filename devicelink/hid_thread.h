// The device link: discovery, the report transport, the handshake, the commands of the mouse
// and the loop that watches its event interface.
//
// A QThread that is never started: it serves as the QObject that the scene reaches as `hid`
// and as the holder of the link's state. Commands are built on the GUI thread and handed to
// the transport, which sends them on a thread of its own in the order they were started; the
// input loop reads the event interface on a pool thread.
#pragma once

#include "catalogue.h"
#include "linkstate.h"
#include "transport.h"

#include <QFuture>
#include <QList>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

class LinkOwner;

class Hid_Thread : public QThread {
    Q_OBJECT

public:
    // How long one read of the event interface waits: how late the input loop sees that it
    // was stopped, and how often it wakes while the mouse is idle.
    static constexpr int eventReadTimeoutMs = 1000;

    explicit Hid_Thread(QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setOwner(LinkOwner *owner) { owner_ = owner; }

    // Reads the catalogue, matches it against the bus and sets the scrambling switch.
    void matchDevices();
    const QList<DeviceEntry> &devices() const { return devices_; }
    // The last discovery found a catalogued mouse with both interfaces.
    bool mouseFound() const { return mouseFound_; }
    unsigned currentIndex() const { return currentIndex_; }

    // Blocks until every command started so far has reached the mouse or failed.
    void waitForCommands() { transport_.waitForIdle(); }
    // The commands started from now on pause as this timing says, and the input loop's reads
    // wait as long as it makes eventReadTimeoutMs: a link with a short timing also stops sooner.
    // The prescribed timing by default.
    void setTiming(timing::Timing timing)
    {
        transport_.setTiming(timing);
        // A read of 0 ms would not wait at all.
        eventReadMs_ = std::max(1, timing.milliseconds(eventReadTimeoutMs));
    }
    bool commandsPending() const { return !transport_.idle(); }

    LinkState &state() { return state_; }
    const LinkState &state() const { return state_; }

    // Opens the event interface of entry index and starts the loop that reads it, after the
    // keyboard options tell a 553-family mouse that the program is there; false, with nothing
    // sent, when the interface cannot be opened.
    bool startInputLoop(uint index);
    bool inputLoopRunning() const { return running_; }
    void stopInputLoop() { running_ = false; }
    // Waits for the input loop to end after stopInputLoop().
    void waitForInputLoop();
    // Ends the input loop and sends what is pending: nothing of the link runs after it.
    void stopThreads();
    unsigned char currentDpiStage() const { return currentDpiStage_; }

    // The last connection attempt failed because this user may not open this interface of a
    // mouse that is there; empty when it failed for another reason or did not fail.
    const QString &accessDeniedPath() const { return accessDeniedPath_; }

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
    using Parameters = std::array<unsigned char, wire::CommandReport::parameterCount>;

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

    // The request of a command: report ID, code, parameters and, in the shared set, checksum.
    wire::CommandReport buildRequest(uchar reportId, uchar code, const Parameters &parameters);
    // The transfer of the request on the current entry; false, after the failure line, when the
    // entry has no command interface.
    bool prepareTransfer(Transport::Transfer &transfer, const wire::CommandReport &request,
                         const char *failureMessage);
    void runSend(const SendRequest &command);
    // Runs the query after every command started before it; false when the entry has no
    // command interface.
    // answer comes in as the preset of the report and the payload, kept where none came.
    bool runQuery(const char *failureMessage, uchar code, const Parameters &parameters,
                  Transport::Answer &answer);
    // Queued onto the GUI thread when a command interface failed to open.
    void onCommandPathFailed(uint index, const QString &path);
    // The challenge command; false when no answer came back (no command interface, it did
    // not open, or the transfer failed).
    bool getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void loadSecrecyCode();
    // Keeps the path of an interface that this user may not open.
    void noteOpenFailure(const QString &path, hid::OpenFailure failure);
    bool handshake();
    // Makes exit() stop every link's threads before the objects they use are destroyed.
    static void stopThreadsAtExit();
    // Opens the event interface in blocking mode; nullptr, after a debug line, when it fails.
    std::unique_ptr<hid::Device> openEventInterface(uint index, const std::string &path);
    void inputLoop(uint index, QString eventPath);
    // Queued onto the GUI thread by the input loop.
    void onStageEvent(int textIndex, quint32 dpi);
    void onRemoved(uint index, const QString &eventPath);

    LinkOwner *owner_ = nullptr;
    LinkState state_;
    QList<DeviceEntry> devices_;
    unsigned currentIndex_ = 1;
    bool mouseFound_ = false;
    QString accessDeniedPath_;
    unsigned generation_ = 0;
    std::array<unsigned char, 8> secrecyCode_{};

    // A setting was dropped because the mouse was away.
    bool commandsDropped_ = false;
    std::atomic<bool> running_{false};
    std::atomic<int> eventReadMs_{eventReadTimeoutMs};
    std::atomic<unsigned char> currentDpiStage_{2};
    QFuture<void> inputLoopFuture_;
    // The event interface opened by startInputLoop, taken over by the loop it starts.
    std::unique_ptr<hid::Device> openedEventInterface_;
    // Last, so that it is the first to go: it sends what is pending while the rest still exists.
    Transport transport_;
};
