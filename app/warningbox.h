// The warning box that other programs open through a copy-data message. One box at most: a
// warning that comes while it is open replaces its text, so that no message, however many
// arrive, opens a box inside another box's event loop. Long texts are cut to what a box can show
// at once.
#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;

class WarningBox {
public:
    // Characters shown at most; a longer text ends with an ellipsis.
    static constexpr int maxTextLength = 2000;

    WarningBox() = default;
    ~WarningBox();
    WarningBox(const WarningBox &) = delete;
    WarningBox &operator=(const WarningBox &) = delete;

    // Shows the box, modal, without waiting for it to be closed.
    void show(const QString &title, const QString &text);

    static QString shownText(const QString &text);

private:
    QPointer<QMessageBox> box_;
};
