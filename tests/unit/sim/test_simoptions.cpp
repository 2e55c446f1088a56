/*
 * Checks which command lines SimOptions::parse() accepts and what it makes of the delay and
 * patient-count options.
 */
#include "sim/simoptions.h"

#include <gtest/gtest.h>

namespace {

// Prepending in reverse puts the program name first and --db second, ahead of the arguments under
// test.
Result<SimOptions> parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("--db=sim.db"));
    arguments.prepend(QStringLiteral("practice-sim"));
    return SimOptions::parse(arguments);
}

TEST(SimOptions, CommandDelaysAreReadPerCommand) {
    // Mixes the separate-value and "=" spellings, and repeats the option to show that entries add
    // up instead of replacing each other.
    const Result<SimOptions> options =
        parse({QStringLiteral("--command-delay"), QStringLiteral("searchfragebogen=1500"),
               QStringLiteral("--command-delay=searchpat=20"), QStringLiteral("--delay=5")});
    ASSERT_TRUE(options.isOk()) << qPrintable(options.error());
    const std::map<std::string, int> expected = {{"searchfragebogen", 1500}, {"searchpat", 20}};
    EXPECT_EQ(options->faults.commandDelayMs, expected);
    EXPECT_EQ(options->faults.delayMs, 5);
}

TEST(SimOptions, MalformedCommandDelayIsRefused) {
    // In turn: no "=", no command name, a negative delay, a delay that is not a number, and an
    // unknown command.
    for (const char* given : {"searchpat", "=20", "searchpat=-1", "searchpat=x", "nosuch=20"}) {
        EXPECT_FALSE(parse({QStringLiteral("--command-delay"), QString::fromUtf8(given)}).isOk())
            << given;
    }
}

TEST(SimOptions, GeneratedPatientsAreACountFromZeroOn) {
    // Without the option the count is 0.
    EXPECT_EQ(parse({}).value().generatedPatients, 0);
    const Result<SimOptions> options = parse({QStringLiteral("--generated-patients=1000")});
    ASSERT_TRUE(options.isOk()) << qPrintable(options.error());
    EXPECT_EQ(options->generatedPatients, 1000);
    // The empty value must be refused, not read as 0.
    for (const char* given : {"-1", "x", ""}) {
        EXPECT_FALSE(
            parse({QStringLiteral("--generated-patients"), QString::fromUtf8(given)}).isOk())
            << given;
    }
}

}  // namespace
