#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// A value of the practice server's answers as the link reads it into a text: its JSON text
// with every double quote removed and white space trimmed. Only single values are written
// out; an array or an object gives none, so nothing from outside is written recursively.
std::optional<QString> PlainText(const nlohmann::ordered_json& value);
