/*
 * Clicks through built questionnaires to check the rules that link answers across modules: yes
 * answers that exclude each other, and reminder questions that appear or vanish depending on
 * earlier ones. The helpers below assemble one insurance group from a list of entries, and the
 * fixture finds its buttons by entry number. Most rules are tried in both forms: "j" gives a
 * question a yes and a no button, "n" a single tick box. Some tests also reset and rebuild, as the
 * rule objects outlive a form and have to drop its widgets.
 */
#include <QAbstractButton>
#include <QTest>

#include "engine/vorsorgecontrol.h"
#include "formfixture.h"
#include "platform/ui/elements/togglegroup.h"

namespace {

// Puts the heading first; callers create their entries with group "b" so that they belong to it.
ordered_json Admission(const char* threestate, std::vector<ordered_json> entries) {
    ordered_json results = ordered_json::array();
    results.push_back(Heading("b", "b", "Versicherung und Vorsorge"));
    for (auto& entry : entries) {
        results.push_back(std::move(entry));
    }
    return Document(threestate, std::move(results));
}

// Answers are matched to numbers by index, and entries beyond the end of the answers stay
// unanswered. With numbers 987, 986, 985 and answers "j", "n", entry 985 gets an empty answer.
ordered_json Reminders(const char* threestate, std::vector<const char*> numbers,
                       std::vector<const char*> answers = {}) {
    std::vector<ordered_json> entries;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        entries.push_back(
            Entry(numbers[i], "b", "a", "Erinnerung", i < answers.size() ? answers[i] : ""));
    }
    return Admission(threestate, std::move(entries));
}

}  // namespace

// The helpers look the module up on each call and keep no pointers, since a rebuild replaces the
// widgets.
class RulesTest : public FormTest {
protected:
    // Sends a real mouse click, so the button's own toggling and its signals run as they would for
    // a patient.
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool Shown(const char* entry) {
        // isHidden reflects the module's own hidden state. isVisible would also be false whenever
        // a parent is not shown.
        return !Module(QString::fromLatin1(entry))->root()->isHidden();
    }
    QAbstractButton* Ja(const char* entry) { return Module(QString::fromLatin1(entry))->ja(); }
    QAbstractButton* Nein(const char* entry) { return Module(QString::fromLatin1(entry))->nein(); }
    // Used in the "n" form, where a question has one tick box in place of the pair that Ja and
    // Nein return.
    QAbstractButton* Box(const char* entry) { return Module(QString::fromLatin1(entry))->toggle; }

    // Which members of the cluster are shown, in order.
    std::vector<bool> Visible(const std::vector<const char*>& entries) {
        std::vector<bool> shown;
        for (const char* entry : entries) {
            shown.push_back(Shown(entry));
        }
        return shown;
    }
};

// The yes buttons of 999 and 998 exclude each other across modules. Losing the yes must not turn
// into a no: after 998 takes it, neither button of 999 is checked.
TEST_F(RulesTest, InsuranceStatusPairKeepsAtMostOneYesAndLeavesNeinAlone) {
    Build(Admission("j", {Entry("999", "b", "a", "Pflichtversichert"),
                          Entry("998", "b", "a", "Freiwillig versichert")}));
    Click(Ja("999"));
    Click(Nein("998"));
    Click(Ja("998"));
    EXPECT_FALSE(Ja("999")->isChecked());
    EXPECT_FALSE(Nein("999")->isChecked());
    EXPECT_TRUE(Ja("998")->isChecked());
    EXPECT_FALSE(Nein("998")->isChecked());
    Click(Nein("999"));
    Click(Ja("999"));
    EXPECT_FALSE(Ja("998")->isChecked());
    EXPECT_TRUE(Ja("999")->isChecked());
    // Both may be off.
    Click(Ja("999"));
    EXPECT_FALSE(Ja("999")->isChecked());
    EXPECT_FALSE(Ja("998")->isChecked());
}

// 995, 994 and 989 form the exclusive set, while 993 sits among them without belonging to it.
// Ticking 989 therefore clears 995 but leaves 993 on.
TEST_F(RulesTest, TariffTrioKeepsAtMostOneTickedInEitherForm) {
    for (const char* threestate : {"n", "j"}) {
        Build(Admission(threestate, {Entry("995", "b", "a", "Standardtarif"),
                                     Entry("994", "b", "a", "Studentisch versichert"),
                                     Entry("993", "b", "a", "Beihilfe"),
                                     Entry("989", "b", "a", "Basistarif")}));
        // Compares as std::string because comparing the bare pointers would compare addresses, not
        // text.
        const bool jaNein = std::string(threestate) == "j";
        const auto first = [&](const char* entry) { return jaNein ? Ja(entry) : Box(entry); };
        Click(first("995"));
        Click(first("993"));
        Click(first("989"));
        EXPECT_FALSE(first("995")->isChecked()) << threestate;
        EXPECT_FALSE(first("994")->isChecked()) << threestate;
        EXPECT_TRUE(first("989")->isChecked()) << threestate;
        EXPECT_TRUE(first("993")->isChecked()) << "993 is no tariff; " << threestate;
    }
}

TEST_F(RulesTest, TheExclusiveGroupsOutliveTheFormAndForgetItsToggles) {
    Build(Admission("j", {Entry("999", "b", "a", "P"), Entry("998", "b", "a", "F")}));
    builder->ResetBoegenUI();
    Build(Admission("j", {Entry("999", "b", "a", "P"), Entry("998", "b", "a", "F")}));
    Click(Ja("999"));
    Click(Ja("998"));
    EXPECT_FALSE(Ja("999")->isChecked());
    // Two builds of two toggles each must leave two in the group. Four would mean that toggles of
    // the first form were kept.
    EXPECT_EQ(builder->builder().rules().versichertGroup()->toggles().size(), 2);
}

// A yes on 987 reveals 986, and a yes on 986 reveals the remaining three at once. A no higher up
// hides everything below it and clears the answers there.
TEST_F(RulesTest, ReminderCascadeInTheJaNeinForm) {
    const std::vector<const char*> cluster{"987", "986", "985", "983", "982"};
    Build(Reminders("j", cluster));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, false, false, false, false}));
    Click(Ja("987"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, true, false, false, false}));
    Click(Ja("986"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, true, true, true, true}));
    // Gives one yes and one no below 987, so that the clearing checked further down has both kinds
    // of answer to remove.
    Click(Ja("985"));
    Click(Nein("983"));
    Click(Nein("987"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, false, false, false, false}));
    for (const char* entry : {"986", "985", "983", "982"}) {
        EXPECT_FALSE(Ja(entry)->isChecked()) << entry;
        EXPECT_FALSE(Nein(entry)->isChecked()) << entry;
    }
    // Hidden members still give their answers: none, now that all is off.
    EXPECT_FALSE(AnswerOf(QStringLiteral("985")).has_value());
    // "Nein" on the second hides the later ones again.
    Click(Ja("987"));
    Click(Ja("986"));
    Click(Nein("986"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(RulesTest, ReminderVisibilityStartsFromTheLoadedAnswers) {
    const std::vector<const char*> cluster{"987", "986", "985", "983", "982"};
    struct Case {
        std::vector<const char*> answers;
        std::vector<bool> shown;
    };
    // In the third case 987 is "n" and hides 986, yet the loaded yes on 986 still shows 985, 983
    // and 982. On loading, the later three depend on 986 alone, unlike a click on "Nein", which
    // clears the whole chain.
    const Case cases[] = {
        {{"j", "n"}, {true, true, false, false, false}},
        {{"j", "j", "j"}, {true, true, true, true, true}},
        {{"n", "j"}, {true, false, true, true, true}},
        {{"", ""}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Build(Reminders("j", cluster, c.answers));
        EXPECT_EQ(Visible(cluster), c.shown) << c.answers[0] << c.answers[1];
    }
}

// Here the chain has one more step than with yes and no buttons: 986 reveals only 985, and 985 in
// turn reveals 983 and 982. Unticking 986 hides and unticks all of them.
TEST_F(RulesTest, ReminderCascadeInTheTickBoxForm) {
    const std::vector<const char*> cluster{"986", "985", "983", "982"};
    Build(Reminders("n", cluster));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, false, false, false}));
    Click(Box("986"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, true, false, false}));
    Click(Box("985"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, true, true, true}));
    Click(Box("983"));
    Click(Box("986"));
    EXPECT_EQ(Visible(cluster), (std::vector<bool>{true, false, false, false}));
    for (const char* entry : {"985", "983", "982"}) {
        EXPECT_FALSE(Box(entry)->isChecked()) << entry;
    }
}

// The two forms fill different lists: yes/no pairs go into vorsorgeToggleGroups, tick boxes into
// vorsorgeToggles. Three reminders give three entries in the matching list, and a reset must empty
// it before the next build.
TEST_F(RulesTest, ReminderListsAreEmptiedWithTheForm) {
    Build(Reminders("j", {"987", "986", "982"}));
    EXPECT_EQ(builder->builder().rules().vorsorgeControl()->vorsorgeToggleGroups.size(), 3);
    builder->ResetBoegenUI();
    EXPECT_TRUE(builder->builder().rules().vorsorgeControl()->vorsorgeToggleGroups.isEmpty());
    Build(Reminders("n", {"986", "985", "982"}));
    EXPECT_TRUE(builder->builder().rules().vorsorgeControl()->vorsorgeToggleGroups.isEmpty());
    EXPECT_EQ(builder->builder().rules().vorsorgeControl()->vorsorgeToggles.size(), 3);
}
