/*
 * Writes a signature result as compact JSON text, reads it back and formats the date that goes
 * into it.
 */
#include "platform/ui/signature/signatureresult.h"

#include "platform/json.h"

QString SignatureResult::dateText(const QDateTime& when) {
    // Converted first, so that a time given in UTC is written in the device's zone; HH runs from
    // 00 to 23.
    return when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString SignatureResult::toText() const {
    Json::Value value = Json::Value::object();
    value["imgString"] = Json::toStd(imgString);
    value["date"] = Json::toStd(date);
    value["inputName"] = Json::toStd(inputName);
    return Json::dumpCompact(value);
}

Result<SignatureResult> SignatureResult::fromText(const QString& text) {
    Result<Json::Value> parsed = Json::parse(text);
    if (!parsed) {
        return Result<SignatureResult>::fail(QStringLiteral("signature result is no JSON: ") +
                                             parsed.error());
    }
    const Json::Value& value = parsed.value();
    const Json::Value* image = Json::member(value, "imgString");
    // Only the type is checked: an empty imgString passes, the number 5 is refused, and whether
    // the text holds a PNG is not looked at here.
    if (!value.is_object() || !image || !image->is_string()) {
        return Result<SignatureResult>::fail(
            QStringLiteral("signature result has no text \"imgString\""));
    }
    return Result<SignatureResult>::ok(SignatureResult{Json::valueText(*image),
                                                       Json::memberText(value, "date"),
                                                       Json::memberText(value, "inputName")});
}
