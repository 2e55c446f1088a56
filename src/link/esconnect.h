#pragma once

#include "link/crypto.h"
#include "link/earlieranswers.h"
#include "link/endpoints.h"
#include "link/errorclassifier.h"
#include "link/formrequest.h"
#include "link/linkhooks.h"
#include "link/linkreports.h"
#include "link/linkstate.h"
#include "link/questionnairelist.h"
#include "link/questionnaireload.h"
#include "link/stafflogin.h"
#include "link/tenantlist.h"
#include "link/transport.h"
#include "link/transportpartner.h"
#include "platform/frameloop.h"
#include "platform/http/httpclient.h"
#include "platform/result.h"
#include "settings/linkcontrol.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

class LinkEnvironment;

// The practice-server link: finds the practice on the platform, opens the practice server's
// session, logs staff in and carries every command. It shows nothing itself: what happened
// leaves by signals, and a presenter of the screens puts it on the overlay, the tenant
// dropdown and the connection indicator.
class ESConnect : public QObject, public LinkControl, public TransportPartner {
    Q_OBJECT
public:
    struct Parts {
        FrameLoop* loop = nullptr;
        LinkEnvironment* environment = nullptr;
        LinkHooks hooks;
    };

    static constexpr const char* kCertificateResources[] = {
        ":/Certificates/addtrust.intermediate",
        ":/Certificates/thawte.intermediate",
        ":/Certificates/addtrust.root",
        ":/Certificates/addtrust2.root",
        ":/Certificates/comodo_rsa_domain_validation",
        ":/Certificates/thawte.root"};

    explicit ESConnect(Parts parts, QObject* parent = nullptr);
    ~ESConnect() override;

    // The link registered by the composition root, or nullptr.
    static ESConnect* Instance();
    // Forgets the login and the per-request state of the registered link (one per app).
    static void Reset();
    // The same on this link.
    void ResetState();

    // The screens the link calls into; the composition root sets them before Start.
    LinkHooks& Hooks() { return parts.hooks; }

    // Drops the practice and the session and starts again from the participant lookup at the
    // stored client number (chosen anew: it may be another practice). Whatever belonged to
    // the practice left goes with it: the open form, the tenant, the patient, its texts.
    void Relogin(bool showText);

    // The credentials of the login about to be sent, kept in memory for a later relogin.
    void RememberLogin(const QString& loginName, const QString& pw);

    // The state every screen reaches through this link. Lives in memory only.
    LinkState state;

    // Start-up: certificates, crypto, error table, layout defaults, and the connection
    // half a second later.
    void Start();
    // The packaged certificates in their fixed order; stops at the first that fails.
    static Status LoadCertificates(QList<QSslCertificate>& x509Collection);

    // The tool and the tests point the link at another platform and trust set.
    void SetEndpoints(const Endpoints& endpoints);
    void SetTrustedCertificates(const QList<QSslCertificate>& certificates);
    HttpClient& Http() { return *http; }

    // Envelope and opening of answers.
    Result<QByteArray> GetEncrpytedJSONCommand(const QString& data);
    std::optional<nlohmann::ordered_json> DecryptResponse(const QByteArray& r) const;
    // DecryptResponse, and what it says about the link: an opened answer shows the connection
    // green; one the practice could not give (it cannot open our commands any more, e.g. after
    // a restart with a new key, or it did not answer) shows it red, and the next command is
    // replaced by a fresh lookup and session start.
    std::optional<nlohmann::ordered_json> OpenAnswer(const QByteArray& r);
    QString HandleErrors(const std::optional<nlohmann::ordered_json>& obj);
    // The reader pattern of the commands after the login: open and classify the answer, run
    // `success` with it or report the error (or offer a new session), release the busy flag.
    void ReadAnswer(const QByteArray& r,
                    const std::function<void(const nlohmann::ordered_json&)>& success);
    // Sends one encrypted command, unless a request is under way. `failed` replaces the
    // failure steps of a failed transfer (OnTransferFailed) where given.
    bool SendCommand(const QString& command, Transport::CallReadResponse reader,
                     Transport::CallTransferFailed failed = {});

    // Session.
    void StartSessionConnection();
    void SetStartSessionConnection(bool isOn);
    bool GetStartSessionConnection() const { return startSessionConnection; }
    void GetHalvoServer();
    void GetHalvoUID(const QString& trelvoId);
    void ReadGetParticipant(const QByteArray& r);
    void StartSession(const QString& trelvoId);
    void ReadGetStartSessionResponse(const QByteArray& r);
    // The per-frame step: starts the session once the practice is known and the link is free.
    // It is on the frame loop only while that is due, so an idle link costs no frame.
    void Update();
    bool HasFrameStep() const { return frameStep != 0; }
    bool KorviSessionOK() const { return !state.sessionID.isEmpty(); }
    bool EServiceSessionOK() const { return !state.halvoUid.isEmpty(); }
    QString GetSessionID() const { return state.sessionID; }
    bool GetLoggedIn() const { return state.bLoginOK; }
    bool KorviLoginOK() const { return state.bLoginOK; }
    bool CheckForSession();
    SessionState GetSessionState() const;

    // What the button under a reported failure does when clicked (failureShown,
    // retryOffered). Opening the options is the screens' business and does nothing here.
    void Retry(LinkRetry what);

    // Login and tenants.
    void SetMandantDropDown(const nlohmann::ordered_json& obj);
    const QList<Tenant>& GetTenants() const { return tenants; }
    // The tenant chosen for the next login: an index of GetTenants(), -1 for none.
    void SelectTenant(int index) { selectedTenant = index; }
    int GetSelectedTenant() const { return selectedTenant; }
    void DoLogin(const QString& loginName, const QString& pw);
    void ReadGetLoginResponse(const QByteArray& r);
    bool GetArchivieren() const;
    bool GetPDFSichern() const;
    QString GetMdid() const { return mdid; }

    // Sending the answers. The payload goes out with the tenant number and the session open
    // now; false when nothing went out (a request under way, or no session, for which a new
    // one is offered). After a lost session or a refused login the staff login of this form
    // is sent again first. The reader counts a send as done only on Korvi's numeric "error"
    // 0; anything else keeps the form for a send by hand.
    bool SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                    nlohmann::ordered_json jsonObj);
    void ReadGetAnamResponseAnswer(const QByteArray& r);

    // LinkControl
    void ClearErrorText() override;
    void BackToLoginScreen(double delaySeconds) override;
    // `scheduledIn`: the generation when the return was asked for (a task starts later).
    Task BackToLoginScreenTask(double time, quint64 scheduledIn);

    // TransportPartner
    QString halvoServer() const override { return halvoServerAddress; }
    void OnTransferFailed() override;

    // Requests after the login carry the generation they were sent in. Reset, the logout and
    // every teardown start a new one; an answer of an older generation is only logged. A new
    // generation frees the link for the next request, as Reset does.
    quint64 Generation() const { return generation; }
    void NewGeneration();
    Transport::CallReadResponse OfThisGeneration(const char* what,
                                                 Transport::CallReadResponse reader);
    // The failure steps for a request of this generation; a failure of an older one is only
    // logged, like its answers. `first` runs before them (same generation only).
    Transport::CallTransferFailed FailureOfThisGeneration(const char* what,
                                                          Transport::CallTransferFailed first = {});

    // Patient search: false when nothing was sent (busy, or no text).
    bool SearchPat(const QString& searchStr);
    void ReadSearchPatsResponse(const QByteArray& r);
    void ReadPatientSearchResults(const nlohmann::ordered_json& jsonResponse);

    // The questionnaire list of `patient`; false when nothing was sent because the link is busy.
    bool GetAnamneseboegen(const PatData& patient);
    void ReadGetAnamneseboegenResponse(const QByteArray& r, const PatData& patient);
    // One questionnaire for the patient of `request`; false when nothing was sent.
    bool GetPatAnamnesebogen(const FormRequest& request);
    void ReadGetAnamResponse(const QByteArray& r, const FormRequest& request);
    // The link's half of the way back from the form to the selection: login, session and
    // list stay, whatever was under way is of an older generation.
    void BackToAnamAuswahl();
    // The practice texts of the last questionnaire that brought them, cleaned.
    QString GetPraxEinleitungText() const { return praxEinleitungText; }
    QString GetPraxAbschlussText() const { return praxAbschlussText; }

    // Whether `candidate` is the password confirmed at the login of the staff member who
    // opened the form (or who is logged in now). Kept for the life of the form, whatever
    // happens to the session meanwhile; compared in constant time.
    bool StaffPasswordMatches(const QString& candidate) const;
    // That staff member's user name; empty without one.
    QString GetLoginName() const { return staffLogin.LoginName(); }
    // A send that may have reached the practice without its confirmation reaching us: before
    // the answers go out again, the patient's questionnaire list is asked whether they did.
    bool SendCheckDue() const { return sendCheck.due; }

    void SetVerbindung(IndicatorState indicator);
    IndicatorState GetVerbindung() const { return verbindung; }

    bool ansicht = false;

signals:
    // The connection moved on (a practice found, a session opened or lost, a login).
    void sessionStateChanged(SessionState state);
    // The connection indicator's new state; reported on changes only.
    void indicatorChanged(IndicatorState state);
    // A new tenant list and the index chosen from it (-1 when the list is empty).
    void tenantsChanged(const QList<Tenant>& tenants, int selected);
    // The practice server accepted the login; `mdid` is the tenant number of later commands.
    void loginAccepted(const QString& loginName, const QString& mdid);
    // The login was refused or failed; `errMsg` has been reported by failureShown.
    void loginRefused(const QString& errMsg);
    // A request is under way: a progress text without button.
    void progressShown(const QString& text);
    // Something failed: `text` (never empty) with a button that does `retry`.
    void failureShown(const QString& text, LinkRetry retry);
    // The text already shown stays; its button becomes a "try again" that does `retry`.
    void retryOffered(LinkRetry retry);
    // The answer awaited under a progress text arrived: the message goes away.
    void progressEnded();
    // Korvi confirmed the answers; the link returns to the login screen in 2 seconds and the
    // screens clear what was the patient's.
    void answersSent();
    // The hits of a patient search, in the practice server's order; `more` when the practice
    // server has more than the shown ones.
    void patientsFound(const QList<PatData>& patients, bool more);
    // The questionnaire list for `patient`, the patient the request was sent for.
    void questionnaireListArrived(const PatData& patient, const QuestionnaireList& list);
    // A questionnaire arrived for `request`: its document prepared for the form.
    void questionnaireArrived(const FormRequest& request, const QuestionnaireLoad& load);

private:
    void ApplyClassification(const ClassifiedAnswer& result);
    void OnLoginAccepted();
    void ShowFailure(const QString& text, LinkRetry retry);
    void ShowWrongClientNumber();
    void AdoptPraxColor(const nlohmann::ordered_json& answer);
    QString MessageText(const QString& key) const;
    // Reports the session state when it differs from the one reported last.
    void NoteSessionState();
    bool SessionStartDue() const;
    void ScheduleSessionStart();
    bool SendAnswers(const nlohmann::ordered_json& payload);
    void ReadSendRelogin(const QByteArray& r, const nlohmann::ordered_json& payload);
    // The step after the login before a resend: the list check, or the answers themselves.
    bool SendOrCheck(const nlohmann::ordered_json& payload);
    bool AskWhetherAnswersArrived(const nlohmann::ordered_json& payload);
    void ReadSendCheck(const QByteArray& r, const nlohmann::ordered_json& payload);
    void OnAnswersConfirmed();
    void OnSendMayHaveArrived();
    // The dates of earlier answers of the last list read, and the one of the form loaded.
    void NoteListDates(const PatData& patient, const QuestionnaireList& list);
    void NoteFormLoaded(const FormRequest& request);
    void ForgetStaleKey();
    void LookUpPracticeAgain();
    // A reader's failure on screen: with a retry from a fresh lookup where the answer could
    // not be opened, else the session check or the text with its OK button.
    void ReportCommandFailure(bool answerOpened);
    void ForgetPractice();

    Parts parts;
    Endpoints endpoints = Endpoints::built();
    QString halvoServerAddress;
    bool startSessionConnection = false;
    std::unique_ptr<Crypto> crypto;
    QPointer<HttpClient> http;
    std::unique_ptr<Transport> transport;
    FrameLoop::Id frameStep = 0;
    IndicatorState verbindung = IndicatorState::White;
    SessionState reportedState = SessionState::NoPractice;

    // The envelope's public key, encoded once for the key pair it belongs to.
    QString publicKeyText;
    const void* publicKeyFor = nullptr;

    QList<Tenant> tenants;
    int selectedTenant = -1;
    QString mdid;
    QString loginSent;  // the user name of the login under way
    std::vector<bool> archivieren;
    std::vector<bool> pdfspeichern;
    bool tenantListRead = false;
    int mandantdropdownnr = 0;
    // The staff login of the form being sent, in memory until Korvi confirms the send.
    QString sendLoginName;
    QString sendLoginPw;
    bool sendReloginDue = false;
    StaffLogin staffLogin;
    // An answer the practice could not give: its key may be gone (a restart).
    bool keyStale = false;
    struct SendCheck {
        bool due = false;
        QString patientId;
        QString lfdfragebogen;
        // Whether the list was read for the form loaded, and what it said of the earlier
        // answers then. Without it the list proves nothing.
        bool loadKnown = false;
        EarlierAnswers beforeLoad;
    };
    SendCheck sendCheck;
    // From the last questionnaire list: patient number, and questionnaire -> last answers.
    QString listPatientId;
    QHash<QString, EarlierAnswers> listDates;
    // The form loaded last: patient, questionnaire and its earlier answers.
    std::optional<SendCheck> formLoaded;
    quint64 generation = 0;
    QString praxEinleitungText;
    QString praxAbschlussText;
};
