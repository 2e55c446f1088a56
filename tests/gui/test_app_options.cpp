/*
 * Runs the command line parser over accepted and refused argument lists and checks that a refusal
 * carries an error text.
 */
#include "app/appoptions.h"

#include <gtest/gtest.h>

TEST(AppOptions, ReadsTheClientNumberAndRefusesWhatItDoesNotKnow) {
    // The value may follow as its own argument or after an equals sign. A missing, empty or blank
    // value is refused, as are a shortened option name and a bare number.
    const struct {
        QStringList arguments;
        bool ok;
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
        // The error text is read only when the assertion fails, so successful results are never
        // asked for one.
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
