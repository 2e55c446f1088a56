#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Standard Base64: the basic alphabet with "+" and "/", "=" padding, no line breaks.
QByteArray base64Encode(QByteArrayView bytes);

// Strict decoding: the text must be a whole number of four-character groups of the basic
// alphabet, with at most two "=" and only at the very end. No whitespace, no line breaks,
// no URL-safe characters. Anything else gives none.
std::optional<QByteArray> base64Decode(QByteArrayView text);
