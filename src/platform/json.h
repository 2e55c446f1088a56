#pragma once

#include "platform/result.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// Helpers over nlohmann::ordered_json, the one JSON value type of the app (keeps member
// order, copies deeply). None of them throws.
class Json {
public:
    using Value = nlohmann::ordered_json;

    // Parses JSON text; the error text names what was wrong and where. Nesting deeper than
    // kMaxDepth is refused.
    static constexpr int kMaxDepth = 256;
    static Result<Value> parse(const QString& text);
    static Result<Value> parseUtf8(const QByteArray& utf8);

    // The member `name` of an object, or nullptr (absent, or `object` is no object).
    static const Value* member(const Value& object, std::string_view name);
    // The member `name` written as compact JSON text: number 5 -> "5", string "5" ->
    // "\"5\"", an object -> its JSON text. Empty when absent (a present member is never
    // empty text).
    static QString memberJson(const Value& object, std::string_view name);
    // The decoded text of a string member; empty when absent or not a string.
    static QString memberString(const Value& object, std::string_view name);
    // A value as text: a string decoded, null and absent empty, anything else its compact
    // JSON text (5 -> "5", true -> "true").
    static QString valueText(const Value& value);
    static QString memberText(const Value& object, std::string_view name);
    // For values from outside: the text of a string (decoded) or a number (5 -> "5"), and
    // empty for anything else, so that callers treat it as unknown. Never writes out a
    // nested value, however deep.
    static QString scalarText(const Value& value);
    static QString memberScalarText(const Value& object, std::string_view name);

    // The first member of an object (or element of an array) by position, nullptr when
    // there is none; `name` receives the member's name.
    static const Value* firstMember(const Value& value, QString* name = nullptr);
    static const Value* memberAt(const Value& value, size_t index, QString* name = nullptr);

    static QString dumpCompact(const Value& value);
    static QString dumpIndented(const Value& value, int indent = 2);

    static std::string toStd(const QString& text);
    static QString fromStd(const std::string& text);
};
