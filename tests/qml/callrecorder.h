// A stand-in for a bridge object of the scene: it keeps every call with its arguments and
// answers with what a test set for it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <type_traits>

class CallRecorder : public QObject {
    Q_OBJECT
    // Every call as text, oldest first: the slot's name and its arguments as JSON, for
    // example "ui_02H_SetCurrentProfile(3)" or "getGlobalStrings(0, \"lang_025044\")".
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
    // The names of the calls alone, in the same order.
    Q_PROPERTY(QStringList names READ names NOTIFY callsChanged)
    // Every call as { "name": ..., "args": [...] } with the arguments as the slot received them.
    Q_PROPERTY(QVariantList log READ log NOTIFY callsChanged)
    // What calls return: a call's full text (as in `calls`) or its slot name → answer; the full
    // text wins. A slot without an answer returns an empty value of its return type.
    Q_PROPERTY(QVariantMap answers READ answers WRITE setAnswers NOTIFY answersChanged)

public:
    using QObject::QObject;

    QStringList calls() const { return calls_; }
    QStringList names() const;
    QVariantList log() const { return log_; }
    QVariantMap answers() const { return answers_; }
    void setAnswers(const QVariantMap &answers);

    // Forgets the calls; the answers stay.
    Q_INVOKABLE void clear();
    // The calls whose slot is name, as text.
    Q_INVOKABLE QStringList callsOf(const QString &name) const;

signals:
    void callsChanged();
    void answersChanged();

protected:
    // Keeps the call and returns its answer.
    QVariant record(const char *name, const QVariantList &args);

    template <typename T> static T answerAs(const QVariant &answer)
    {
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (std::is_same_v<T, QVariant>)
            return answer;
        else
            return qvariant_cast<T>(answer);
    }

private:
    QStringList calls_;
    QVariantList log_;
    QVariantMap answers_;
};

// Declares a slot of a stand-in from one row of a slot table:
// X(return type, name, (parameters), (arguments)).
#define KX_UNPAREN(...) __VA_ARGS__
#define KX_RECORDING_SLOT(ret, name, params, args)                                                 \
    ret name params                                                                                \
    {                                                                                              \
        return answerAs<ret>(record(#name, QVariantList{KX_UNPAREN args}));                        \
    }
