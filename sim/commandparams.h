#pragma once

#include <QHash>
#include <QString>

// A practice-server command as the sim receives it: "word?name=value&name=value", or for the
// answers "setfragebogendata?" followed by JSON text. The app percent-encodes the characters
// that would break this structure inside values, so splitting comes first and every name and
// value is decoded afterwards.
class KorviCommand {
public:
    static KorviCommand parse(const QString& text);

    const QString& word() const { return word_; }
    // Everything after the first "?", undecoded (the JSON text of the answers).
    const QString& rawArguments() const { return rawArguments_; }
    bool has(const QString& name) const { return params_.contains(name); }
    // The decoded value of the first parameter of that name, empty when absent.
    QString value(const QString& name) const { return params_.value(name); }

    static QString decodeComponent(const QString& text);

private:
    QString word_;
    QString rawArguments_;
    QHash<QString, QString> params_;
};
