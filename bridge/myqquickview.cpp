/*
 * Implements the slots that the QML scene calls on the view. Nearly every slot builds a
 * short-lived helper per call. ProfileOperations is given the view's profile list, current index
 * and configuration by reference. ProfileFile, SensorSettings, KeyMatrix and PointerSettings are
 * built over the current profile's QSettings, so each call sees the index as it is now. hid_
 * arrives later through setDeviceLink and is dereferenced by the sensor, key matrix, macro upload,
 * updater and gun data slots, so it must be set before the scene uses any of them.
 */
#include "myqquickview.h"

#include "appconfig.h"
#include "hid_thread.h"
#include "languagefile.h"
#include "macrolibrary.h"
#include "macroupload.h"
#include "namefile.h"
#include "updatelaunch.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QSettings>
#include <malloc.h>

namespace {

// A QVariant that is no number reads as 0.
unsigned typeCode(const QVariant &type)
{
    return type.toUInt();
}

} // namespace

// The desktop dialogs are the default; setFileDialogs swaps them, and the import and export slots
// dereference dialogs_, so it must not be set to null.
myQQuickView::myQQuickView(QWidget *parent)
    : QQuickWidget(parent), dialogs_(std::make_unique<DesktopFileDialogs>()),
      pointerDesktop_(pointer::makeSystemBackend())
{
    // The configuration and each profile QSettings take the view as parent, so Qt frees them with
    // it. AppConfig::chooseLanguage gets the system locale here, before the scene can call
    // getLang.
    configuration_ =
        new QSettings(QString::fromLatin1(AppConfig::defaultPath), QSettings::IniFormat, this);
    AppConfig(*configuration_).chooseLanguage(QLocale::system());
    // Entry i holds the file at profile::filePath(i), for i from 0 to 9, each opened once here.
    for (int i = 0; i < profileCount; ++i)
        profiles_.append(new QSettings(profile::filePath(i), QSettings::IniFormat, this));
}

void myQQuickView::callScene(const char *function, Qt::ConnectionType type,
                             const QVariantList &arguments)
{
    // rootObject is null until the scene's source has loaded; a call made before then is logged
    // and dropped, not kept for later.
    QQuickItem *root = rootObject();
    if (!root) {
        qDebug("scene not loaded: %s not called", function);
        return;
    }
    // Default-constructed QGenericArgument slots count as absent. Up to four arguments pass, each
    // typed QVariant, and a fifth is dropped. Q_ARG holds a pointer into arguments, and
    // invokeMethod copies the values for a queued call, so the list only needs to live until it
    // returns.
    QGenericArgument args[4];
    for (int i = 0; i < arguments.size() && i < 4; ++i)
        args[i] = Q_ARG(QVariant, arguments[i]);
    QMetaObject::invokeMethod(root, function, type, args[0], args[1], args[2], args[3]);
}

void myQQuickView::initUI(bool is541type)
{
    // Queued, so the scene runs initUI from the event loop after the caller has returned, not
    // inside it.
    callScene("initUI", Qt::QueuedConnection, {QVariant(is541type)});
}

void myQQuickView::runUI()
{
    callScene("run", Qt::QueuedConnection);
}

void myQQuickView::ui_02H_SetCurrentProfile(int profile)
{
    // An index equal to the current one, or one outside 0 to 9, changes nothing; isProfileIndex
    // logs the latter.
    profileOperations().setCurrentProfile(profile);
}

QVariant myQQuickView::getLang()
{
    return AppConfig(*configuration_).language();
}

ProfileOperations myQQuickView::profileOperations()
{
    // Built anew on each call and given the view's members by reference, not by value.
    return ProfileOperations(profiles_, currentProfile_, *configuration_);
}

QVariant myQQuickView::getProfile()
{
    return profileOperations().profileNo();
}

void myQQuickView::setProfile(QVariant profileNo)
{
    profileOperations().setProfileNo(profileNo);
}

bool myQQuickView::loadProfile(int profile)
{
    return profileOperations().importProfile(profile, *dialogs_, this);
}

bool myQQuickView::loadProfileMacroData(int profile)
{
    return profileOperations().importMacros(profile);
}

void myQQuickView::saveProfile(int profile, QStringList nameList)
{
    profileOperations().exportProfile(profile, nameList, *dialogs_, this);
}

void myQQuickView::resetProfile(int profile)
{
    profileOperations().resetProfile(profile);
}

void myQQuickView::copyProfile(int destprofile, int srcprofile)
{
    profileOperations().copyProfile(destprofile, srcprofile);
}

QStringList myQQuickView::getGlobalStrings(QVariant type, QString langCode)
{
    const unsigned code = typeCode(type);
    // Unlike the free languageStrings, which fills linkstate's table, this slot gives the notice
    // texts to the device link's state, and only once a link is set.
    const QStringList texts = LanguageFile(langCode).texts(code);
    // The tray's stage notices speak the language that the scene loads.
    if (code == LanguageFile::notificationType && hid_)
        hid_->state().takeNoticeTexts(texts);
    return texts;
}

QVariant myQQuickView::updataNameList(QVariant type, QStringList nameList)
{
    return NameFile().updataNameList(typeCode(type), nameList);
}

QVariantList myQQuickView::getNameList(QVariant type)
{
    return NameFile().getNameList(typeCode(type));
}

ProfileFile myQQuickView::currentProfileFile() const
{
    // Reads the entry at the current index on each call instead of keeping a pointer from earlier.
    return ProfileFile(*profiles_[currentProfile_]);
}

SensorSettings myQQuickView::sensor() const
{
    return SensorSettings(currentProfileFile(), *hid_);
}

PointerSettings myQQuickView::pointer() const
{
    // Pointer settings pair the current profile with the desktop backend made once in the
    // constructor, not with the device link.
    return PointerSettings(currentProfileFile(), *pointerDesktop_);
}

void myQQuickView::setAcceleration(bool acceleration)
{
    pointer().setAcceleration(acceleration);
}

void myQQuickView::setCursorSpeed(uint cursorSpeed)
{
    pointer().setCursorSpeed(cursorSpeed);
}

void myQQuickView::setVerticalScrollLines(uint lines)
{
    pointer().setVerticalScrollLines(lines);
}

void myQQuickView::setDoubleClickSpeed(uint speed)
{
    pointer().setDoubleClickSpeed(speed);
}

bool myQQuickView::getAcceleration()
{
    return pointer().acceleration();
}

uint myQQuickView::getCursorSpeed()
{
    return pointer().cursorSpeed();
}

uint myQQuickView::getVerticalScrollLines()
{
    return pointer().verticalScrollLines();
}

uint myQQuickView::getDoubleClickSpeed()
{
    return pointer().doubleClickSpeed();
}

KeyMatrix myQQuickView::keyMatrix() const
{
    return KeyMatrix(currentProfileFile(), *hid_);
}

QVariant myQQuickView::createMacroIni(QVariant name, QVariant macroIndex)
{
    return MacroLibrary().create(name.toString(), macroIndex);
}

QVariant myQQuickView::modifyMacroName(QVariant oldname, QVariant newname)
{
    const MacroLibrary library;
    if (!library.rename(oldname.toString(), newname.toString(), profiles_))
        return false;
    // commitProfiles syncs the first referencingProfiles entries of profiles_ and is true only if
    // every one of them was written.
    if (profileOperations().commitProfiles(MacroLibrary::referencingProfiles, "modifyMacroName"))
        return true;
    // The profiles on disk still name the old macro: it keeps its name, so that the scene shows
    // what is stored.
    library.rename(newname.toString(), oldname.toString(), profiles_);
    return false;
}

QStringList myQQuickView::isMacroUse(QVariant macroName)
{
    return MacroLibrary().usage(macroName.toString(), profiles_);
}

QVariant myQQuickView::deleteMacroIni(QVariant name)
{
    return MacroLibrary().remove(name.toString());
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros, QVariantList macroData,
                                    QVariant repeat)
{
    Q_UNUSED(macroData); // the encoded form is rebuilt from the steps at every upload
    return MacroLibrary().save(name.toString(), macros, repeat);
}

QVariant myQQuickView::sendMacroData(QVariantList macroData, QVariant macroIndex)
{
    return macroupload::send(*hid_, macroData, macroIndex);
}

QStringList myQQuickView::loadMacroIni(QVariant name)
{
    return MacroLibrary().load(name.toString());
}

QVariant myQQuickView::loadMacroType(QVariant name)
{
    return MacroLibrary().type(name.toString());
}

QVariant myQQuickView::loadMacroIndex(QVariant name)
{
    return MacroLibrary().index(name.toString());
}

void myQQuickView::setMacroIndex(QVariant name, QVariant macroIndex)
{
    storeMacroIndex(name, macroIndex);
}

QVariant myQQuickView::storeMacroIndex(QVariant name, QVariant macroIndex)
{
    // Returns the library's answer; setMacroIndex calls this and discards it.
    return MacroLibrary().setIndex(name.toString(), macroIndex);
}

QVariantList myQQuickView::loadMacroLibrary(QStringList names)
{
    QVariantList rows;
    for (const MacroLibrary::Entry &entry : MacroLibrary().entries(names))
        rows.append(QVariantMap{{QStringLiteral("macroName"), entry.name},
                                {QStringLiteral("no"), entry.index},
                                {QStringLiteral("macroType"), entry.type}});
    return rows;
}

QVariantMap myQQuickView::loadMacroSteps(QVariant name)
{
    const MacroLibrary::Contents contents = MacroLibrary().read(name.toString());
    return {{QStringLiteral("steps"), contents.steps},
            {QStringLiteral("repeat"), contents.repeat},
            {QStringLiteral("damaged"), contents.damaged}};
}

void myQQuickView::changeMacroFileIndex(QVariant macroIndex)
{
    MacroLibrary().renumber(macroIndex.toInt(), profiles_, currentProfile_);
    // The macro is gone already; a profile that cannot be written says so and is written again
    // with the next change.
    profileOperations().commitProfiles(MacroLibrary::renumberedProfiles, "changeMacroFileIndex");
}

void myQQuickView::setMacroKey(int index, QVariant macroName)
{
    ProfileFile profile = currentProfileFile();
    bindMacro(profile, index, macroName);
}

QVariant myQQuickView::getMacroKey(int index)
{
    return boundMacro(currentProfileFile(), index);
}

QVariantList myQQuickView::getKeydefine(QVariant matrixId)
{
    return keyMatrix().keyDefine(matrixId);
}

void myQQuickView::saveGundata(QVariantList src6)
{
    // gunPresets_ lives as long as the view, so its state carries from one call to the next,
    // unlike the helpers built per call.
    gunPresets_.save(src6);
}

void myQQuickView::modifyGundata(QVariant modifyType, QVariantList src6)
{
    gunPresets_.modify(modifyType.toInt(), src6);
}

QVariantList myQQuickView::getGunData(QVariant name)
{
    return gunPresets_.preset(name.toString());
}

QVariant myQQuickView::getXYSensitive(QVariant index)
{
    return sensor().xySensitive(index);
}

QVariant myQQuickView::getselectGun(QVariant index)
{
    return selectedGun(currentProfileFile(), index);
}

void myQQuickView::setXYSensitive(QVariant index, QVariant xyData)
{
    sensor().setXySensitive(index, xyData);
}

void myQQuickView::setSelectGun(QVariant index, QVariant xyData)
{
    ProfileFile profile = currentProfileFile();
    selectGun(profile, index, xyData);
}

void myQQuickView::ui_01H_SetReportRate(uchar rate)
{
    sensor().setReportRate(rate);
}

void myQQuickView::ui_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    sensor().sendKeyboardOption(byte1, byte2, byte3, byte4);
}

void myQQuickView::ui_04H_SetGunData(uchar par0, uchar par1, uchar par2, uchar par3, uchar par4)
{
    // Sent to the link directly, without a SensorSettings helper and without touching the profile.
    hid_->hid_04H_SetGunData(par0, par1, par2, par3, par4);
}

void myQQuickView::ui_0EH_SetXYSensitive(QVariant par0, QVariant par1)
{
    sensor().sendXySensitive(par0, par1);
}

QVariant myQQuickView::ui_81H_GetReportRate()
{
    return sensor().reportRate();
}

QVariantList myQQuickView::ui_83H_GetKeyboardoption()
{
    return sensor().keyboardOption();
}

void myQQuickView::ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2,
                                          QVariantList configs)
{
    sensor().setLedEffect(effect, option1, option2, configs);
}

void myQQuickView::ui_10H_SetLED8StageColor(uchar type, QVariantList src24)
{
    sensor().setStageColours(type, src24);
}

void myQQuickView::ui_11H_SetDPISet(uchar dpiStage, QVariantList src8, QVariantList valueForIndex)
{
    sensor().setDpiSet(dpiStage, src8, valueForIndex);
}

void myQQuickView::ui_11H_SetDPISelect(QVariantList valueForIndex)
{
    sensor().setDpiSelect(valueForIndex);
}

void myQQuickView::ui_12H_SetKeyMatrix(QVariantList src64)
{
    keyMatrix().setKeyMatrix(src64);
}

void myQQuickView::ui_12H_SetGunKeyMatrix(QVariantList src64)
{
    keyMatrix().sendGunKeyMatrix(src64);
}

void myQQuickView::ui_02H_SetParameter0(QVariantList src64)
{
    sensor().sendParameterBlock(src64);
}

QVariant myQQuickView::ui_8BH_GetCurrentDPIStage()
{
    return sensor().currentDpiStage();
}

QVariantList myQQuickView::ui_8DH_GetRGBLedEffect()
{
    return sensor().ledEffect();
}

QVariantList myQQuickView::ui_90H_GetLED8StageColor(uchar type)
{
    return sensor().stageColours(type);
}

void myQQuickView::openUpdateExe()
{
    updatelaunch::openUpdater(*hid_);
}

QVariantList myQQuickView::ui_91H_GetDPISet()
{
    return sensor().dpiSet();
}

QVariantList myQQuickView::ui_91H_GetDPISelect()
{
    return sensor().dpiSelect();
}

// Commands wait in the link's queue instead of taking the transport, so nothing is left to
// free; the slot stays for the scene and for callers that free it after a failure.
void myQQuickView::clearHidBusy()
{
}

void myQQuickView::focusInEvent(QFocusEvent *event)
{
    // Schedules a repaint when focus comes back; the event is accepted here.
    update();
    event->accept();
}

void myQQuickView::hideEvent(QHideEvent *event)
{
    // A valid shownSize_ means an earlier hide already shrank the view. A second hide without a
    // show only reaches the base class, so the saved size, say 800x600, is not overwritten by the
    // 1x1 the view has now.
    if (shownSize_.isValid())
        return QQuickWidget::hideEvent(event);
    // The content item, not the scene's root, is hidden: the scene shows and hides its root
    // itself. Its skin images then let go of their pixels.
    quickWindow()->contentItem()->setVisible(false);
    QQuickWidget::hideEvent(event);
    // Saved before the resize, so that showEvent restores the real size and not 1x1.
    shownSize_ = size();
    resize(1, 1);
    // A hidden widget gets its resize event only when it is shown again; sent now, the view
    // drops its frame and draws one of a pixel, which lets go of the images' nodes.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // QResizeEvent takes the new size first: 1x1 here, with the saved size as the old one.
        QResizeEvent resized(size(), shownSize_);
        QCoreApplication::sendEvent(this, &resized);
    }
    // What was freed lies in the middle of the heap; without a trim it stays resident.
    malloc_trim(0);
}

void myQQuickView::showEvent(QShowEvent *event)
{
    // This runs only after a hide that shrank the view; on the first show shownSize_ is invalid
    // and nothing is restored. The size is cleared so the next hide saves again, and it comes back
    // before the base class shows the widget.
    if (shownSize_.isValid()) {
        resize(shownSize_);
        shownSize_ = QSize();
        // Undoes the hiding of the content item; the scene's root item was never touched here.
        quickWindow()->contentItem()->setVisible(true);
    }
    QQuickWidget::showEvent(event);
}
