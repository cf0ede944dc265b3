// The view that hosts the QML scene and publishes the program's settings API to it as
// `ui_View`. Its slots are thin: each delegates to the class that owns the logic.
#pragma once

#include "filedialogs.h"
#include "gunpresets.h"
#include "keymatrix.h"
#include "pointersettings.h"
#include "profilefile.h"
#include "profileoperations.h"
#include "sensorsettings.h"

#include <QList>
#include <QQuickWidget>
#include <memory>

class Hid_Thread;
class QSettings;

class myQQuickView : public QQuickWidget {
    Q_OBJECT

public:
    static constexpr int profileCount = 10;

    explicit myQQuickView(QWidget *parent = nullptr);

    void setDeviceLink(Hid_Thread *hid) { hid_ = hid; }
    // The dialogs of the profile import and export; the desktop's unless replaced.
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    Hid_Thread *deviceLink() const { return hid_; }
    QSettings *configuration() const { return configuration_; }
    QSettings *profile(int index) const { return profiles_.value(index); }
    int currentProfile() const { return currentProfile_; }

    // Calls a function of the scene's root item; queued calls are delivered by the event loop.
    void callScene(const char *function, Qt::ConnectionType type,
                   const QVariantList &arguments = {});

public slots:
    // The scene calls these by name: spellings such as updataNameList stay as they are.
    void initUI(bool is541type);
    void runUI();
    QVariant getLang();
    QVariant getProfile();
    void setProfile(QVariant profileNo);
    void clearHidBusy();
    bool loadProfile(int profile);
    bool loadProfileMacroData(int profile);
    void saveProfile(int profile, QStringList nameList);
    void resetProfile(int profile);
    void copyProfile(int destprofile, int srcprofile);
    QStringList getGlobalStrings(QVariant type, QString langCode);
    QVariant createMacroIni(QVariant name, QVariant macroIndex);
    QVariant updataNameList(QVariant type, QStringList nameList);
    QVariant modifyMacroName(QVariant oldname, QVariant newname);
    QStringList isMacroUse(QVariant macroName);
    QVariant deleteMacroIni(QVariant name);
    QVariantList getNameList(QVariant type);
    QVariant saveMacroIni(QVariant name, QStringList macros, QVariantList macroData,
                          QVariant repeat);
    QVariant sendMacroData(QVariantList macroData, QVariant macroIndex);
    QStringList loadMacroIni(QVariant name);
    QVariant loadMacroType(QVariant name);
    QVariant loadMacroIndex(QVariant name);
    void setMacroIndex(QVariant name, QVariant macroIndex);
    // The editor's calls that report what the disk holds: setMacroIndex with its result, the
    // library of the names as rows {macroName, no, macroType} (each file read once, ordered,
    // cut at its limit), and a macro's readable steps as {steps, repeat, damaged}.
    QVariant storeMacroIndex(QVariant name, QVariant macroIndex);
    QVariantList loadMacroLibrary(QStringList names);
    QVariantMap loadMacroSteps(QVariant name);
    QVariantList getKeydefine(QVariant matrixId);
    void changeMacroFileIndex(QVariant macroIndex);
    void saveGundata(QVariantList src6);
    void modifyGundata(QVariant modifyType, QVariantList src6);
    QVariantList getGunData(QVariant name);
    QVariant getXYSensitive(QVariant index);
    QVariant getselectGun(QVariant index);
    void setXYSensitive(QVariant index, QVariant xyData);
    void setSelectGun(QVariant index, QVariant xyData);
    void setMacroKey(int index, QVariant macroName);
    QVariant getMacroKey(int index);
    void ui_01H_SetReportRate(uchar rate);
    void ui_02H_SetCurrentProfile(int profile);
    void ui_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void ui_04H_SetGunData(uchar par0, uchar par1, uchar par2, uchar par3, uchar par4);
    void ui_0EH_SetXYSensitive(QVariant par0, QVariant par1);
    QVariant ui_81H_GetReportRate();
    QVariantList ui_83H_GetKeyboardoption();
    void setAcceleration(bool acceleration);
    void setCursorSpeed(uint cursorSpeed);
    void setVerticalScrollLines(uint lines);
    void setDoubleClickSpeed(uint speed);
    void ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2, QVariantList configs);
    void ui_10H_SetLED8StageColor(uchar type, QVariantList src24);
    void ui_11H_SetDPISet(uchar dpiStage, QVariantList src8, QVariantList valueForIndex);
    void ui_11H_SetDPISelect(QVariantList valueForIndex);
    void ui_12H_SetKeyMatrix(QVariantList src64);
    void ui_12H_SetGunKeyMatrix(QVariantList src64);
    void ui_02H_SetParameter0(QVariantList src64);
    bool getAcceleration();
    uint getCursorSpeed();
    uint getVerticalScrollLines();
    uint getDoubleClickSpeed();
    QVariant ui_8BH_GetCurrentDPIStage();
    QVariantList ui_8DH_GetRGBLedEffect();
    QVariantList ui_90H_GetLED8StageColor(uchar type);
    void openUpdateExe();
    QVariantList ui_91H_GetDPISet();
    QVariantList ui_91H_GetDPISelect();

protected:
    void focusInEvent(QFocusEvent *event) override;
    // Hidden, the view holds no frame and the scene no image pixels; shown, both come back.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ProfileOperations profileOperations();
    ProfileFile currentProfileFile() const;
    SensorSettings sensor() const;
    KeyMatrix keyMatrix() const;
    PointerSettings pointer() const;

    Hid_Thread *hid_ = nullptr;
    QSettings *configuration_ = nullptr;
    QList<QSettings *> profiles_;
    int currentProfile_ = 0;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<pointer::Backend> pointerDesktop_;
    GunPresets gunPresets_;
    // The view's size while its window is hidden; invalid while it is shown.
    QSize shownSize_;
};
