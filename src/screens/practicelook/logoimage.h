#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The practice logo that the questionnaire answer carries as Base64 text of a PNG or JPEG
// file. Decoding is bounded: the text's length and the decoded image's memory are capped, so
// that a broken or hostile logo cannot exhaust the tablet's memory.
namespace LogoImage {

inline constexpr qsizetype kMaxBase64Chars = 8 * 1024 * 1024;
inline constexpr int kAllocationLimitMb = 32;

// The image, or none when the text is no Base64 of a PNG or JPEG image, or when the image
// would need more than `allocationLimitMb` megabytes.
std::optional<QImage> Decode(const QString& base64, int allocationLimitMb = kAllocationLimitMb);

}  // namespace LogoImage
