// Recording stand-ins for the scene's bridge objects ui_View and ui_Ctl. Their slots are
// generated from the tables below, which list the slots of myQQuickView and Ui_Controler in
// their declaration order; the harness checks the tables against the real classes.
#pragma once

#include "callrecorder.h"

// X(return type, name, (parameters), (arguments))
#define KX_VIEW_SLOTS(X)                                                                           \
    X(void, initUI, (bool is541type), (is541type))                                                 \
    X(void, runUI, (), ())                                                                         \
    X(QVariant, getLang, (), ())                                                                   \
    X(QVariant, getProfile, (), ())                                                                \
    X(void, setProfile, (QVariant profileNo), (profileNo))                                         \
    X(void, clearHidBusy, (), ())                                                                  \
    X(bool, loadProfile, (int profile), (profile))                                                 \
    X(bool, loadProfileMacroData, (int profile), (profile))                                        \
    X(void, saveProfile, (int profile, QStringList nameList), (profile, nameList))                 \
    X(void, resetProfile, (int profile), (profile))                                                \
    X(void, copyProfile, (int destprofile, int srcprofile), (destprofile, srcprofile))             \
    X(QStringList, getGlobalStrings, (QVariant type, QString langCode), (type, langCode))          \
    X(QVariant, createMacroIni, (QVariant name, QVariant macroIndex), (name, macroIndex))          \
    X(QVariant, updataNameList, (QVariant type, QStringList nameList), (type, nameList))           \
    X(QVariant, modifyMacroName, (QVariant oldname, QVariant newname), (oldname, newname))         \
    X(QStringList, isMacroUse, (QVariant macroName), (macroName))                                  \
    X(QVariant, deleteMacroIni, (QVariant name), (name))                                           \
    X(QVariantList, getNameList, (QVariant type), (type))                                          \
    X(QVariant, saveMacroIni,                                                                      \
      (QVariant name, QStringList macros, QVariantList macroData, QVariant repeat),                \
      (name, macros, macroData, repeat))                                                           \
    X(QVariant, sendMacroData, (QVariantList macroData, QVariant macroIndex),                      \
      (macroData, macroIndex))                                                                     \
    X(QStringList, loadMacroIni, (QVariant name), (name))                                          \
    X(QVariant, loadMacroType, (QVariant name), (name))                                            \
    X(QVariant, loadMacroIndex, (QVariant name), (name))                                           \
    X(void, setMacroIndex, (QVariant name, QVariant macroIndex), (name, macroIndex))               \
    X(QVariant, storeMacroIndex, (QVariant name, QVariant macroIndex), (name, macroIndex))         \
    X(QVariantList, loadMacroLibrary, (QStringList names), (names))                                \
    X(QVariantMap, loadMacroSteps, (QVariant name), (name))                                        \
    X(QVariantList, getKeydefine, (QVariant matrixId), (matrixId))                                 \
    X(void, changeMacroFileIndex, (QVariant macroIndex), (macroIndex))                             \
    X(void, saveGundata, (QVariantList src6), (src6))                                              \
    X(void, modifyGundata, (QVariant modifyType, QVariantList src6), (modifyType, src6))           \
    X(QVariantList, getGunData, (QVariant name), (name))                                           \
    X(QVariant, getXYSensitive, (QVariant index), (index))                                         \
    X(QVariant, getselectGun, (QVariant index), (index))                                           \
    X(void, setXYSensitive, (QVariant index, QVariant xyData), (index, xyData))                    \
    X(void, setSelectGun, (QVariant index, QVariant xyData), (index, xyData))                      \
    X(void, setMacroKey, (int index, QVariant macroName), (index, macroName))                      \
    X(QVariant, getMacroKey, (int index), (index))                                                 \
    X(void, ui_01H_SetReportRate, (uchar rate), (rate))                                            \
    X(void, ui_02H_SetCurrentProfile, (int profile), (profile))                                    \
    X(void, ui_03H_SetKeyboardoption, (uchar byte1, uchar byte2, uchar byte3, uchar byte4),        \
      (byte1, byte2, byte3, byte4))                                                                \
    X(void, ui_04H_SetGunData, (uchar par0, uchar par1, uchar par2, uchar par3, uchar par4),       \
      (par0, par1, par2, par3, par4))                                                              \
    X(void, ui_0EH_SetXYSensitive, (QVariant par0, QVariant par1), (par0, par1))                   \
    X(QVariant, ui_81H_GetReportRate, (), ())                                                      \
    X(QVariantList, ui_83H_GetKeyboardoption, (), ())                                              \
    X(void, setAcceleration, (bool acceleration), (acceleration))                                  \
    X(void, setCursorSpeed, (uint cursorSpeed), (cursorSpeed))                                     \
    X(void, setVerticalScrollLines, (uint lines), (lines))                                         \
    X(void, setDoubleClickSpeed, (uint speed), (speed))                                            \
    X(void, ui_0DH_SetRGBLedEffect,                                                                \
      (uchar effect, uchar option1, uchar option2, QVariantList configs),                          \
      (effect, option1, option2, configs))                                                         \
    X(void, ui_10H_SetLED8StageColor, (uchar type, QVariantList src24), (type, src24))             \
    X(void, ui_11H_SetDPISet, (uchar dpiStage, QVariantList src8, QVariantList valueForIndex),     \
      (dpiStage, src8, valueForIndex))                                                             \
    X(void, ui_11H_SetDPISelect, (QVariantList valueForIndex), (valueForIndex))                    \
    X(void, ui_12H_SetKeyMatrix, (QVariantList src64), (src64))                                    \
    X(void, ui_12H_SetGunKeyMatrix, (QVariantList src64), (src64))                                 \
    X(void, ui_02H_SetParameter0, (QVariantList src64), (src64))                                   \
    X(bool, getAcceleration, (), ())                                                               \
    X(uint, getCursorSpeed, (), ())                                                                \
    X(uint, getVerticalScrollLines, (), ())                                                        \
    X(uint, getDoubleClickSpeed, (), ())                                                           \
    X(QVariant, ui_8BH_GetCurrentDPIStage, (), ())                                                 \
    X(QVariantList, ui_8DH_GetRGBLedEffect, (), ())                                                \
    X(QVariantList, ui_90H_GetLED8StageColor, (uchar type), (type))                                \
    X(void, openUpdateExe, (), ())                                                                 \
    X(QVariantList, ui_91H_GetDPISet, (), ())                                                      \
    X(QVariantList, ui_91H_GetDPISelect, (), ())

// The controller's slots, expanded the same way as the view table. The default argument is copied
// into the generated declaration, so setBusy() can be called without an argument, and the call is
// then recorded as "setBusy(0)".
#define KX_CONTROLLER_SLOTS(X)                                                                     \
    X(void, onMinimize, (), ())                                                                    \
    X(void, onClose, (), ())                                                                       \
    X(void, onXChanged, (int x), (x))                                                              \
    X(void, onYChanged, (int y), (y))                                                              \
    X(void, setBusy, (int busyTime = 0), (busyTime))

// ui_View: the view's slots, and setEnabled(bool) that the view inherits from QWidget.
class RecordingView : public CallRecorder {
    Q_OBJECT

public:
    using CallRecorder::CallRecorder;

public slots:
    // Each row becomes one slot. For example, X(bool, loadProfile, (int profile), (profile))
    // expands to a body that returns answerAs<bool>(record("loadProfile", QVariantList{profile})).
    // With no answer set, the invalid QVariant converts to false. The table comes first and
    // setEnabled comes last, because the harness compares slots by index, and the view's list is
    // taken with setEnabled skipped.
    KX_VIEW_SLOTS(KX_RECORDING_SLOT)
    KX_RECORDING_SLOT(void, setEnabled, (bool enabled), (enabled))
};

// ui_Ctl: the window controller's slots.
class RecordingControl : public CallRecorder {
    Q_OBJECT

public:
    using CallRecorder::CallRecorder;

public slots:
    // The controller's slots are generated from KX_CONTROLLER_SLOTS in table order. Since
    // bridgeDifferences compares this class with Ui_Controler index by index, adding, removing or
    // reordering a row without the same change there is reported as a difference.
    KX_CONTROLLER_SLOTS(KX_RECORDING_SLOT)
};
