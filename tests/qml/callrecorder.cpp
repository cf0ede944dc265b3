#include "callrecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

QString argumentText(const QVariant &argument)
{
    const QByteArray json =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(argument)}).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only an array or an object, so the value goes into a one-element array
    // and the brackets are cut off afterwards: 3 gives [3] and then 3, and the string lang_025044
    // gives ["lang_025044"] and then "lang_025044" with its quotes.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

QStringList CallRecorder::names() const
{
    QStringList names;
    for (const QVariant &entry : log_)
        names.append(entry.toMap().value(QStringLiteral("name")).toString());
    return names;
}

void CallRecorder::setAnswers(const QVariantMap &answers)
{
    answers_ = answers;
    emit answersChanged();
}

void CallRecorder::clear()
{
    calls_.clear();
    log_.clear();
    emit callsChanged();
}

QStringList CallRecorder::callsOf(const QString &name) const
{
    QStringList found;
    const QString prefix = name + QLatin1Char('(');
    for (const QString &call : calls_)
        if (call.startsWith(prefix))
            found.append(call);
    return found;
}

QVariant CallRecorder::record(const char *name, const QVariantList &args)
{
    QStringList texts;
    for (const QVariant &argument : args)
        texts.append(argumentText(argument));
    const QString slot = QString::fromLatin1(name);
    const QString call =
        slot + QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');

    calls_.append(call);
    log_.append(QVariantMap{{QStringLiteral("name"), slot}, {QStringLiteral("args"), args}});
    emit callsChanged();

    // An answer keyed by the exact call text wins over one keyed by the slot name alone. If
    // neither key exists, an invalid QVariant comes back, which answerAs converts to the return
    // type's empty value.
    auto answer = answers_.constFind(call);
    if (answer == answers_.constEnd())
        answer = answers_.constFind(slot);
    return answer == answers_.constEnd() ? QVariant() : answer.value();
}
