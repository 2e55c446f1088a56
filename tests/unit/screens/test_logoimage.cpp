/*
 * Feeds LogoImage::Decode with base64 text and checks which images it accepts and which give an
 * empty optional. The helpers build the input in memory: a plain image is encoded, given false
 * dimensions where needed, and turned into base64.
 */
#include "screens/practicelook/logoimage.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(42, 127, 158));
    return image;
}

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The bracket is all ones when the lowest bit is set and 0 otherwise, which applies
            // the polynomial without a branch: 1 becomes 0xedb88320, 2 becomes 1.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A valid PNG whose header claims other dimensions, with a correct checksum, so that only the
// size tells it apart from a good file.
QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height) {
    const qsizetype ihdr = png.indexOf("IHDR");
    // Width and height follow the four-letter chunk name as big-endian numbers of four bytes each.
    qToBigEndian(width, png.data() + ihdr + 4);
    qToBigEndian(height, png.data() + ihdr + 8);
    // The checksum covers the name and the 13 data bytes, 17 in all, and is stored right behind
    // them. It is computed after both sizes are written, or it would still match the old header.
    qToBigEndian(crc32(png.mid(ihdr, 4 + 13)), png.data() + ihdr + 4 + 13);
    return png;
}

QString base64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

TEST(LogoImage, PngAndJpegDecodeToTheirSize) {
    const std::optional<QImage> png = LogoImage::Decode(base64(encoded(filled(48, 32), "PNG")));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->size(), QSize(48, 32));
    // The exact colour is compared for PNG only, because JPEG is lossy.
    EXPECT_EQ(png->pixelColor(3, 3), QColor(42, 127, 158));

    const std::optional<QImage> jpeg = LogoImage::Decode(base64(encoded(filled(40, 20), "JPEG")));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->size(), QSize(40, 20));

    QString wrapped = base64(encoded(filled(48, 32), "PNG"));
    // A line break within the text must not spoil the decoding.
    wrapped.insert(20, QStringLiteral("\r\n"));
    EXPECT_TRUE(LogoImage::Decode(wrapped).has_value());
}

TEST(LogoImage, GarbageGivesNoImage) {
    const QString cases[] = {
        QString(),
        QStringLiteral("das ist kein Bild"),
        QStringLiteral("iVBORw0KGgo="),  // a PNG signature and nothing after it
        base64("GIF89a not really"),
        base64(encoded(filled(8, 8), "BMP")),
        base64(encoded(filled(48, 32), "PNG").left(60)),
    };
    for (const QString& text : cases) {
        EXPECT_FALSE(LogoImage::Decode(text).has_value()) << qPrintable(text.left(40));
    }
}

TEST(LogoImage, ImagesBeyondTheAllocationLimitAreRefused) {
    const QByteArray png = encoded(filled(48, 32), "PNG");
    // The unchanged file passes first, so the refusal below comes from the claimed size alone.
    ASSERT_TRUE(LogoImage::Decode(base64(png)).has_value());
    EXPECT_FALSE(LogoImage::Decode(base64(withClaimedSize(png, 40000, 40000))).has_value());

    const QString large = base64(encoded(filled(1500, 1500), "PNG"));
    EXPECT_TRUE(LogoImage::Decode(large).has_value());
    // 1500 × 1500 pixels at four bytes each are 9,000,000 bytes: accepted under the default limit,
    // refused under this lower one.
    EXPECT_FALSE(LogoImage::Decode(large, 4).has_value());
}

TEST(LogoImage, OverlongTextIsRefusedBeforeDecoding) {
    const QString overlong(LogoImage::kMaxBase64Chars + 4, u'A');
    EXPECT_FALSE(LogoImage::Decode(overlong).has_value());
}
