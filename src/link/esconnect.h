#pragma once

#include "link/formrequest.h"
#include "link/linkcontext.h"
#include "link/linkreports.h"
#include "link/linkstate.h"
#include "link/practicetexts.h"
#include "link/questionnairelist.h"
#include "link/questionnaireload.h"
#include "link/tenantlist.h"
#include "platform/frameloop.h"
#include "settings/linkcontrol.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <nlohmann/json.hpp>

class AnswerSending;
class CommandChannel;
class HttpClient;
class LinkEnvironment;
class Login;
class PatientCommands;
class PlatformAccess;
class QuestionnaireCommands;
class Relogin;
class RequestGeneration;
class Session;

// The practice-server link: finds the practice on the platform, opens the practice server's
// session, logs staff in and carries every command. Its parts share one private state; it
// shows nothing itself: what happened leaves by signals, which the composition root
// connects, and a presenter of the screens puts it on the overlay, the tenant dropdown and
// the connection indicator.
class ESConnect : public QObject, public LinkControl {
    Q_OBJECT
public:
    struct Parts {
        FrameLoop* loop = nullptr;
        LinkEnvironment* environment = nullptr;
    };

    explicit ESConnect(Parts parts, QObject* parent = nullptr);
    ~ESConnect() override;

    // The link registered by the composition root, or nullptr.
    static ESConnect* Instance();
    // Forgets the login and the per-request state of the registered link (one per app).
    static void Reset();
    // The same on this link.
    void ResetState();

    // Start-up: certificates, crypto, error table, layout defaults, and the connection
    // half a second later.
    void Start();

    // The parts of the link.
    CommandChannel& Channel() { return *channel; }
    PlatformAccess& Platform() { return *platform; }
    ::Session& Session() { return *session; }
    ::Login& Login() { return *login; }
    PatientCommands& Patients() { return *patients; }
    QuestionnaireCommands& Questionnaires() { return *questionnaires; }
    AnswerSending& Sending() { return *sending; }
    RequestGeneration& Generations() { return *generations; }

    // The operations the screens name.
    bool KorviSessionOK() const { return !state.sessionID.isEmpty(); }
    void DoLogin(const QString& loginName, const QString& pw);
    bool SearchPat(const QString& searchStr);
    bool GetAnamneseboegen(const PatData& patient);
    bool GetPatAnamnesebogen(const FormRequest& request);
    bool SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                    nlohmann::ordered_json jsonObj);
    // Drops the practice and the session and starts again from the participant lookup at the
    // stored client number (chosen anew: it may be another practice).
    void Relogin(bool showText);
    // What the button under a reported failure does when clicked (failureShown,
    // retryOffered). Opening the options is the screens' business and does nothing here.
    void Retry(LinkRetry what);

    // The layout of this run, fixed at Start from "ansicht": the print layout or the classic.
    bool PrintLayout() const { return printLayout; }

    // LinkControl
    void ClearErrorText() override;
    void BackToLoginScreen(double delaySeconds) override;

signals:
    // The connection moved on (a practice found, a session opened or lost, a login).
    void sessionStateChanged(SessionState state);
    // The connection indicator's new state; reported on changes only.
    void indicatorChanged(IndicatorState state);
    // A new tenant list and the index chosen from it (-1 when the list is empty).
    void tenantsChanged(const QList<Tenant>& tenants, int selected);
    // The practice server accepted the login; `mdid` is the tenant number of later commands,
    // `tenant` the one chosen (empty without one).
    void loginAccepted(const QString& loginName, const QString& mdid, const Tenant& tenant);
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
    // A questionnaire arrived for `request`: its document prepared for the form, and the
    // practice texts the form shows (those of an earlier questionnaire where it brought none).
    void questionnaireArrived(const FormRequest& request, const QuestionnaireLoad& load,
                              const PracticeTexts& texts);

    // The practice colour is to be applied to the interface.
    void recolourDue();
    // The practice server is reached and no options password exists yet.
    void optionPasswordMissing();
    // The layout of this run (true: the print layout), once at Start.
    void printLayoutFixed(bool druck);
    // Stored "schriftgroesse" and "ansicht" values found at Start, for the options' switches.
    void schriftgroesseStored(const QString& size);
    void ansichtStored(const QString& ansicht);
    // A practice was found: its privacy notice can be opened.
    void privacyNoticeAvailable(bool available);
    // The screens return to the login (panels, form teardown, top bar).
    void loginScreenDue();
    // A change of practice: the screens forget the practice's texts and logo.
    void practiceForgotten();
    // The login and the per-request state were forgotten (Reset).
    void stateReset();

private:
    // `scheduledIn`: the generation when the return was asked for (a task starts later).
    Task BackToLoginScreenTask(double time, quint64 scheduledIn);

    friend class LinkStateAccess;  // the tests' view of the shared state

    Parts parts;
    LinkState state;
    QPointer<HttpClient> http;
    LinkContext context;
    bool printLayout = false;
    std::unique_ptr<PlatformAccess> platform;
    std::unique_ptr<CommandChannel> channel;
    std::unique_ptr<RequestGeneration> generations;
    std::unique_ptr<::Session> session;
    std::unique_ptr<::Login> login;
    std::unique_ptr<PatientCommands> patients;
    std::unique_ptr<QuestionnaireCommands> questionnaires;
    std::unique_ptr<AnswerSending> sending;
    std::unique_ptr<::Relogin> relogin;
};
