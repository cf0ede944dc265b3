// The file dialogs of the profile import and export, behind one small seam so that a test can
// answer them without a modal dialog.
#pragma once

#include <QString>

class QWidget;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or an empty string when the user cancels.
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &folder,
                             const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &folder,
                             const QString &filter) = 0;
};

// The desktop's own dialogs.
class DesktopFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &folder,
                     const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &folder,
                     const QString &filter) override;
};
