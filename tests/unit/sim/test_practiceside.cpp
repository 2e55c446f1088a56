/*
 * Builds one valid command body, then checks that PracticeSide::readCommandBody refuses altered
 * copies, other JSON and an empty body.
 */
#include "sim/practiceside.h"

#include "link/commandenvelope.h"

#include <gtest/gtest.h>

TEST(PracticeSide, RejectsBodiesThatAreNotAnEnvelope) {
    const QByteArray good =
        CommandEnvelope::commandBody(QStringLiteral("p"), QStringLiteral("K"), QByteArray(36, 'x'));
    // The unaltered body must be readable first, otherwise the refusals below would prove nothing
    // about the one value swapped in each copy.
    ASSERT_TRUE(PracticeSide::readCommandBody(good));
    QByteArray wrongType = good;
    wrongType.replace("REMOTE_COMMAND", "LOCAL");
    QByteArray wrongFormat = good;
    wrongFormat.replace("X.509", "PKCS8");
    for (const QByteArray& body :
         {wrongType, wrongFormat, QByteArray(R"([{"recipient":"p"}, 15000])"), QByteArray("[1, 2]"),
          QByteArray("{}"), QByteArray("")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(PracticeSide::readCommandBody(body));
    }
}
