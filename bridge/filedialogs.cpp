/*
 * Implements DesktopFileDialogs by handing each request to Qt's static QFileDialog functions,
 * which return an empty string when the dialog is cancelled.
 */
#include "filedialogs.h"

#include <QFileDialog>

QString DesktopFileDialogs::openFile(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DesktopFileDialogs::saveFile(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}
