// Checks the scene's uses of the objects the view publishes to it (ui_View, ui_Ctl, protocol,
// hid) against their meta-objects, the way the engine will look them up: every call names a
// public slot or invokable method that takes that many arguments, every other use a property
// or method. Prints each mismatch as file:line: ... and exits with 1, so that a misspelt name
// fails the build instead of leaving a TypeError in the running window.
//
// Usage: scenecalls FILE...
#include "hid_thread.h"
#include "myqquickview.h"
#include "sceneprotocol.h"
#include "ui_controler.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <cstdio>

namespace {

struct Published {
    const char *name;
    const QMetaObject *type;
};

const Published published[] = {
    {"ui_View", &myQQuickView::staticMetaObject},
    {"ui_Ctl", &Ui_Controler::staticMetaObject},
    {"protocol", &SceneProtocol::staticMetaObject},
    {"hid", &Hid_Thread::staticMetaObject},
};

// The argument counts the scene may call name with; empty when no callable method has it.
QSet<int> argumentCounts(const QMetaObject &type, const QString &name)
{
    QSet<int> counts;
    for (int i = 0; i < type.methodCount(); ++i) {
        const QMetaMethod method = type.method(i);
        if (method.access() != QMetaMethod::Public ||
            method.methodType() == QMetaMethod::Constructor ||
            QString::fromLatin1(method.name()) != name)
            continue;
        counts.insert(method.parameterCount());
    }
    return counts;
}

bool hasProperty(const QMetaObject &type, const QString &name)
{
    return type.indexOfProperty(name.toLatin1().constData()) >= 0;
}

// The number of arguments of the call whose opening parenthesis is at open, or -1 when the
// text ends first. Commas count only outside nested brackets and string literals.
int countArguments(const QString &text, qsizetype open)
{
    int depth = 0;
    int commas = 0;
    bool any = false;
    QChar quote;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            quote = c;
            any = true;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
            any = true;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0)
                return any ? commas + 1 : 0;
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            ++commas;
        } else if (!c.isSpace()) {
            any = true;
        }
    }
    return -1;
}

int lineOf(const QString &text, qsizetype at)
{
    return static_cast<int>(QStringView(text).left(at).count(QLatin1Char('\n'))) + 1;
}

QStringList check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: cannot read: %2").arg(path, file.errorString())};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression use(
        QStringLiteral(R"((?<![\w.])(ui_View|ui_Ctl|protocol|hid)\.([A-Za-z_]\w*)\s*(\()?)"));
    QStringList problems;
    for (auto match = use.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString object = m.captured(1), member = m.captured(2);
        const QMetaObject *type = nullptr;
        for (const Published &entry : published)
            if (object == QLatin1String(entry.name))
                type = entry.type;
        const QString where =
            QStringLiteral("%1:%2").arg(path).arg(lineOf(text, m.capturedStart()));
        const QSet<int> counts = argumentCounts(*type, member);
        if (m.capturedLength(3) == 0) {
            if (counts.isEmpty() && !hasProperty(*type, member))
                problems << QStringLiteral("%1: %2 has no property or method %3")
                                .arg(where, object, member);
            continue;
        }
        if (counts.isEmpty()) {
            problems << QStringLiteral("%1: %2 has no method %3").arg(where, object, member);
            continue;
        }
        const int given = countArguments(text, m.capturedStart(3));
        if (!counts.contains(given)) {
            QStringList taken;
            for (const int count : counts)
                taken << QString::number(count);
            taken.sort();
            problems << QStringLiteral("%1: %2.%3 is called with %4 arguments; it takes %5")
                            .arg(where, object, member)
                            .arg(given)
                            .arg(taken.join(QStringLiteral(" or ")));
        }
    }
    return problems;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: scenecalls FILE...\n");
        return 2;
    }
    QStringList problems;
    for (const QString &path : files)
        problems << check(path);
    QTextStream err(stderr);
    for (const QString &problem : problems)
        err << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}
