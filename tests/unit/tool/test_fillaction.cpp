/*
 * Checks how a JSON list of fill actions becomes FillAction values, how bad lists are reported,
 * and how an action is described in words. Each object names an entry and exactly one verb, and
 * the verb decides the kind and whether text or index is filled.
 */
#include <gtest/gtest.h>

#include "tool/fillaction.h"

namespace {

using Kind = FillAction::Kind;

TEST(FillActions, EveryVerbIsReadWithItsEntryExactlyAsWritten) {
    // In the raw string the backslashes reach the JSON parser, which turns \" into a plain quote
    // in the text.
    const Result<std::vector<FillAction>> actions = ReadFillActions(R"([
        {"entry": "999", "tap": "Ja"},
        {"entry": " 19", "type": "Penicillin \"G\""},
        {"entry": " 36", "choose": 3},
        {"entry": "988", "choose": "Homepage"},
        {"entry": "988", "name": "Dr. Beispiel"},
        {"entry": "992", "day": "Montag"},
        {"entry": "992", "time": "vormittags"},
        {"entry": "  2", "tap": "box"}
    ])");
    ASSERT_TRUE(actions) << actions.error().toStdString();
    ASSERT_EQ(actions->size(), 8u);
    const std::vector<FillAction>& a = actions.value();
    EXPECT_EQ(a[0].entry, "999");
    EXPECT_EQ(a[0].kind, Kind::Tap);
    EXPECT_EQ(a[0].text, "Ja");
    EXPECT_EQ(a[1].entry, " 19");
    EXPECT_EQ(a[1].kind, Kind::Type);
    EXPECT_EQ(a[1].text, "Penicillin \"G\"");
    EXPECT_EQ(a[2].kind, Kind::Choose);
    EXPECT_EQ(a[2].index, 3);
    EXPECT_EQ(a[3].kind, Kind::Choose);
    // The same verb takes a number or a text: 3 sets the index, while "Homepage" sets the text and
    // leaves the index empty.
    EXPECT_FALSE(a[3].index.has_value());
    EXPECT_EQ(a[3].text, "Homepage");
    EXPECT_EQ(a[4].kind, Kind::Name);
    EXPECT_EQ(a[5].kind, Kind::Day);
    EXPECT_EQ(a[6].kind, Kind::Time);
    EXPECT_EQ(a[6].text, "vormittags");
    EXPECT_EQ(a[7].text, "box");
}

TEST(FillActions, AnEmptyListIsNoError) {
    const Result<std::vector<FillAction>> actions = ReadFillActions("[]");
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->empty());
}

TEST(FillActions, BadActionsNameTheirPositionAndFault) {
    // Actions are counted from 1 in messages, so the 5 after one good object is action 2, whereas
    // option indexes start at 0. The unfinished list is 31 characters long, so the parser reports
    // its end as column 32.
    const struct {
        const char* text;
        const char* errorPart;
    } cases[] = {
        {R"({"entry": "999", "tap": "Ja"})", "JSON array"},
        {R"([{"entry": "999", "tap": "Ja"},)", "parse error at line 1, column 32"},
        {R"([{"entry": "999", "tap": "Ja"}, 5])", "action 2 is not an object"},
        {R"([{"tap": "Ja"}])", "action 1 needs \"entry\""},
        {R"([{"entry": 19, "type": "x"}])", "\"entry\" as a string"},
        {R"([{"entry": "999"}])", "says nothing to do"},
        {R"([{"entry": "999", "tap": "Ja", "type": "x"}])", "both \"tap\" and \"type\""},
        {R"([{"entry": "999", "tap": "ja"}])", "must be \"Ja\", \"Nein\" or \"box\""},
        {R"([{"entry": "999", "tap": true}])", "\"tap\" needs a text"},
        {R"([{"entry": "999", "press": "Ja"}])", "unknown member \"press\""},
        {R"([{"entry": " 36", "choose": -1}])", "option index from 0"},
        {R"([{"entry": " 36", "choose": 1.5}])", "a text or an option index"},
        {R"([{"entry": " 19", "type": null}])", "\"type\" needs a text"},
    };
    for (const auto& c : cases) {
        const Result<std::vector<FillAction>> actions = ReadFillActions(c.text);
        // The loop stops at the first list that is wrongly accepted, since it has no error to
        // compare.
        ASSERT_FALSE(actions) << c.text;
        EXPECT_TRUE(actions.error().contains(c.errorPart))
            << c.text << " -> " << actions.error().toStdString();
    }
}

TEST(FillActions, DescriptionsQuoteTheEntryWithItsPadding) {
    FillAction action;
    action.entry = " 19";
    action.kind = Kind::Type;
    action.text = "abc";
    EXPECT_EQ(DescribeFillAction(action), "type \"abc\" on entry \" 19\"");
    // The action is reused and still holds the text "abc"; with an index set, the description
    // shows the index instead.
    action.kind = Kind::Choose;
    action.index = 2;
    EXPECT_EQ(DescribeFillAction(action), "choose 2 on entry \" 19\"");
}

}  // namespace
