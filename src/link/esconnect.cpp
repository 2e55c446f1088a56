/*
 * Builds the parts of the practice-server link around one shared LinkState and passes the screens'
 * calls on to them. The parts receive that state, the loop, the environment and the HTTP client
 * through a LinkContext of references, and report through this object's signals. Signals have to
 * be connected before Start, which emits some of them itself. A generation number ties a delayed
 * return to the login screen to the form it was meant for, so that an overtaken return is dropped.
 */
#include "link/esconnect.h"

#include "link/answersending.h"
#include "link/commandchannel.h"
#include "link/linkenvironment.h"
#include "link/logging.h"
#include "link/login.h"
#include "link/patientcommands.h"
#include "link/platformaccess.h"
#include "link/questionnairecommands.h"
#include "link/relogin.h"
#include "link/requestgeneration.h"
#include "link/session.h"
#include "platform/appregistry.h"
#include "platform/http/httpclient.h"

namespace {
// The composition root always hands these in; without them nothing can work.
const ESConnect::Parts& Checked(const ESConnect::Parts& parts) {
    // Runs while the first member is initialised, before the context dereferences both pointers.
    Q_ASSERT(parts.loop && parts.environment);
    return parts;
}
}  // namespace

// Members are built in the order of their declaration: state and http must stay declared before
// context, which binds references to them, and context before the parts that are handed it.
ESConnect::ESConnect(Parts parts, QObject* parent)
    : QObject(parent),
      parts(Checked(parts)),
      http(new HttpClient(this)),
      context{*this, state, *parts.loop, *parts.environment, *http},
      platform(std::make_unique<PlatformAccess>(context)),
      channel(std::make_unique<CommandChannel>(context)),
      generations(std::make_unique<RequestGeneration>(context)),
      session(std::make_unique<::Session>(context)),
      login(std::make_unique<::Login>(context)),
      patients(std::make_unique<PatientCommands>(context)),
      questionnaires(std::make_unique<QuestionnaireCommands>(context)),
      sending(std::make_unique<AnswerSending>(context)),
      relogin(std::make_unique<::Relogin>(context)) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
ESConnect::~ESConnect() = default;

ESConnect* ESConnect::Instance() {
    return AppRegistry::find<ESConnect>();
}

void ESConnect::Reset() {
    if (ESConnect* link = Instance())
        link->ResetState();
}

void ESConnect::ResetState() {
    // Comes first, so that a return to the login screen scheduled earlier finds its generation
    // outdated.
    generations->NewGeneration();
    // The form on screen still needs its staff member's password to be left.
    if (!state.uiLoaded)
        login->ForgetStaff();
    // Practice, key and session ID survive this, so the connection need not be opened again. The
    // signal and the channel's note follow the clearing and therefore see the emptied state.
    state.Reset();
    emit stateReset();
    channel->NoteSessionState();
}

void ESConnect::Start() {
    LinkEnvironment& environment = *parts.environment;
    platform->TrustPackagedCertificates();
    channel->ResetCipher();
    state.patients.clear();
    // Built once: a later Start keeps the table already there.
    if (!state.connectErrors)
        state.connectErrors = ErrorClassifier::buildConnectErrors();
    printLayout = environment.PrintLayoutSelected();
    emit printLayoutFixed(printLayout);
    state.uiLoaded = false;
    state.bAlreadyCallingEService = false;
    state.startSessionConnection = false;
    parts.loop->callAfter(
        0.5, [this] { session->StartSessionConnection(); }, this);
    session->ScheduleSessionStart();
    if (environment.WasUIColored() && environment.GetFarbuebernahme())
        emit recolourDue();
    environment.WriteStartupDefaults(
        {[this](const QString& size) { emit schriftgroesseStored(size); },
         [this](const QString& ansicht) { emit ansichtStored(ansicht); }});
}

void ESConnect::DoLogin(const QString& loginName, const QString& pw) {
    login->DoLogin(loginName, pw);
}

bool ESConnect::SearchPat(const QString& searchStr) {
    return patients->SearchPat(searchStr);
}

bool ESConnect::GetAnamneseboegen(const PatData& patient) {
    return questionnaires->GetAnamneseboegen(patient);
}

bool ESConnect::GetPatAnamnesebogen(const FormRequest& request) {
    return questionnaires->GetPatAnamnesebogen(request);
}

bool ESConnect::SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                           nlohmann::ordered_json jsonObj) {
    return sending->SendPatAnamnesebogenAnswer(iPatId, lfdfragebogen, std::move(jsonObj));
}

void ESConnect::Relogin(bool showText) {
    relogin->Start(showText);
}

void ESConnect::Retry(LinkRetry what) {
    switch (what) {
        case LinkRetry::Lookup:
            // The ID is read at the click, so a number corrected since the failure is the one
            // used.
            session->GetHalvoUID(parts.environment->GetTrelvoID());
            break;
        case LinkRetry::StartSession:
            session->StartSession(parts.environment->GetTrelvoID());
            break;
        case LinkRetry::NewSession:
            session->SetStartSessionConnection(false);
            break;
        case LinkRetry::None:
        case LinkRetry::AskForClientNumber:
        case LinkRetry::CorrectClientNumber:
            break;
    }
}

void ESConnect::ClearErrorText() {
    // Only the text goes; bErrorsOccurred stays as it is, unlike in LinkState::Reset.
    state.errMsg.clear();
}

void ESConnect::BackToLoginScreen(double delaySeconds) {
    parts.loop->start(BackToLoginScreenTask(delaySeconds, generations->Generation()), this);
}

// A return scheduled for one form must not tear down a form that came after it: whatever
// started a new generation meanwhile (a teardown, a logout) has already done the return.
Task ESConnect::BackToLoginScreenTask(double time, quint64 scheduledIn) {
    co_await parts.loop->seconds(time);
    // Asked for in generation 4 and due in generation 5, the return ends here without touching the
    // state or the screens.
    if (scheduledIn != generations->Generation()) {
        qCInfo(lcLink) << "return to the login screen of an earlier form: dropped";
        co_return;
    }
    // While a form is loaded ResetState keeps the staff member, so ForgetStaff is called again
    // below. The send check and the loaded form are cleared here because LinkState::Reset leaves
    // them alone.
    ResetState();
    state.uiLoaded = false;
    login->ForgetStaff();
    state.sendCheck = {};
    state.formLoaded.reset();
    emit loginScreenDue();
    emit progressEnded();
}
