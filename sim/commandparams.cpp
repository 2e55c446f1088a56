/*
 * Cuts a command text into its word and its decoded parameters. JSON text after the "?" goes
 * through the same splitting, so for answers only rawArguments is meaningful.
 */
#include "sim/commandparams.h"

#include <QByteArray>
#include <QStringList>

KorviCommand KorviCommand::parse(const QString& text) {
    KorviCommand command;
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    command.word_ = question < 0 ? text : text.left(question);
    if (question < 0) {
        return command;
    }
    command.rawArguments_ = text.mid(question + 1);
    for (const QString& pair : command.rawArguments_.split(QLatin1Char('&'))) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = decodeComponent(equals < 0 ? pair : pair.left(equals));
        // For "x&y=1%262", x is present with an empty value and y is "1&2".
        const QString value = equals < 0 ? QString() : decodeComponent(pair.mid(equals + 1));
        // The first of several equal names wins; they are compared after decoding, so "%61"
        // repeats "a".
        if (!command.params_.contains(name)) {
            command.params_.insert(name, value);
        }
    }
    return command;
}

QString KorviCommand::decodeComponent(const QString& text) {
    if (!text.contains(QLatin1Char('%'))) {
        return text;
    }
    // "+" stays a plus: the app encodes a typed plus as %2B and never sends spaces as "+".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}
