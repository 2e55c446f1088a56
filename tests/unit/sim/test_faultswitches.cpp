/*
 * Drives FaultSwitches the way a controlling client would: apply() takes a JSON control, and the
 * take functions then report which fault is due and use it up. A control is taken over completely
 * or refused without any change, and a reset in it acts before its other members. The tests cover
 * answer faults, session faults, login challenges and delays, partly by reading the state back
 * with toJson().
 */
#include "sim/faultswitches.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

TEST(FaultSwitches, AnswerFaultHitsOnlyItsTargetAndIsUsedUp) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"fault", "timeout"}, {"on", "push"}, {"times", 2}}));
    // Asking for the other target gets no fault and does not count against the two uses, so both
    // pushes below are still hit.
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Lookup), FaultSwitches::Answer::None);
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Push),
              FaultSwitches::Answer::PlatformTimeout);
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Push),
              FaultSwitches::Answer::PlatformTimeout);
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Push), FaultSwitches::Answer::None);
}

TEST(FaultSwitches, AnswerFaultWithoutCountStaysUntilSwitchedOff) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"fault", "drop"}}));
    // With no "times" member there is no count to run down, so the fault is still there after
    // repeated use.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Lookup),
                  FaultSwitches::Answer::Drop);
    }
    ASSERT_TRUE(faults.apply(Json{{"fault", "none"}}));
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Lookup), FaultSwitches::Answer::None);
}

TEST(FaultSwitches, ZeroTimesSwitchesTheAnswerFaultOff) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"fault", "drop"}, {"times", 0}}));
    // A count of zero is stored as no fault at all, not as a fault with nothing left.
    EXPECT_EQ(faults.toJson()["fault"], "none");
    EXPECT_EQ(faults.takeAnswerFault(FaultSwitches::Target::Push), FaultSwitches::Answer::None);
}

TEST(FaultSwitches, SessionFaultStrikesOnceAfterTheGivenCommands) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"session", "expired"}, {"after", 2}}));
    // Filled in by takeSessionFault when the fault strikes. With "after" at 2, the first two calls
    // pass, the third reports Expired and the fourth passes again.
    FaultSwitches::Session mode = FaultSwitches::Session::None;
    EXPECT_FALSE(faults.takeSessionFault(mode));
    EXPECT_FALSE(faults.takeSessionFault(mode));
    EXPECT_TRUE(faults.takeSessionFault(mode));
    EXPECT_EQ(mode, FaultSwitches::Session::Expired);
    EXPECT_FALSE(faults.takeSessionFault(mode));
}

TEST(FaultSwitches, AuthChallengeOnceAndAlways) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"auth", "once"}}));
    EXPECT_TRUE(faults.takeAuthChallenge());
    EXPECT_FALSE(faults.takeAuthChallenge());
    ASSERT_TRUE(faults.apply(Json{{"auth", "always"}}));
    EXPECT_TRUE(faults.takeAuthChallenge());
    EXPECT_TRUE(faults.takeAuthChallenge());
}

TEST(FaultSwitches, InvalidControlChangesNothing) {
    // The control with delayMs 50 and the unknown session "gone" is the telling one: its valid
    // half must not be applied either, so delayMs still has to read 0.
    const Json invalid[] = {
        Json::array(),          Json{{"fault", "explode"}},
        Json{{"delayMs", -1}},  Json{{"delayMs", "100"}},
        Json{{"times", 0.5}},   Json{{"delayMs", 50}, {"session", "gone"}},
        Json{{"reset", "yes"}},
    };
    for (const Json& control : invalid) {
        FaultSwitches faults;
        // Starts from a state other than the default, so a refused control that cleared the
        // switches would be noticed.
        ASSERT_TRUE(faults.apply(Json{{"fault", "corrupt"}, {"times", 3}}));
        EXPECT_FALSE(faults.apply(control)) << control.dump();
        EXPECT_EQ(faults.toJson()["fault"], "corrupt") << control.dump();
        EXPECT_EQ(faults.toJson()["times"], 3) << control.dump();
        EXPECT_EQ(faults.toJson()["delayMs"], 0) << control.dump();
    }
}

TEST(FaultSwitches, ResetSwitchesEverythingOffBeforeTheOtherMembers) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"fault", "drop"}, {"auth", "always"}, {"delayMs", 300}}));
    // If the reset ran after the other members, it would wipe out the new delay and leave 0
    // instead of 20.
    ASSERT_TRUE(faults.apply(Json{{"reset", true}, {"delayMs", 20}}));
    const Json state = faults.toJson();
    EXPECT_EQ(state["fault"], "none");
    EXPECT_EQ(state["auth"], "off");
    EXPECT_EQ(state["delayMs"], 20);
}

TEST(FaultSwitches, CommandDelaysMergeAndZeroRemovesOne) {
    FaultSwitches faults;
    ASSERT_TRUE(faults.apply(Json{{"commandDelay", {{"searchpat", 300}, {"login", 50}}}}));
    ASSERT_TRUE(faults.apply(Json{{"commandDelay", {{"login", 0}, {"getfragebogendata", 70}}}}));
    // searchpat keeps its 300, login goes because of its 0 and getfragebogendata joins. An
    // ordered_json compares members in sequence, so the order in the state counts as well.
    EXPECT_EQ(faults.toJson()["commandDelay"],
              (Json{{"getfragebogendata", 70}, {"searchpat", 300}}));
    // A command's delay becomes due when the command is noted, and the next takeDelayMs() collects
    // it. That is why searchpat gives 300 once and then 0.
    faults.noteCommand(QStringLiteral("login"));
    EXPECT_EQ(faults.takeDelayMs(), 0);
    faults.noteCommand(QStringLiteral("searchpat"));
    EXPECT_EQ(faults.takeDelayMs(), 300);
    EXPECT_EQ(faults.takeDelayMs(), 0);
    ASSERT_TRUE(faults.apply(Json{{"reset", true}}));
    faults.noteCommand(QStringLiteral("searchpat"));
    EXPECT_EQ(faults.takeDelayMs(), 0);
}

TEST(FaultSwitches, InvalidCommandDelayChangesNothing) {
    // A command name has to be a known one, so "searchpatient" is refused. In the last control the
    // valid login entry must not slip in beside the faulty 1.5.
    const Json invalid[] = {
        Json{{"commandDelay", 300}},
        Json{{"commandDelay", {{"searchpatient", 300}}}},
        Json{{"commandDelay", {{"searchpat", -1}}}},
        Json{{"commandDelay", {{"searchpat", "300"}}}},
        Json{{"commandDelay", {{"login", 10}, {"searchpat", 1.5}}}},
    };
    for (const Json& control : invalid) {
        FaultSwitches faults;
        ASSERT_TRUE(faults.apply(Json{{"commandDelay", {{"searchpat", 20}}}}));
        EXPECT_FALSE(faults.apply(control)) << control.dump();
        EXPECT_EQ(faults.toJson()["commandDelay"], (Json{{"searchpat", 20}})) << control.dump();
    }
}

}  // namespace
