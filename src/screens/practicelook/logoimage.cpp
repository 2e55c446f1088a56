/*
 * Turns Base64 text into an image through a chain of checks: length, Base64, file format, then the
 * decoding itself. The first check that fails logs a warning and ends with no image.
 */
#include "screens/practicelook/logoimage.h"

#include "platform/crypto/base64.h"
#include "screens/logging.h"

#include <QBuffer>
#include <QImageReader>

namespace LogoImage {

std::optional<QImage> Decode(const QString& base64, int allocationLimitMb) {
    // Tested before the text is copied or decoded; line breaks and spaces still count towards the
    // length here.
    if (base64.size() > kMaxBase64Chars) {
        qCWarning(lcScreens) << "practice logo ignored: its text is too long";
        return std::nullopt;
    }
    // Line breaks in the text are the sender's formatting, not part of the data.
    QByteArray text = base64.toLatin1();
    text.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    const std::optional<QByteArray> bytes = base64Decode(text);
    if (!bytes || bytes->isEmpty()) {
        qCWarning(lcScreens) << "practice logo ignored: no Base64 text";
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The limit has to be set before read, which then fails with a null image if the picture needs
    // more.
    reader.setAllocationLimit(allocationLimitMb);
    // The format is found from the leading bytes, so other formats are refused before their pixels
    // are decoded.
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") {
        qCWarning(lcScreens) << "practice logo ignored: neither PNG nor JPEG";
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcScreens) << "practice logo ignored:" << reader.errorString();
        return std::nullopt;
    }
    return image;
}

}  // namespace LogoImage
