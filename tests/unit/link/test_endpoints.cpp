/*
 * Checks which server address a client number leads to and what form the built-in addresses have.
 * The choice depends on the start of the number, its length and the address in use.
 */
#include "link/endpoints.h"

#include <gtest/gtest.h>

TEST(Endpoints, TheClientNumberPrefixChoosesTheEndpoint) {
    const Endpoints endpoints{"https://dev", "https://demo", "https://test", "https://prod"};
    struct Case {
        QString trelvoId;
        QString current;
        QString expected;
    };
    // From three characters on, the prefix decides: "910" moves from production to development,
    // and "1234", which starts with none of 91, 92 and 94, goes to production. Shorter input keeps
    // the current address, so "91" stays on demo.
    const Case cases[] = {
        {"91001", "https://prod", "https://dev"},  {"92001", "https://prod", "https://demo"},
        {"94001", "https://prod", "https://test"}, {"93001", "https://dev", "https://prod"},
        {"910", "https://prod", "https://dev"},    {"1234", "https://dev", "https://prod"},
        {"91", "https://demo", "https://demo"},    {"9", "https://test", "https://test"},
        {"", "https://dev", "https://dev"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endpoints.choose(c.trelvoId, c.current), c.expected) << c.trelvoId.toStdString();
}

TEST(Endpoints, BuiltAddressesAreHttpsWithoutTrailingSlash) {
    const Endpoints built = Endpoints::built();
    for (const QString& address :
         {built.development, built.demonstration, built.test, built.production}) {
        EXPECT_TRUE(address.startsWith("https://")) << address.toStdString();
        EXPECT_FALSE(address.endsWith('/')) << address.toStdString();
    }
}
