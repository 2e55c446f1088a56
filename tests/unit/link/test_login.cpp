/*
 * Drives a login from the open session to its outcome by feeding answers straight into the
 * readers, with no request sent. The usual course is to open a session, pick a tenant in the
 * drop-down, remember the credentials and then read the login answer. That order matters, because
 * the answer is judged with whatever tenant and password are set by then. An accepted login shows
 * in the count of forwards and in loginAccepted, a refused one in the overlay text. The session
 * flag tells whether the user can simply try again or needs a new session.
 */
#include "link/login.h"
#include "link/session.h"
#include "linkfixture.h"

namespace {
// One number comes as a JSON number and one as text with blanks, and the switches are opposite, so
// each tenant can be told apart by its results.
const QString kTenants = R"([
    {"mdid": 3, "name": "Nord", "formulare": [{"archivieren": "j", "pdfspeichern": "n"}]},
    {"mdid": " 12 ", "name": "Süd", "formulare": [{"archivieren": "n", "pdfspeichern": "j"}]}
])";
}  // namespace

class LoginTest : public LinkTest {
protected:
    // Can be called repeatedly within a test. The answer has no error field and still opens the
    // session. The ASSERT leaves only this helper, not the calling test.
    void openSession() {
        knowPractice();
        link->Session().ReadGetStartSessionResponse(practice.answer(
            QStringLiteral(R"({"mandanten": %1, "sessionid": "S-1"})").arg(kTenants)));
        ASSERT_TRUE(link->KorviSessionOK());
    }
};

TEST_F(LoginTest, ASuccessfulLoginDerivesTheTenantNumberAndGoesOn) {
    struct Case {
        int index;
        QString mdid;
        bool archivieren;
        bool pdf;
    };
    // Index 0 turns the number 3 into " 3", filled up to two characters; index 1 turns " 12 " into
    // "12", trimmed and already wide enough.
    for (const Case& c : {Case{0, " 3", true, false}, Case{1, "12", false, true}}) {
        openSession();
        // Must come after openSession(), which fills the drop-down again and thereby sets its
        // index.
        dropDown.setCurrentIndex(c.index);
        link->Login().RememberLogin("anna", "geheim");
        link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
        EXPECT_TRUE(link->Login().GetLoggedIn());
        EXPECT_EQ(link->Login().GetMdid(), c.mdid);
        EXPECT_EQ(link->Login().GetArchivieren(), c.archivieren);
        EXPECT_EQ(link->Login().GetPDFSichern(), c.pdf);
        EXPECT_EQ(environment.setting("korviok"), "1");
        EXPECT_FALSE(state().bAlreadyCallingEService);
    }
    // The counter runs across both cases, one forward for each accepted login.
    EXPECT_EQ(forwards, 2);
}

// A login never creates a stored password by itself, it only brings an existing one up to date.
TEST_F(LoginTest, TheStoredPasswordIsReplacedOnlyWhenOneExists) {
    openSession();
    link->Login().RememberLogin("anna", "erstes");
    // An answer without an error field counts as success; otherwise the second half could not
    // replace "alt" by "neu".
    link->Login().ReadGetLoginResponse(practice.answer("{}"));
    EXPECT_FALSE(environment.hasKorviLoginPW());

    environment.SetKorviLoginPW("alt");
    link->Login().RememberLogin("anna", "neu");
    link->Login().ReadGetLoginResponse(practice.answer("{}"));
    EXPECT_TRUE(environment.korviLoginPWMatches("neu"));
}

TEST_F(LoginTest, RefusedLoginsShowTheTableTextAndStayOnTheLoginScreen) {
    struct Case {
        QString answer;
        QString text;
    };
    const Case cases[] = {
        {R"({"error": 4})", germanMessage("korvias_LoginWrong")},
        {R"({"error": 1})", germanMessage("korvias_InputMissing")},
    };
    for (const Case& c : cases) {
        // The expected text is announced to the overlay before the answer is read, as reading it
        // shows the text at once.
        openSession();
        overlay.expect(c.text);
        link->Login().ReadGetLoginResponse(practice.answer(c.answer));
        EXPECT_FALSE(link->Login().GetLoggedIn());
        EXPECT_EQ(overlay.lastText(), c.text);
        EXPECT_TRUE(overlay.isButtonVisible());
        // A refusal leaves the session open, so corrected input can be sent without starting a new
        // one.
        EXPECT_TRUE(link->KorviSessionOK());
    }
    EXPECT_EQ(forwards, 0);
}

TEST_F(LoginTest, AnExpiredOrUnknownSessionOffersANewOne) {
    for (const char* answer : {R"({"error": 5})", R"({"error": 6})"}) {
        // Needed in each pass, because error 5 and error 6 both end the session.
        openSession();
        overlay.expect("Fehler bei der Verbindung.");
        link->Login().ReadGetLoginResponse(practice.answer(answer));
        EXPECT_FALSE(link->KorviSessionOK()) << answer;
        EXPECT_EQ(overlay.lastText(), "Fehler bei der Verbindung.");
        EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
        // The busy flag has to be down again, or a later DoLogin would be dropped.
        EXPECT_FALSE(state().bAlreadyCallingEService);
    }
}

TEST_F(LoginTest, ALoginWhileARequestIsUnderWayIsDropped) {
    openSession();
    state().bAlreadyCallingEService = true;
    // Dropped without a message and before the password reaches the state, so the request under
    // way keeps its own data.
    link->DoLogin("anna", "geheim");
    EXPECT_TRUE(overlay.texts().isEmpty());
    EXPECT_TRUE(state().loginPw.isEmpty());
}

TEST_F(LoginTest, TenantSwitchesAreFalseBeforeAnyTenantListOrOutsideIt) {
    EXPECT_FALSE(link->Login().GetArchivieren());
    EXPECT_FALSE(link->Login().GetPDFSichern());
    openSession();
    // Replaces the two tenants of the session by none, so the login is accepted with no entry to
    // read the switches from.
    link->Login().SetMandantDropDown(nlohmann::ordered_json::array());
    link->Login().ReadGetLoginResponse(practice.answer("{}"));
    EXPECT_FALSE(link->Login().GetArchivieren());
    EXPECT_FALSE(link->Login().GetPDFSichern());
}

TEST_F(LoginTest, TheStoredTenantChoiceIsRestoredAndBroughtIntoRange) {
    struct Case {
        QString stored;
        int index;
    };
    // With two tenants the valid indexes are 0 and 1: "7" is brought down to 1 and "-2" up to 0.
    for (const Case& c : {Case{"1", 1}, Case{"7", 1}, Case{"-2", 0}, Case{"0", 0}}) {
        environment.setSetting("SelectedMandant", c.stored);
        link->Login().SetMandantDropDown(nlohmann::ordered_json::parse(kTenants.toStdString()));
        EXPECT_EQ(dropDown.currentIndex(), c.index) << c.stored.toStdString();
    }
}

TEST_F(LoginTest, FillingTheTenantsReportsAChangeEvenWithTheSameFirstTenant) {
    link->Login().SetMandantDropDown(nlohmann::ordered_json::parse(kTenants.toStdString()));
    int changes = 0;
    // Connected after the first fill, so only the second one counts. QComboBox emits this signal
    // only when the index really changes; ending at 0 again, the fill must pass through another
    // index. How many changes that takes is left open, hence at least one.
    QObject::connect(&dropDown, &QComboBox::currentIndexChanged, [&] { ++changes; });
    link->Login().SetMandantDropDown(nlohmann::ordered_json::parse(kTenants.toStdString()));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(dropDown.currentIndex(), 0);
}

TEST_F(LoginTest, TheAcceptedLoginCarriesTheChosenTenantToThoseWhoGoOn) {
    struct Case {
        int index;
        QString name;
        QString mdid;
    };
    for (const Case& c : {Case{0, "Nord", " 3"}, Case{1, "Süd", "12"}}) {
        SCOPED_TRACE(c.index);
        openSession();
        dropDown.setCurrentIndex(c.index);
        QList<Tenant> carried;
        QStringList numbers;
        const QMetaObject::Connection watch =
            QObject::connect(link.get(), &ESConnect::loginAccepted,
                             [&](const QString&, const QString& mdid, const Tenant& tenant) {
                                 carried << tenant;
                                 numbers << mdid;
                             });
        link->Login().RememberLogin("anna", "geheim");
        link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
        // The lists belong to this pass of the loop. A connection left in place would write into
        // destroyed lists on the next login.
        QObject::disconnect(watch);
        ASSERT_EQ(carried.size(), 1);
        EXPECT_EQ(carried.first().name, c.name);
        // The signal carries the full entry from the login's own list, while the number beside it
        // is the filled-up form, " 3" for "3".
        EXPECT_EQ(carried.first(), link->Login().GetTenants()[c.index]);
        EXPECT_EQ(numbers, QStringList{c.mdid});
    }
}

// A session without tenants opens all the same. The signal still comes exactly once and carries a
// default Tenant, so receivers have to cope with empty fields.
TEST_F(LoginTest, WithoutATenantTheAcceptedLoginCarriesAnEmptyOne) {
    knowPractice();
    link->Session().ReadGetStartSessionResponse(
        practice.answer(R"({"mandanten": [], "sessionid": "S-1"})"));
    ASSERT_TRUE(link->KorviSessionOK());
    QList<Tenant> carried;
    QObject::connect(
        link.get(), &ESConnect::loginAccepted,
        [&](const QString&, const QString&, const Tenant& tenant) { carried << tenant; });
    link->Login().RememberLogin("anna", "geheim");
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
    ASSERT_EQ(carried.size(), 1);
    EXPECT_EQ(carried.first(), Tenant());
}
