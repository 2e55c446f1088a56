/*
 * Keeps settings in a map beside a write count per key, and holds the Korvi password only as a
 * SHA-256 hash that candidates are hashed to match.
 */
#include "link/memoryenvironment.h"

#include <QCryptographicHash>

MemoryEnvironment::MemoryEnvironment(TextLookup mainText, TextLookup messageText)
    : mainText(std::move(mainText)), messageText(std::move(messageText)) {}

QString MemoryEnvironment::setting(const QString& key) const {
    return values.value(key);
}

void MemoryEnvironment::setSetting(const QString& key, const QString& value) {
    values.insert(key, value);
    // A new key starts at 0, so its first write gives 1; writing an unchanged value counts too.
    ++writes[key];
}

bool MemoryEnvironment::hasSetting(const QString& key) const {
    return values.contains(key);
}

int MemoryEnvironment::intSetting(const QString& key) const {
    // Gives 0 for a missing key and for text that is no number; hasSetting tells a missing key
    // apart.
    return values.value(key).toInt();
}

void MemoryEnvironment::GetPraxColor() {}

void MemoryEnvironment::SetKorviLoginPW(const QString& pw) {
    korviPwSet = true;
    korviPwHash = hashOf(pw);
}

bool MemoryEnvironment::korviLoginPWMatches(const QString& pw) const {
    return korviPwSet && korviPwHash == hashOf(pw);
}

QByteArray MemoryEnvironment::hashOf(const QString& pw) {
    return QCryptographicHash::hash(pw.toUtf8(), QCryptographicHash::Sha256);
}

QString MemoryEnvironment::GetLStr(const QString& key) const {
    // Calling an empty std::function would throw, so a missing table yields an empty text.
    return mainText ? mainText(key) : QString();
}

QString MemoryEnvironment::GetLMStr(const QString& key) const {
    return messageText ? messageText(key) : QString();
}
