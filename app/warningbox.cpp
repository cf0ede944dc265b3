/*
 * Keeps at most one message box: show() builds it on first use and afterwards only swaps its title
 * and text. The box deletes itself on close, which clears the QPointer, so the next warning builds
 * a fresh one.
 */
#include "warningbox.h"

#include <QMessageBox>

WarningBox::~WarningBox()
{
    delete box_;
}

void WarningBox::show(const QString &title, const QString &text)
{
    if (!box_) {
        box_ = new QMessageBox(QMessageBox::Warning, title, QString(), QMessageBox::Ok);
        box_->setAttribute(Qt::WA_DeleteOnClose);
        box_->setWindowModality(Qt::ApplicationModal);
    }
    box_->setWindowTitle(title);
    box_->setText(shownText(text));
    box_->show();
    box_->raise();
    box_->activateWindow();
}

QString WarningBox::shownText(const QString &text)
{
    if (text.size() <= maxTextLength)
        return text;
    // Not inside a surrogate pair.
    int cut = maxTextLength - 1;
    // For a 2500-character text, cut is 1999, or 1998 when character 1998 opens a surrogate pair;
    // with the ellipsis at most 2000 remain.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
