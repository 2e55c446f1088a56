/*
 * Writes a single JSON value as bare text. The quotes go before the trimming, so blanks just
 * inside them are removed too.
 */
#include "link/plaintext.h"

#include "platform/json.h"

std::optional<QString> PlainText(const nlohmann::ordered_json& value) {
    if (value.is_array() || value.is_object() || value.is_discarded())
        return std::nullopt;
    return Json::dumpCompact(value).remove(QLatin1Char('"')).trimmed();
}
