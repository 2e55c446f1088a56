/*
 * Tests what a filled form sends back: which questions appear, in what wording, and when a missing
 * or malformed answer stops the send. Pages() writes the document, Build() turns it into widgets,
 * and the tests click or type into modules found by their entry key before comparing the collected
 * answers or the payloads in `sent` with expected JSON. pflichtantwort() runs the check, so it
 * comes before pflichFehl() and pflichtFehlEntry(), which tell where that check stopped.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "formfixture.h"

namespace {

// Each inner list becomes one page under a heading whose key is 100 plus the page number, so 101
// for the first. The key overwrites the group of every entry on the page, which is why the tests
// pass an empty group. The pages are taken by value because their entries are changed and moved
// out.
ordered_json Pages(const char* threestate, std::vector<std::vector<ordered_json>> pages,
                   ordered_json empfart = nullptr) {
    ordered_json results = ordered_json::array();
    int group = 1;
    for (auto& page : pages) {
        const std::string key = std::to_string(100 + group);
        results.push_back(Heading(key.c_str(), key.c_str(), ("Seite " + key).c_str()));
        for (auto& entry : page) {
            entry["lfdgroup"] = key;
            results.push_back(std::move(entry));
        }
        ++group;
    }
    return Document(threestate, std::move(results), std::move(empfart));
}

// With nullopt the antwort member is left out altogether, which is a different expectation from an
// empty string.
ordered_json Answer(const char* entry, std::optional<const char*> antwort) {
    ordered_json answer{{"lfdfragebogenentry", entry}};
    if (antwort) {
        answer["antwort"] = *antwort;
    }
    return answer;
}

}  // namespace

class AnswerTest : public FormTest {
protected:
    // The field may hold a stored answer, so it is cleared first; otherwise the keys would add to
    // that text. The entry must have a module with a text field, as neither pointer is checked.
    void Type(const char* entry, const QString& text) {
        QLineEdit* field = Module(QString::fromLatin1(entry))->field;
        field->clear();
        QTest::keyClicks(field, text);
    }
};

TEST_F(AnswerTest, UnansweredJaNeinQuestionsOnlyAppearWhenMandatory) {
    // The fifth argument of Entry is the stored answer, and "j" as the sixth makes the question
    // mandatory. So entry 1 goes out with an empty answer, the optional entry 2 is left out, and 3
    // and 4 return their stored j and n.
    Build(Pages("j", {{Entry("  1", "", "a", "Pflicht", "", "j"), Entry("  2", "", "a", "Frei"),
                       Entry("  3", "", "a", "Ja", "j"), Entry("  4", "", "a", "Nein", "n")}}));
    EXPECT_EQ(builder->CollectAnswers(),
              ordered_json({Answer("  1", ""), Answer("  3", "j"), Answer("  4", "n")}));
    EXPECT_FALSE(builder->pflichtantwort());
    EXPECT_EQ(builder->pflichFehl(), 1);
    EXPECT_EQ(builder->form().mandatory().pflichtFehlEntry(), QStringLiteral("  1"));
    QTest::mouseClick(Module(QStringLiteral("  1"))->nein(), Qt::LeftButton);
    EXPECT_TRUE(builder->pflichtantwort());
}

TEST_F(AnswerTest, TickBoxesAnswerOnlyWhenTicked) {
    Build(Pages("n", {{Entry("  1", "", "a", "A", "", "j"), Entry("  2", "", "a", "B", "j")}}));
    EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("  2", "j")}));
    // An unticked box never blocks sending, mandatory or not.
    EXPECT_TRUE(builder->pflichtantwort());
    // The stored "j" had ticked this box, so the click unticks it and the entry vanishes from the
    // answers instead of going out as "n".
    QTest::mouseClick(Module(QStringLiteral("  2"))->toggle, Qt::LeftButton);
    EXPECT_EQ(builder->CollectAnswers(), ordered_json::array());
}

TEST_F(AnswerTest, TextFieldsAnswerByContentAndMandatoryFlag) {
    // An empty optional text field still appears, but without antwort, unlike an unanswered
    // optional Ja/Nein question, which is dropped. The mandatory one carries an empty string.
    Build(Pages("j", {{Entry("  1", "", "e", "Optional"), Entry("  2", "", "e", "Pflicht", "", "j"),
                       Entry("  3", "", "e", "Text", "Zahnschmerzen")}}));
    EXPECT_EQ(builder->CollectAnswers(),
              ordered_json({Answer("  1", std::nullopt), Answer("  2", ""),
                            Answer("  3", "Zahnschmerzen")}));
}

TEST_F(AnswerTest, DatesGoBackAsKorviDates) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Day, month and year are turned round and the dots dropped: "01.02.84" has its year read as
    // 1984 and goes out as 19840201. The stored 19700101 matches neither case, so sending it in
    // place of the typed date would fail.
    const Case cases[] = {{"24.12.2001", "20011224"}, {"01.02.84", "19840201"}};
    for (const Case& c : cases) {
        Build(Pages("j", {{Entry("933", "", "e", "Geburtsdatum", "19700101")}}));
        Type("933", QString::fromLatin1(c.typed));
        EXPECT_TRUE(builder->pflichtantwort()) << c.typed;
        EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("933", c.sent)})) << c.typed;
    }
    // Nothing is typed here, so the stored leap day has to come back as it was.
    Build(Pages("j", {{Entry("933", "", "e", "Geburtsdatum", "19840229")}}));
    EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("933", "19840229")}));
}

TEST_F(AnswerTest, ADateThatIsNoDateStopsTheSendOnItsPage) {
    const char* notDates[] = {"1.1.1990", "31.02.2020", "morgen", "12.12.12.1"};
    for (const char* typed : notDates) {
        Build(Pages("j", {{Entry("  1", "", "e", "Name", "Meier", "j")},
                          {Entry("933", "", "e", "Geburtsdatum", "")}}));
        Type("933", QString::fromLatin1(typed));
        EXPECT_FALSE(builder->pflichtantwort()) << typed;
        EXPECT_EQ(builder->pflichFehl(), 2) << typed;
        EXPECT_TRUE(builder->form().mandatory().pflichtFehlIsDate()) << typed;
        // Never sent as a broken date.
        EXPECT_EQ(AnswerOf(QStringLiteral("933")), Answer("933", std::nullopt)) << typed;
    }
}

TEST_F(AnswerTest, ReadOnlyEntriesGoBackAsKorviSentThemWhateverWasShown) {
    // Entry 942 is mandatory and empty, yet goes back without antwort, where an editable mandatory
    // field would send an empty string. Entry 1 is optional and unanswered, so it is missing from
    // the expected list.
    Build(Pages("j", {{Entry("  1", "", "a", "F")},
                      {Entry("947", "", "e", "Versichert seit", "20200101"),
                       Entry("941", "", "e", "Kasse", "AOK \"Nord\""),
                       Entry("942", "", "e", "Leer", "", "j")}}));
    const ordered_json expected{Answer("947", "20200101"), Answer("941", "AOK \"Nord\""),
                                Answer("942", std::nullopt)};
    EXPECT_EQ(builder->CollectAnswers(), expected);
    builder->ShowPage(2);
    QApplication::processEvents();
    builder->ShowPage(1);
    EXPECT_EQ(builder->CollectAnswers(), expected);
    // A read-only entry cannot be filled in, so it never blocks the send.
    EXPECT_TRUE(builder->pflichtantwort());
}

TEST_F(AnswerTest, ReferralAnswersNameTheChoiceAndTheName) {
    struct Case {
        int index;
        const char* name;
        const char* sent;
    };
    // A name is joined to the choice with " - ", and an empty name drops the separator too. The
    // document's own choices follow the two fixed ones, so index 2 is its first item, Homepage.
    const Case cases[] = {{0, "", "persönliche Empfehlung"},
                          {0, "Frau Schulz", "persönliche Empfehlung - Frau Schulz"},
                          {1, "", "überwiesen von"},
                          {1, "Dr. Meyer", "überwiesen von - Dr. Meyer"},
                          {2, "", "Homepage"},
                          {3, "", "Kinder\"garten"}};
    for (const Case& c : cases) {
        Build(Pages("j", {{Entry("988", "", "p", "Wie?", "")}}, {"Homepage", "Kinder\"garten"}));
        WindowModule* module = Module(QStringLiteral("988"));
        module->dropdown->setCurrentIndex(c.index);
        if (*c.name != '\0') {
            QTest::keyClicks(module->field, QString::fromUtf8(c.name));
        }
        EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("988", c.sent)})) << c.sent;
    }
}

TEST_F(AnswerTest, AnAppointmentWishAnswersOnlyWhenChanged) {
    Build(Pages("j", {{Entry("992", "", "t", "Wochentag", "")}}));
    EXPECT_EQ(builder->CollectAnswers(), ordered_json::array());
    Module(QStringLiteral("992"))->wunschTag()->setCurrentIndex(2);
    // The separator stays even while no time is chosen, unlike in a referral without a name.
    EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("992", "Montag - ")}));
    Module(QStringLiteral("992"))->wunschZeit()->setCurrentIndex(2);
    EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("992", "Montag - vormittags")}));
}

TEST_F(AnswerTest, ACareLevelAlwaysAnswersWithTheShownOption) {
    // The stored "2" only selects the option; what goes back is the option's whole text, without
    // the user having touched it.
    Build(Pages("j", {{Entry("970", "", "c", "Pflegegrad", "2")}}));
    EXPECT_EQ(builder->CollectAnswers(), ordered_json({Answer("970", "2-Pflegegrad 2")}));
}

TEST_F(AnswerTest, TheFirstMissingMandatoryAnswerNamesItsPage) {
    // Pages 1 and 2 are complete, so the check stops on page 3, at the first of its two gaps. Once
    // both are filled it moves on to page 4.
    Build(Pages("j", {{Entry("  1", "", "a", "A", "j", "j")},
                      {Entry("  2", "", "e", "B", "da", "j")},
                      {Entry("  3", "", "a", "C", "", "j"), Entry("  4", "", "e", "D", "", "j")},
                      {Entry("  5", "", "a", "E", "", "j")}}));
    EXPECT_FALSE(builder->pflichtantwort());
    EXPECT_EQ(builder->pflichFehl(), 3);
    EXPECT_EQ(builder->form().mandatory().pflichtFehlEntry(), QStringLiteral("  3"));
    QTest::mouseClick(Module(QStringLiteral("  3"))->ja(), Qt::LeftButton);
    Type("  4", QStringLiteral("x"));
    EXPECT_FALSE(builder->pflichtantwort());
    EXPECT_EQ(builder->pflichFehl(), 4);
    QTest::mouseClick(Module(QStringLiteral("  5"))->nein(), Qt::LeftButton);
    EXPECT_TRUE(builder->pflichtantwort());
}

TEST_F(AnswerTest, ThePayloadKeepsItsMemberOrderAndTheSignatureOnlyWhenSwitchedOn) {
    FormInput input;
    input.patID = QStringLiteral("4711");
    input.lfdfragebogen = QStringLiteral(" 2");
    Build(input,
          Pages("j", {{Entry("  1", "", "a", "A", "j")}, {Entry(" 19", "", "e", "Name", "")}}));
    builder->payload().sessionid = QStringLiteral("S-1");
    Type(" 19", QStringLiteral(R"(O"Neil \ Sohn)"));

    // The same image is sent before and after signatureOn is set, so the two payloads show what
    // the switch alone changes.
    builder->SendImageString(QStringLiteral("iVBORw0KGgo="));
    settings.signatureOn = true;
    builder->SendImageString(QStringLiteral("iVBORw0KGgo="));
    ASSERT_EQ(sent.size(), 2u);

    // ordered_json iterates in insertion order, so this list checks the sequence of the members
    // and not just their presence.
    std::vector<std::string> members;
    for (const auto& [key, value] : sent[1].items()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"sessionid", "patnr", "fragebogenart",
                                                 "lfdfragebogen", "unterschrift", "data"}));
    EXPECT_FALSE(sent[0].contains("unterschrift"));
    EXPECT_EQ(sent[1]["sessionid"], "S-1");
    EXPECT_EQ(sent[1]["patnr"], "4711");
    EXPECT_EQ(sent[1]["fragebogenart"], "a");
    EXPECT_EQ(sent[1]["lfdfragebogen"], " 2");
    EXPECT_EQ(sent[1]["unterschrift"], "iVBORw0KGgo=");
    EXPECT_EQ(sent[1]["data"],
              ordered_json({Answer("  1", "j"), Answer(" 19", R"(O"Neil \ Sohn)")}));
    // Standard escaping on the wire, and the same text after reading it back.
    const std::string wire = sent[1].dump();
    EXPECT_NE(wire.find(R"(O\"Neil \\ Sohn)"), std::string::npos) << wire;
    EXPECT_EQ(ordered_json::parse(wire)["data"][1]["antwort"], R"(O"Neil \ Sohn)");
    // Sending empties the plain-text size registry.
    EXPECT_TRUE(builder->form().textSchriftgroesse().isEmpty());
}

TEST_F(AnswerTest, AStoredAnswerWithQuotesAndBackslashesGoesBackUnchanged) {
    // In a raw literal the backslashes stand for themselves: the text ends in two backslashes and
    // an n, not in a line break. Unescaping it once too often would shorten it and fail the
    // comparison.
    const char* stored = R"(Allergie gegen "Penicillin" \ Jod \\n)";
    Build(Pages("j", {{Entry("  7", "", "e", "Allergien", stored)}}));
    builder->SendDialog();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["data"], ordered_json({Answer("  7", stored)}));
}
