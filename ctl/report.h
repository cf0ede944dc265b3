// What torva-kx720-ctl prints: plain lines for people, and the versioned JSON of docs/ctl.md
// for scripts.
#pragma once

#include "mice.h"
#include "snapshot.h"

#include <QJsonObject>
#include <QString>

namespace ctl {

inline constexpr int jsonFormat = 1;

// A JSON document: the format's version first, then these members.
QJsonObject document(const QJsonObject &members);

QJsonObject miceJson(const QList<Mouse> &mice);
QJsonObject profileJson(const CurrentProfile &profile);
QJsonObject stagesJson(const Snapshot &snapshot);
QJsonObject rateJson(const Snapshot &snapshot);
QJsonObject lightJson(const Snapshot &snapshot);
// Every button, or only the one numbered button (1 to 16).
QJsonObject buttonsJson(const Snapshot &snapshot, int button = 0);
QJsonObject macrosJson(const QStringList &names);
QJsonObject macroJson(const Macro &macro);
// Everything show prints: the mice, the profile and all its settings.
QJsonObject showJson(const QList<Mouse> &mice, const Snapshot &snapshot);

QString miceText(const QList<Mouse> &mice);
QString profileText(const CurrentProfile &profile);
QString stagesText(const Snapshot &snapshot);
QString rateText(const Snapshot &snapshot);
QString lightText(const Snapshot &snapshot);
QString buttonsText(const Snapshot &snapshot, int button = 0);
QString macrosText(const QStringList &names);
QString macroText(const Macro &macro);
QString showText(const QList<Mouse> &mice, const Snapshot &snapshot);

} // namespace ctl
