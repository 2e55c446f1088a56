/*
 * Moves the staff flow from screen to screen without keeping a "current screen" variable: which
 * panels are hidden is the state, and GoForward, GoBack and CurrentScreen read it back through
 * isHidden(). Controls and link reports come in as signals; a login, a patient list or a
 * questionnaire list that arrives updates the data first and then calls GoForward. Panel changes
 * go through HidePanel and ShowPanel, and UpdateHeader comes after them because it derives the
 * back control from the panels. An arriving questionnaire swaps the whole flow view for the form,
 * and ShowFlow reverses that swap.
 */
#include "screens/staffflow/managelogin.h"

#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/patientsearch.h"
#include "link/questionnairecommands.h"
#include "link/requestgeneration.h"
#include "platform/ui/layout/bestfitlabel.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/logging.h"
#include "screens/practicelook/captionfont.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/buttonloadpatient.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managewindows.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/messageoverlay.h"
#include "settings/settingskeys.h"
#include "ui_patientbutton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The view must have run BuildStaffScreens before this: until then the search, selection and
// take-over elements copied and connected here are null. The parts are plain pointers that are not
// deleted here, so they have to outlive this object. The assertion checks them in debug builds
// only.
ManageLogin::ManageLogin(Parts parts, QObject* parent) : QObject(parent), parts(parts) {
    Q_ASSERT(parts.link && parts.overlay && parts.view && parts.formScreen && parts.manage);
    const ScreenFlowView::Elements& e = parts.view->elements();
    AnamneseLogin::Parts selectionParts;
    selectionParts.link = parts.link;
    selectionParts.abfrageLeerung = e.abfrageLeerung;
    selectionParts.abfrageText = e.abfrageText;
    selectionParts.ja = e.uebernehmenJa;
    selectionParts.nein = e.uebernehmenNein;
    selectionParts.anamneseAuswahl = e.anamneseAuswahl;
    selectionParts.vorhandeneAnamneseAuswahl = e.vorhandenAnamneseAuswahl;
    anamLogin = std::make_unique<AnamneseLogin>(selectionParts);
    // The selection gets a raw pointer to anamLogin. The header declares anamLogin first, so the
    // selection is destroyed before it; keep that order of members.
    selection = std::make_unique<CreateAnamneseSelection>(e.anamneseListe, e.anamVorhandenContent,
                                                          anamLogin.get());
    // "Selection with earlier answers" is a panel of the flow like the others: every teardown
    // must find it here.
    loginFenster = {{QStringLiteral("DarstellungLoginFenster"), e.darstellungLoginFenster},
                    {QStringLiteral("Patientennummer"), e.patientennummerMainWindow},
                    {QStringLiteral("AnamneseAuswahl"), e.anamneseAuswahl},
                    {QStringLiteral("VorhandenAnamneseAuswahl"), e.vorhandenAnamneseAuswahl}};

    ESConnect* link = parts.link;
    LoginScreen* login = e.darstellungLoginFenster;
    connect(login, &LoginScreen::loginRequested, this, &ManageLogin::LetMeLogin);
    connect(e.zurueckButton, &QPushButton::clicked, this, &ManageLogin::GoBack);
    connect(e.searchButton, &QPushButton::clicked, this, &ManageLogin::GetPatNr);
    connect(e.inputField, &QLineEdit::returnPressed, this, &ManageLogin::GetPatNr);
    // The flag has to be set before the step, because GoForward opens the full selection on the
    // strength of newAnambogen.
    connect(e.neuerAnamnesebogenButton, &QPushButton::clicked, this, [this] {
        NewAnamneseBogen();
        GoForward();
    });
    connect(parts.formScreen, &AnamneseScreen::backToSelection, this,
            &ManageLogin::BackToAnamAuswahl);

    // The names are stored here and displayed by ShowLoggedIn, which leaves the line blank while
    // loggedInAs is empty. The acceptance therefore has to arrive before the change to LoggedIn
    // for the user to appear in the header.
    connect(link, &ESConnect::loginAccepted, this,
            [this](const QString& name, const QString&, const Tenant& tenant) {
                loggedInAs = name;
                loggedInTenant = TenantCaption(tenant);
                GoForward();
            });
    connect(link, &ESConnect::loginRefused, login, &LoginScreen::LoginRefused);
    connect(link, &ESConnect::sessionStateChanged, this, &ManageLogin::ShowLoggedIn);
    connect(link, &ESConnect::sessionStateChanged, login, &LoginScreen::ShowSessionState);
    connect(link, &ESConnect::indicatorChanged, login, &LoginScreen::ShowVerbindung);
    connect(link, &ESConnect::patientsFound, this, &ManageLogin::OnPatientsFound);
    connect(link, &ESConnect::questionnaireListArrived, this, &ManageLogin::OnListArrived);
    connect(link, &ESConnect::questionnaireArrived, this, &ManageLogin::OnQuestionnaireArrived);
    // The signals report changes from now on, so the present state is handed over once by hand.
    login->ShowSessionState(link->Channel().GetSessionState());
    login->ShowVerbindung(link->Channel().GetVerbindung());

    // Two lines once logged in (user, tenant): the longer one keeps off the header's edge.
    e.angemeldetText->setMargin(2);
    // CurrentScreen tests the form first; were it still shown here, UpdateHeader would take the
    // flow to be on the form.
    parts.formScreen->hide();
    anamgeladen = false;
    SetHeader("login");
    UpdateHeader();
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
ManageLogin::~ManageLogin() = default;

// Sends the typed login if the session allows it. RememberLogin gets the name and password before
// that check, so it receives them even when nothing is sent. The outcome comes back later through
// loginAccepted or loginRefused.
void ManageLogin::LetMeLogin() {
    LoginScreen* login = parts.view->elements().darstellungLoginFenster;
    const QString loginName = login->loginNameInputField()->text();
    const QString loginPW = login->loginPwInputField()->text();
    parts.link->Login().RememberLogin(loginName, loginPW);
    if (!parts.link->KorviSessionOK())
        return;
    parts.link->DoLogin(loginName, loginPW);
    // The tenant index is stored once a login has gone out, whether or not it is accepted. It is
    // -1 if the drop-down has no selection.
    Global::Settings().SetInt(SettingsKeys::selectedMandant,
                              login->mandantDropDown()->currentIndex());
}

// The steps are tested from the last screen to the first, so that a panel shown by one block is
// not picked up by a following block in the same call. With the login block first, for example,
// the number entry it shows would be tested again straight away. isHidden() is used because it
// reports the panel's own flag even when a parent is not visible.
void ManageLogin::GoForward() {
    const ScreenFlowView::Elements& e = parts.view->elements();
    if (newAnambogen) {
        HidePanel(e.vorhandenAnamneseAuswahl);
        ShowPanel(e.anamneseAuswahl);
        SetHeader("headerSelection");
    }
    // From the patient choice the way leads to the selection with earlier answers if the list has
    // any, otherwise to the plain selection. The inner frame and the surrounding number panel are
    // both hidden, since each carries its own flag.
    if (!e.patientenToggleAuswahl->isHidden()) {
        HidePanel(e.patientenToggleAuswahl);
        HidePanel(e.patientennummerMainWindow);
        ShowPanel(selection->Antwortvorhanden() ? e.vorhandenAnamneseAuswahl : e.anamneseAuswahl);
        SetHeader("headerSelection");
    }
    // Without a search text the number entry stays. A search without hits does move on, because
    // patient is set by then.
    if (!e.patientennummerEingabe->isHidden() && !patient.isEmpty()) {
        HidePanel(e.patientennummerEingabe);
        ShowPanel(e.patientenToggleAuswahl);
        SetHeader("headerPatientChoice");
    }
    // Both the number panel and its entry frame are shown, as either may have been hidden
    // separately. The focus is set after that, so the number can be typed at once.
    if (!e.darstellungLoginFenster->isHidden()) {
        HidePanel(e.darstellungLoginFenster);
        ShowPanel(e.patientennummerMainWindow);
        ShowPanel(e.patientennummerEingabe);
        SetHeader("headerPatientNumber");
        e.inputField->setFocus(Qt::OtherFocusReason);
    }
    UpdateHeader();
}

// Goes one screen back, again judged by the panels shown. From either selection the way leads to
// the number entry and not to the patient choice, whose frame GoForward had already hidden.
void ManageLogin::GoBack() {
    const ScreenFlowView::Elements& e = parts.view->elements();
    // The take-over question is answered only through its two controls.
    if (anamLogin->QuestionOpen())
        return;
    // Whatever was asked for belongs to the screen being left.
    parts.link->Generations().NewGeneration();
    // Tested before the patient choice block, which shows this same frame; in the other order one
    // press on the patient choice would end in a logout. Logout updates the header itself, hence
    // the early return.
    if (!e.patientennummerEingabe->isHidden()) {
        Logout();
        return;
    }
    if (!e.patientenToggleAuswahl->isHidden()) {
        HidePanel(e.patientenToggleAuswahl);
        ShowPanel(e.patientennummerEingabe);
        SetHeader("headerPatientNumber");
    }
    for (QWidget* panel : {static_cast<QWidget*>(e.anamneseAuswahl),
                           static_cast<QWidget*>(e.vorhandenAnamneseAuswahl)}) {
        if (panel->isHidden())
            continue;
        selection->ResetListe();
        HidePanel(panel);
        ShowPanel(e.patientennummerMainWindow);
        ShowPanel(e.patientennummerEingabe);
        SetHeader("headerPatientNumber");
        // Cleared so that the next patient's list can open the selection with earlier answers
        // again.
        newAnambogen = false;
    }
    UpdateHeader();
}

// Reached only from the number entry, so hiding its two frames is enough here. ShowLoginScreen is
// the counterpart that works from any screen.
void ManageLogin::Logout() {
    const ScreenFlowView::Elements& e = parts.view->elements();
    HidePanel(e.patientennummerEingabe);
    HidePanel(e.patientennummerMainWindow);
    ShowPanel(e.darstellungLoginFenster);
    SetHeader("login");
    ESConnect::Reset();
    Reset();
    ClearPatientData();
    if (parts.overlay->IsOpen())
        parts.overlay->CloseFortschrittText();
    UpdateHeader();
}

// Changes no panel by itself; the next GoForward acts on the flag. GoBack from a selection and
// ShowLoginScreen clear it.
void ManageLogin::NewAnamneseBogen() {
    newAnambogen = true;
}

// Starts a new search: the old hits are deleted at once, even if the new text turns out empty.
// PatientButtons returns its own list, so deleting the buttons while walking it is fine.
void ManageLogin::GetPatNr() {
    patient = PatientSearch::SearchText(parts.view->elements().inputField->text());
    for (QPushButton* button : PatientButtons())
        delete button;
    Search();
}

// An empty text sends no request. Otherwise the answer arrives at OnPatientsFound.
void ManageLogin::Search() {
    if (patient.isEmpty())
        return;
    parts.link->SearchPat(patient);
}

// Adds one hit to the patient list. The button is a child of the list widget and carries a
// ButtonLoadPatient, by which PatientButtons later recognises it for deletion.
void ManageLogin::InstantiatePatientButtons(const QString& name, const QString& patNr,
                                            const QString& patGeb, const QString& patNName,
                                            const QString& patVName) {
    QWidget* list = parts.view->elements().patientenToggleAnzeige;
    auto* button = new QPushButton(list);
    // The form struct may go out of scope: the widgets setupUi creates belong to the button.
    Ui::PatientButtonForm form;
    form.setupUi(button);
    CaptionFont::Apply(form.Text, CaptionFont::StoredSize());
    button->setObjectName(name);
    auto* behaviour = new ButtonLoadPatient(button, parts.overlay);
    connect(behaviour, &ButtonLoadPatient::loadRequested, this,
            [this](const ButtonLoadPatient& chosen) {
                // A list that arrived earlier leaves the flag set, and LadeBoegen would then
                // ignore this click.
                anamgeladen = false;
                LadeBoegen(chosen);
            });
    behaviour->patNr = patNr;
    behaviour->patName = name;
    behaviour->patVName = patVName;
    behaviour->patGeb = patGeb;
    behaviour->patNName = patNName;
    behaviour->SetText(PatientSearch::Caption(patNr, name));
    // Calling an unset std::function throws, so the colouring is optional.
    if (colorNewButton)
        colorNewButton(button);
    // The button goes in just before the layout's last item: with 4 items it gets index 3. An
    // empty layout would give -1, which qMax raises to 0.
    if (auto* layout = qobject_cast<QBoxLayout*>(list->layout()))
        layout->insertWidget(qMax(0, layout->count() - 1), button);
}

void ManageLogin::LadeBoegen(const ButtonLoadPatient& button) {
    if (anamgeladen)
        return;
    // The patient becomes current only if the request was accepted; otherwise the previous one
    // stays. OnListArrived compares the arriving list with this patient.
    if (parts.link->GetAnamneseboegen(button.Patient()))
        anamLogin->SetPatient(button.Patient(), button.patName);
}

// Empties the input fields and the questionnaire list but leaves panels, patient buttons and the
// current patient alone; ClearPatientData deals with the patient's data.
void ManageLogin::Reset() {
    const ScreenFlowView::Elements& e = parts.view->elements();
    e.darstellungLoginFenster->ClearFields();
    // Nothing of the patient's number stays in the field's undo history (as LoginScreen).
    e.inputField->setText(QString());
    anamgeladen = false;
    selection->ResetListe();
}

// Appends the hits without removing older buttons, as GetPatNr did that when the search began. An
// empty result still moves on, so that the title can say nothing was found.
void ManageLogin::OnPatientsFound(const QList<PatData>& patients, bool more) {
    // The arguments are all strings, so a mix-up would compile: after the id come date of birth,
    // last name and first name.
    for (const PatData& hit : patients)
        InstantiatePatientButtons(PatientSearch::ButtonName(hit), hit.id, hit.gebDat, hit.lastName,
                                  hit.firstName);
    parts.view->elements().patientenToggleTitel->setText(PatientListTitle(patients, more));
    GoForward();
}

// A list cut at the cap says so: the patient looked for may be among those not shown.
QString ManageLogin::PatientListTitle(const QList<PatData>& patients, bool more) {
    // Tested before the cap, so an empty list reads as "nothing found" whatever `more` says.
    if (patients.isEmpty())
        return Global::GetLStr(QStringLiteral("noPatientsFound"));
    if (!more)
        return Global::GetLStr(QStringLiteral("patientsFound"));
    return PatientSearch::CapNote(int(patients.size()), std::nullopt,
                                  Global::GetLStr(QStringLiteral("searchCapped")),
                                  Global::GetLStr(QStringLiteral("searchMoreThan")));
}

void ManageLogin::OnListArrived(const PatData& listPatient, const QuestionnaireList& list) {
    if (listPatient.id != anamLogin->Patient().id)
        qCWarning(lcScreens) << "questionnaire list of another patient than the current one";
    // Built before the step, because GoForward asks the selection whether there are earlier
    // answers.
    selection->CreateButtonList(list);
    GoForward();
    // From here LadeBoegen does nothing until a click on a patient button or a reset clears the
    // flag.
    anamgeladen = true;
}

// Swaps the flow for the form. The selections are hidden individually as well as with the view, so
// their own flags are right when the flow returns. The header needs no update, since it disappears
// with the view.
void ManageLogin::OnQuestionnaireArrived(const FormRequest& request, const QuestionnaireLoad& load,
                                         const PracticeTexts& texts) {
    const ScreenFlowView::Elements& e = parts.view->elements();
    HidePanel(e.anamneseAuswahl);
    HidePanel(e.vorhandenAnamneseAuswahl);
    HidePanel(parts.view);
    ShowPanel(parts.formScreen);
    const bool built = parts.formScreen->ShowForm(request, load, texts.einleitung, texts.abschluss,
                                                  parts.link->PrintLayout());
    // The link is told the result in both cases, before a failed form is taken down again.
    parts.link->Questionnaires().FormShown(built);
    if (!built) {
        ShowSelectionAgain();
        parts.overlay->SetText(Global::GetLMStr(QStringLiteral("unknownError")), true);
    }
}

void ManageLogin::BackToAnamAuswahl() {
    // Login, session and list stay; whatever was under way belonged to the form left.
    parts.link->Generations().NewGeneration();
    ShowSelectionAgain();
}

// Shared by the way back from the form and by a form that could not be built. It opens the plain
// selection even if the questionnaire was chosen among the earlier answers.
void ManageLogin::ShowSelectionAgain() {
    parts.formScreen->ResetForm();
    ShowFlow();
    // Clears the flow first, so that exactly one screen is shown afterwards.
    HideEveryPanel();
    ShowPanel(parts.view->elements().anamneseAuswahl);
    SetHeader("headerSelection");
    UpdateHeader();
}

// Works from any screen, the form included, because it hides every panel instead of relying on the
// current one. Unlike Logout it does not reset the link or close the overlay.
void ManageLogin::ShowLoginScreen() {
    parts.formScreen->ResetForm();
    ShowFlow();
    HideEveryPanel();
    ShowPanel(parts.view->elements().darstellungLoginFenster);
    SetHeader("login");
    Reset();
    ClearPatientData();
    newAnambogen = false;
    UpdateHeader();
}

// Emptying patient also keeps GoForward on the number entry until a new search is made.
void ManageLogin::ClearPatientData() {
    for (QPushButton* button : PatientButtons())
        delete button;
    patient.clear();
    anamLogin->Clear();
    selection->ResetListe();
}

void ManageLogin::ShowFlow() {
    HidePanel(parts.formScreen);
    ShowPanel(parts.view);
}

// Every panel of the flow hidden, the number entry's two screens included.
void ManageLogin::HideEveryPanel() {
    const ScreenFlowView::Elements& e = parts.view->elements();
    for (QWidget* panel : loginFenster)
        HidePanel(panel);
    // These two frames lie inside the number panel and are missing from loginFenster. Their own
    // flags must be set too: if the entry frame still counted as shown, GoBack on a selection
    // would log out.
    HidePanel(e.patientennummerEingabe);
    HidePanel(e.patientenToggleAuswahl);
}

// The flip applied only to a panel that is shown, as the flow expects.
void ManageLogin::HidePanel(QWidget* panel) {
    // DeactivateWindow flips the visibility, so calling it for a hidden panel would show that
    // panel.
    if (panel && !panel->isHidden())
        parts.manage->DeactivateWindow(panel);
}

void ManageLogin::ShowPanel(QWidget* panel) {
    // A null panel is skipped quietly, without the warning ManageWindows would log. Showing a
    // panel twice does no harm.
    if (panel)
        parts.manage->SetWindowActive(panel);
}

// The order decides: the form wins over any panel, and Login is the answer when nothing else is
// shown, without being tested. A shown number panel means NumberEntry while the choice frame is
// hidden, and PatientChoice otherwise.
ManageLogin::Screen ManageLogin::CurrentScreen() const {
    const ScreenFlowView::Elements& e = parts.view->elements();
    if (!parts.formScreen->isHidden())
        return Screen::Form;
    if (!e.patientennummerMainWindow->isHidden())
        return e.patientenToggleAuswahl->isHidden() ? Screen::NumberEntry : Screen::PatientChoice;
    if (!e.anamneseAuswahl->isHidden())
        return Screen::Selection;
    if (!e.vorhandenAnamneseAuswahl->isHidden())
        return Screen::SelectionWithAnswers;
    return Screen::Login;
}

// Takes only direct children that carry a ButtonLoadPatient, so other push buttons in the list are
// not deleted with the hits.
QList<QPushButton*> ManageLogin::PatientButtons() const {
    QList<QPushButton*> buttons;
    for (QPushButton* button :
         parts.view->elements().patientenToggleAnzeige->findChildren<QPushButton*>(
             QString(), Qt::FindDirectChildrenOnly))
        if (button->findChild<ButtonLoadPatient*>())
            buttons.append(button);
    return buttons;
}

void ManageLogin::SetHeader(const char* key) {
    parts.view->elements().loginFensterText->setText(Global::GetLStr(QString::fromLatin1(key)));
}

// The back control: none on the Login screen, the logout on the number entry.
void ManageLogin::UpdateHeader() {
    QPushButton* back = parts.view->elements().zurueckButton;
    // Read from the panels, so callers have to finish their hiding and showing before they come
    // here.
    const Screen screen = CurrentScreen();
    back->setVisible(screen != Screen::Login && screen != Screen::Form);
    back->setText(Global::GetLStr(screen == Screen::NumberEntry ? QStringLiteral("logoutButton")
                                                                : QStringLiteral("back")));
}

void ManageLogin::ShowLoggedIn(SessionState state) {
    QLabel* text = parts.view->elements().angemeldetText;
    if (state == SessionState::LoggedIn && !loggedInAs.isEmpty()) {
        // The two-argument arg() fills both places in one pass; with chained calls a user name
        // containing "%2" would be replaced by the tenant.
        text->setText(loggedInTenant.isEmpty()
                          ? Global::GetLStr(QStringLiteral("loginStatusLoggedIn")).arg(loggedInAs)
                          : Global::GetLStr(QStringLiteral("loginStatusTenant"))
                                .arg(loggedInAs, loggedInTenant));
        return;
    }
    // Any state but LoggedIn forgets the names, so a later login cannot briefly show the previous
    // user.
    if (state != SessionState::LoggedIn) {
        loggedInAs.clear();
        loggedInTenant.clear();
    }
    text->clear();
}

// The tenant the login went out for, by its name (its number where it has none): the header
// has room for a short line only.
QString ManageLogin::TenantCaption(const Tenant& tenant) {
    // A name of blanks counts as none: "  " gives the number, " Nord " gives "Nord".
    return tenant.name.trimmed().isEmpty() ? tenant.number : tenant.name.trimmed();
}
