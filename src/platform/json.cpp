/*
 * Wraps the parser and serializer of nlohmann::json so that parse failures come back as a Result
 * and lookups as pointers into the caller's value. Such a pointer is valid only while that value
 * lives and is not changed. The text helpers build on member and differ in which kinds of value
 * they turn into text.
 */
#include "platform/json.h"

#include <exception>

namespace {

// Derives from std::exception so that the first handler in parseBytes catches it and passes its
// text on.
struct TooDeep : std::exception {
    const char* what() const noexcept override { return "nesting too deep"; }
};

Result<Json::Value> parseBytes(const char* begin, const char* end) {
    // The parser calls this with the current depth as it goes. Returning false would merely
    // discard the value and parse on, so stopping takes an exception.
    const auto limitDepth = [](int depth, Json::Value::parse_event_t, Json::Value&) {
        if (depth > Json::kMaxDepth) {
            throw TooDeep();
        }
        return true;
    };
    try {
        return Result<Json::Value>::ok(Json::Value::parse(begin, end, limitDepth));
    } catch (const std::exception& e) {
        // parse_error, out_of_range (a number beyond double such as 1e999), nesting too deep
        return Result<Json::Value>::fail(QString::fromUtf8(e.what()));
    } catch (...) {
        return Result<Json::Value>::fail(QStringLiteral("invalid JSON"));
    }
}

std::string dump(const Json::Value& value, int indent) {
    // Invalid UTF-8 inside a string is written as the replacement character; the default handler
    // would throw.
    return value.dump(indent, ' ', false, Json::Value::error_handler_t::replace);
}

}  // namespace

Result<Json::Value> Json::parse(const QString& text) {
    return parseUtf8(text.toUtf8());
}

Result<Json::Value> Json::parseUtf8(const QByteArray& utf8) {
    return parseBytes(utf8.constData(), utf8.constData() + utf8.size());
}

const Json::Value* Json::member(const Value& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

QString Json::memberJson(const Value& object, std::string_view name) {
    const Value* value = member(object, name);
    return value ? dumpCompact(*value) : QString();
}

QString Json::memberString(const Value& object, std::string_view name) {
    const Value* value = member(object, name);
    return value && value->is_string() ? fromStd(value->get_ref<const std::string&>()) : QString();
}

QString Json::valueText(const Value& value) {
    if (value.is_string()) {
        return fromStd(value.get_ref<const std::string&>());
    }
    // A discarded value would otherwise be dumped as placeholder text that is not JSON.
    if (value.is_null() || value.is_discarded()) {
        return QString();
    }
    return dumpCompact(value);
}

QString Json::memberText(const Value& object, std::string_view name) {
    const Value* value = member(object, name);
    return value ? valueText(*value) : QString();
}

QString Json::scalarText(const Value& value) {
    if (value.is_string()) {
        return fromStd(value.get_ref<const std::string&>());
    }
    return value.is_number() ? dumpCompact(value) : QString();
}

QString Json::memberScalarText(const Value& object, std::string_view name) {
    const Value* value = member(object, name);
    return value ? scalarText(*value) : QString();
}

const Json::Value* Json::firstMember(const Value& value, QString* name) {
    return memberAt(value, 0, name);
}

const Json::Value* Json::memberAt(const Value& value, size_t index, QString* name) {
    // A scalar reports size 1, so without the container test index 0 would return the scalar
    // itself. On this early return `name` is left untouched.
    if (!(value.is_object() || value.is_array()) || index >= value.size()) {
        return nullptr;
    }
    auto it = value.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    // key() throws on an array iterator, so array elements get an empty name.
    if (name) {
        *name = value.is_object() ? fromStd(it.key()) : QString();
    }
    return &*it;
}

QString Json::dumpCompact(const Value& value) {
    return fromStd(dump(value, -1));
}

QString Json::dumpIndented(const Value& value, int indent) {
    // A negative indent would select the one-line form; 0 keeps the line breaks without
    // indentation.
    return fromStd(dump(value, indent < 0 ? 0 : indent));
}

std::string Json::toStd(const QString& text) {
    return text.toStdString();
}

QString Json::fromStd(const std::string& text) {
    return QString::fromStdString(text);
}
