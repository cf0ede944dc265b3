#include "myqquickview.h"

#include "appconfig.h"
#include "hid_thread.h"
#include "languagefile.h"
#include "namefile.h"

#include <QFocusEvent>
#include <QQuickItem>
#include <QSettings>

namespace {

// A QVariant that is no number reads as 0.
unsigned typeCode(const QVariant &type)
{
    return type.toUInt();
}

QString profilePath(int index)
{
    return QStringLiteral("./modules/setting/p%1.bin").arg(index + 1);
}

} // namespace

myQQuickView::myQQuickView(QWidget *parent) : QQuickWidget(parent)
{
    configuration_ =
        new QSettings(QString::fromLatin1(AppConfig::defaultPath), QSettings::IniFormat, this);
    for (int i = 0; i < profileCount; ++i)
        profiles_.append(new QSettings(profilePath(i), QSettings::IniFormat, this));
}

void myQQuickView::callScene(const char *function, Qt::ConnectionType type,
                             const QVariantList &arguments)
{
    QQuickItem *root = rootObject();
    if (!root) {
        qDebug("scene not loaded: %s not called", function);
        return;
    }
    QGenericArgument args[4];
    for (int i = 0; i < arguments.size() && i < 4; ++i)
        args[i] = Q_ARG(QVariant, arguments[i]);
    QMetaObject::invokeMethod(root, function, type, args[0], args[1], args[2], args[3]);
}

void myQQuickView::initUI(bool is541type)
{
    callScene("initUI", Qt::QueuedConnection, {QVariant(is541type)});
}

void myQQuickView::runUI()
{
    callScene("run", Qt::QueuedConnection);
}

QVariant myQQuickView::getLang()
{
    return AppConfig(*configuration_).language();
}

QStringList myQQuickView::getGlobalStrings(QVariant type, QString langCode)
{
    return languageStrings(typeCode(type), langCode);
}

QVariant myQQuickView::updataNameList(QVariant type, QStringList nameList)
{
    NameFile().updataNameList(typeCode(type), nameList);
    return true;
}

QVariantList myQQuickView::getNameList(QVariant type)
{
    return NameFile().getNameList(typeCode(type));
}

void myQQuickView::clearHidBusy()
{
    if (hid_)
        hid_->clearHidBusy();
}

void myQQuickView::focusInEvent(QFocusEvent *event)
{
    update();
    event->accept();
}
