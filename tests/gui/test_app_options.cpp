/*
 * Checks how the command line turns into AppOptions and how the kiosk session is recognised. Each
 * table row holds a whole argument list with the program name first, the verdict expected from
 * parse and, for accepted rows, the values it must yield. The kiosk state reaches parse as its
 * second argument, while KioskSession reads it from the environment, so the two are tested apart.
 */
#include "app/appoptions.h"

#include <gtest/gtest.h>

TEST(AppOptions, ReadsTheClientNumberAndRefusesWhatItDoesNotKnow) {
    const struct {
        QStringList arguments;
        bool ok;
        // Compared in accepted rows alone; an empty string there means that no number was given.
        QString clientNumber;
    } cases[] = {
        {{"anamnese"}, true, ""},
        {{"anamnese", "--client-number", "93000001"}, true, "93000001"},
        {{"anamnese", "--client-number=92001234"}, true, "92001234"},
        {{"anamnese", "--client-number"}, false, ""},
        {{"anamnese", "--client-number", "  "}, false, ""},
        {{"anamnese", "--client-number="}, false, ""},
        {{"anamnese", "--client"}, false, ""},
        {{"anamnese", "93000001"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result<AppOptions> options = AppOptions::parse(c.arguments);
        // An ASSERT, because the lines below reach into the value, which a refused parse does not
        // have. It ends the test at the first wrong verdict, so later rows do not run then.
        ASSERT_EQ(options.isOk(), c.ok) << options.error().toStdString();
        if (c.ok) {
            EXPECT_EQ(options->clientNumber, c.clientNumber);
            EXPECT_FALSE(options->help);
        } else {
            EXPECT_FALSE(options.error().isEmpty());
        }
    }
    EXPECT_TRUE(AppOptions::parse({"anamnese", "--help"})->help);
    EXPECT_TRUE(AppOptions::parse({"anamnese", "--windowed"})->windowed);
    EXPECT_FALSE(AppOptions::parse({"anamnese"})->windowed);
}

TEST(AppOptions, TakesTheDevelopmentEndpointOnlyAsAnHttpsAddressWithItsCertificate) {
    const struct {
        QStringList arguments;
        bool ok;
        // Rows to be refused leave out both the endpoint and the certificate; they then start
        // empty and are not compared.
        QString endpoint;
        QString ca;
    } cases[] = {
        {{"anamnese", "--dev-endpoint", "https://127.0.0.1:40123", "--dev-ca", "ca.pem"},
         true,
         "https://127.0.0.1:40123",
         "ca.pem"},
        {{"anamnese", "--dev-endpoint=https://127.0.0.1:40123//", "--dev-ca=ca.pem"},
         true,
         "https://127.0.0.1:40123",
         "ca.pem"},
        {{"anamnese", "--dev-endpoint", "http://127.0.0.1:40123", "--dev-ca", "ca.pem"}, false},
        {{"anamnese", "--dev-endpoint", "127.0.0.1:40123", "--dev-ca", "ca.pem"}, false},
        {{"anamnese", "--dev-endpoint", "https://", "--dev-ca", "ca.pem"}, false},
        {{"anamnese", "--dev-endpoint", "https://h/?x=1", "--dev-ca", "ca.pem"}, false},
        {{"anamnese", "--dev-endpoint", "https://127.0.0.1:40123"}, false},
        {{"anamnese", "--dev-ca", "ca.pem"}, false},
        {{"anamnese", "--dev-endpoint", "https://127.0.0.1:1", "--dev-ca", " "}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result<AppOptions> options = AppOptions::parse(c.arguments);
        ASSERT_EQ(options.isOk(), c.ok) << options.error().toStdString();
        if (c.ok) {
            EXPECT_EQ(options->devEndpoint, c.endpoint);
            EXPECT_EQ(options->devCaFile, c.ca);
            EXPECT_FALSE(options->devOptionsIgnored);
        }
    }
}

TEST(AppOptions, DropsTheDevelopmentOptionsInTheKioskSession) {
    // The same endpoint and certificate are accepted in the table above, so their absence from the
    // result here comes from the kiosk argument.
    const QStringList arguments = {"anamnese",       "--client-number",         "93000001",
                                   "--dev-endpoint", "https://127.0.0.1:40123", "--dev-ca",
                                   "ca.pem"};
    const Result<AppOptions> kiosk = AppOptions::parse(arguments, true);
    ASSERT_TRUE(kiosk.isOk()) << kiosk.error().toStdString();
    EXPECT_TRUE(kiosk->devEndpoint.isEmpty());
    EXPECT_TRUE(kiosk->devCaFile.isEmpty());
    EXPECT_TRUE(kiosk->devOptionsIgnored);
    EXPECT_EQ(kiosk->clientNumber, "93000001");
    // Even a malformed one cannot stop the kiosk app from starting.
    EXPECT_TRUE(AppOptions::parse({"anamnese", "--dev-endpoint", "http://x"}, true).isOk());
    // The flag tells that something was dropped, so a kiosk start without development options must
    // leave it false.
    EXPECT_FALSE(AppOptions::parse({"anamnese"}, true)->devOptionsIgnored);
}

TEST(AppOptions, KnowsTheKioskSessionByItsMarker) {
    // The value alone cannot tell an unset variable from an empty one, hence the separate wasSet.
    const QByteArray saved = qgetenv("ANAMNESE_KIOSK");
    const bool wasSet = qEnvironmentVariableIsSet("ANAMNESE_KIOSK");
    const struct {
        const char* value;
        bool kiosk;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("ANAMNESE_KIOSK", c.value);
        // EXPECT rather than ASSERT: an early return would skip the restoring at the end and leave
        // the changed marker to later tests in the process.
        EXPECT_EQ(AppOptions::KioskSession(), c.kiosk);
    }
    // The last row leaves "yes" behind, so the unset case needs its own step.
    qunsetenv("ANAMNESE_KIOSK");
    EXPECT_FALSE(AppOptions::KioskSession());
    if (wasSet)
        qputenv("ANAMNESE_KIOSK", saved);
}
