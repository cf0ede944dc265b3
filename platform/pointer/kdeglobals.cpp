// The one KDE setting written here, edited line by line: a whole-file INI writer such as
// QSettings would rewrite KConfig's own syntax (nested groups, [$i] flags) in the rest of the
// file.
#include "pointerbackend.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pointer {

bool writeKdeWheelScrollLines(const QString &path, unsigned lines)
{
    static const QByteArray group = "[KDE]";
    static const QByteArray key = "WheelScrollLines";
    const QByteArray entry = key + '=' + QByteArray::number(lines);

    QByteArray text;
    QFile in(path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        text = in.readAll();
    }
    QByteArrayList rows = text.split('\n');
    if (rows.last().isEmpty())
        rows.removeLast(); // the final newline

    qsizetype groupStart = -1; // the row after the header
    qsizetype groupEnd = -1;   // one past the group's last non-empty row
    qsizetype keyRow = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QByteArray row = rows[i].trimmed();
        if (row.startsWith('[')) {
            if (groupStart >= 0)
                break;
            if (row == group)
                groupStart = groupEnd = i + 1;
            continue;
        }
        if (groupStart < 0)
            continue;
        if (!row.isEmpty())
            groupEnd = i + 1;
        if (row.left(row.indexOf('=')).trimmed() == key)
            keyRow = i;
    }
    if (keyRow >= 0) {
        rows[keyRow] = entry;
    } else if (groupStart >= 0) {
        rows.insert(groupEnd, entry);
    } else {
        if (!rows.isEmpty() && !rows.last().trimmed().isEmpty())
            rows.append(QByteArray());
        rows.append(group);
        rows.append(entry);
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(rows.join('\n') + '\n');
    return out.commit();
}

} // namespace pointer
