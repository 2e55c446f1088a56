/*
 * Checks both outcomes of ReadTrustedCertificates: success holding an empty optional when no CA
 * file is named, and an error containing the path when the file is missing or holds no
 * certificate.
 */
#include "tool/inputfile.h"

#include "support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

class TrustedCertificates : public TempDirTest {};

TEST_F(TrustedCertificates, NoCaOptionTrustsTheBuiltInCertificates) {
    const auto trusted = ReadTrustedCertificates(QString());
    ASSERT_TRUE(trusted);
    EXPECT_FALSE(trusted.value().has_value());
}

TEST_F(TrustedCertificates, AnUnreadableOrEmptyCaFileIsAnErrorNamingTheFile) {
    QFile empty(path("empty.pem"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // Readable text, so this case fails on content rather than on opening.
    empty.write("no certificate here\n");
    empty.close();
    for (const QString& file : {path("missing.pem"), path("empty.pem")}) {
        const auto trusted = ReadTrustedCertificates(file);
        ASSERT_FALSE(trusted) << file.toStdString();
        EXPECT_TRUE(trusted.error().contains(file)) << trusted.error().toStdString();
    }
}
