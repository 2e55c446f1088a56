// Answers of a broken or hostile platform and practice server end as the link's texts,
// never as a crash.
#include "link/answersending.h"
#include "link/login.h"
#include "link/patientcommands.h"
#include "link/questionnairecommands.h"
#include "link/session.h"
#include "linkfixture.h"

namespace {
// `inner` wrapped in `depth` arrays.
QByteArray nested(int depth, const QByteArray& inner = "0") {
    // For example, nested(2) gives [[0]].
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}
}  // namespace

TEST_F(LinkTest, HostileLookupAnswersEndAsTheWrongClientNumberMessage) {
    struct Case {
        const char* what;
        QByteArray answer;
        QString errMsg;
    };
    // At 200,000 levels the JSON cannot be read at all, which ends as timeOut, as does a number
    // too large for a double. At 200 levels it can be read, and the error is merely of the wrong
    // type, hence unknownError. A numeric message is turned into text, so 42 is kept as "42".
    const Case cases[] = {
        {"an error nested 200,000 arrays deep", "{\"error\": " + nested(200000) + "}",
         germanMessage("timeOut")},
        {"a number beyond double", R"({"error": 1e999, "id": "P", "publicKey": "x"})",
         germanMessage("timeOut")},
        {"an error message that is a list",
         R"({"error": {"type": "x", "message": [[1], {"a": [2]}]}})",
         germanMessage("unknownError")},
        {"an error that is a list", "{\"error\": " + nested(200) + "}",
         germanMessage("unknownError")},
        {"an error message that is a number", R"({"error": {"message": 42}})", "42"},
        {"an id that is no string", R"({"id": ["P"], "publicKey": "AAAA"})", ""},
    };
    overlay.expect(kWrongClientNumber);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set as if the lookup were still running. The reader has to clear it even for an unusable
        // answer, or the link would stay busy.
        state().bAlreadyCallingEService = true;
        link->Session().ReadGetParticipant(c.answer);
        // The last case expects an empty text although the case before left "42" on the same link,
        // so each lookup must also clear the old error.
        EXPECT_EQ(state().errMsg, c.errMsg);
        EXPECT_TRUE(state().halvoUid.isEmpty());
        EXPECT_FALSE(state().bAlreadyCallingEService);
    }
}

TEST_F(LinkTest, HostileSessionAnswersEndWithATextAndOfferANewSession) {
    struct Case {
        const char* what;
        QByteArray answer;
        QString text;
    };
    knowPractice();
    // The first four answers pass through practice.answer, so their damage shows up after
    // decryption. The last is plain, as an error from the platform itself would be.
    const Case cases[] = {
        {"a decrypted answer nested 200,000 arrays deep", practice.answer(nested(200000)),
         germanMessage("timeOut")},
        {"a decrypted answer with a deep member",
         practice.answer(QString::fromLatin1("{\"mandanten\": " + nested(100000) + "}")),
         germanMessage("timeOut")},
        {"neither tenants nor error", practice.answer("{}"), germanMessage("unknownError")},
        {"an error that is an object without message",
         practice.answer(R"({"error": {"code": [5]}})"), germanMessage("unknownError")},
        {"a platform error nested deep", "{\"error\": " + nested(200000) + "}",
         germanMessage("timeOut")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlay.expect(c.text);
        // Set beforehand so that the check after the click means something: the flag can be false
        // there only if it was cleared on the way.
        link->Session().SetStartSessionConnection(true);
        link->Session().ReadGetStartSessionResponse(c.answer);
        EXPECT_EQ(overlay.lastText(), c.text);
        EXPECT_FALSE(overlay.lastText().isEmpty());
        EXPECT_FALSE(link->KorviSessionOK());
        ASSERT_TRUE(overlay.clickButton());
        EXPECT_FALSE(link->Session().GetStartSessionConnection())
            << "the button starts a new session";
    }
}

TEST_F(LinkTest, TenantsWithoutAUsableNumberOrNameAreSkippedAndAListColourIsIgnored) {
    knowPractice();
    // Taking over the practice's colour is switched on, so the colour below is ignored for its
    // value and not because of the setting.
    environment.setSetting("farbuebernahme", "true");
    const QString answer = QStringLiteral(
        R"({"mandanten": [{"mdid": null, "name": "A"}, {"mdid": [1], "name": "B"},
                          {"mdid": {"n": 1}, "name": "C"}, {"mdid": true, "name": "D"},
                          {"mdid": 5, "name": [["E"]]}, {"mdid": "6", "name": "F"}],
            "sessionid": "S-1", "color": [["#fff"]]})");
    link->Session().ReadGetStartSessionResponse(practice.answer(answer));
    EXPECT_TRUE(link->KorviSessionOK());
    // Of six tenants one remains. Null, a list, an object and true are no usable numbers, and
    // tenant 5 has a list for a name. The string "6" is accepted as a number. The ASSERT also
    // protects the call to first() below.
    ASSERT_EQ(link->Login().GetTenants().size(), 1);
    EXPECT_EQ(link->Login().GetTenants().first().caption(), "6 - F");
    EXPECT_EQ(dropDown.count(), 1);
    // An unusable colour must be neither stored nor applied.
    EXPECT_FALSE(environment.hasSetting("PraxColor"));
    EXPECT_EQ(colorings, 0);
}

// The 250 levels can still be read, so this answer ends as unknownError and not as timeOut. A
// message of true or null is not turned into text, unlike the number 42 in the lookup test.
TEST_F(LinkTest, HostileLoginAnswersEndAsTheUnknownErrorWithoutCrashing) {
    for (const QByteArray& answer :
         {"{\"error\": " + nested(250) + "}", QByteArray(R"({"error": {"message": true}})"),
          QByteArray(R"({"error": {"message": null}})")}) {
        SCOPED_TRACE(answer.left(40).toStdString());
        renewLink();
        overlay.allowAny();
        knowPractice();
        state().sessionID = "S-1";
        link->Login().ReadGetLoginResponse(practice.answer(QString::fromLatin1(answer)));
        EXPECT_EQ(state().errMsg, germanMessage("unknownError"));
        EXPECT_FALSE(link->Login().GetLoggedIn());
        EXPECT_FALSE(overlay.lastText().isEmpty());
    }
}

namespace {
// The practice server's answers a hostile relay made of the real ones, one member changed.
const char* const kMutatedAnswers[] = {
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": 3})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": 4})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": 5})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": -1})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": null})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": true})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": ""})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": "0"})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": []})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "S-1", "error": {}})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": 17, "error": 0})",
    R"({"mandanten": [{"mdid": 1, "name": "Nord"}], "sessionid": "", "error": 0})",
    R"({"patienten": [{"patname": ["Muster"], "patnr": {"n": 1}}], "error": 0})",
    R"({"patienten": "Muster", "error": 0})",
    R"([[{"lfdfragebogen": "1", "bezeichnung": "A", "antwortvorhanden": "2099x"}], 0])",
    R"({"fragebogen": {"lfdfragebogen": 1}, "error": 0})",
    R"({"result": "nein", "error": 0})",
    R"({"error": "0"})",
    R"({"error": 0.0})",
    R"({})",
    R"({"error": 0})",
};

// Gives the readers of different commands one common form, so that a single loop can run them all.
// The label is more than a name for the report: the test compares it with "session start" to add a
// check for that command.
struct Reader {
    const char* what;
    std::function<void(ESConnect&, const QByteArray&)> read;
};

const PatData kPatient{"Muster", "Max", "19700101", "1001"};

// Supplies what a reader needs besides the answer, such as the patient or the form request, from
// fixed values. Each of the five readers gets all 21 answers, including those shaped for another
// command, which makes 105 combinations.
std::vector<Reader> commandReaders() {
    return {
        {"session start",
         [](ESConnect& l, const QByteArray& r) { l.Session().ReadGetStartSessionResponse(r); }},
        {"search",
         [](ESConnect& l, const QByteArray& r) { l.Patients().ReadSearchPatsResponse(r); }},
        {"list",
         [](ESConnect& l, const QByteArray& r) {
             // The patient comes from the request and not from the answer, so a damaged answer
             // cannot change whose list this is.
             l.Questionnaires().ReadGetAnamneseboegenResponse(r, kPatient);
         }},
        {"load",
         [](ESConnect& l, const QByteArray& r) {
             l.Questionnaires().ReadGetAnamResponse(
                 r, FormRequest{kPatient, "Muster, Max", "  1", false});
         }},
        {"send",
         [](ESConnect& l, const QByteArray& r) { l.Sending().ReadGetAnamResponseAnswer(r); }},
    };
}
}  // namespace

// Does not fix which answer counts as a success, only that no combination leaves the user stuck:
// the busy flag is cleared, and an overlay that is still open has a text and a working button.
TEST_F(LinkTest, MutatedAnswersToEveryCommandEndInSuccessOrAMessageWithAWayForward) {
    for (const Reader& reader : commandReaders()) {
        for (const char* mutated : kMutatedAnswers) {
            SCOPED_TRACE(std::string(reader.what) + ": " + mutated);
            renewLink();
            overlay.allowAny();
            // The overlay outlives the link, so a message from the combination before is closed
            // here. Otherwise the checks on IsOpen could be looking at an old message.
            overlay.CloseFortschrittText();
            knowPractice();
            state().sessionID = "S-1";
            state().bAlreadyCallingEService = true;
            link->Session().SetStartSessionConnection(true);
            // The altered answer is wrapped as a valid practice answer, so it gets past decryption
            // and reaches the code that reads its members.
            reader.read(*link, practice.answer(QString::fromUtf8(mutated)));
            EXPECT_FALSE(state().bAlreadyCallingEService);
            // A send's return to the login screen has had its time.
            loop.advance(3.0);
            // A closed message after a session start must leave a session to log in to.
            if (!overlay.IsOpen() && std::string(reader.what) == "session start")
                EXPECT_TRUE(link->KorviSessionOK());
            if (overlay.IsOpen()) {
                EXPECT_TRUE(overlay.isButtonVisible()) << overlay.currentText().toStdString();
                EXPECT_FALSE(overlay.currentText().isEmpty());
                // Stops the test on a missing button, since the next line uses the pointer.
                ASSERT_NE(overlay.GetButton(), nullptr);
                // A visible button without a handler would be a dead end, so being visible is not
                // enough.
                EXPECT_GT(overlay.GetButton()->handlerCount(), 0);
            }
        }
    }
}
