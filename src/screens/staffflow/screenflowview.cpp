/*
 * Builds the widgets of the staff flow from the generated forms and publishes pointers to them in
 * one Elements table. The constructor sets up the header and the login screen; BuildStaffScreens
 * adds the rest and fills the remaining pointers, which has to happen before a controller connects
 * to them. The panels sit in one shared layout, except for the take-over question, which
 * eventFilter keeps as large as the area below it.
 */
#include "screens/staffflow/screenflowview.h"

#include "platform/ui/layout/stackingbar.h"
#include "screens/staffflow/loginscreen.h"
#include "settings/global.h"
#include "ui_abfrageleerung.h"
#include "ui_anamneseauswahl.h"
#include "ui_patientennummer.h"
#include "ui_screenflow.h"
#include "ui_vorhandenanamneseauswahl.h"

#include <QEvent>

namespace {
QString text(const char* key) {
    return Global::GetLStr(QString::fromLatin1(key));
}
}  // namespace

ScreenFlowView::ScreenFlowView(QWidget* parent)
    : QFrame(parent), flow(std::make_unique<Ui::ScreenFlowForm>()) {
    flow->setupUi(this);
    bereich = flow->loginFensterBereich;
    auto* login = new LoginScreen(bereich);
    flow->bereichLayout->addWidget(login);
    // Lets eventFilter see the resizes of the area; the question panel, once built, has no layout
    // to follow them.
    bereich->installEventFilter(this);

    // On a narrow screen the title goes below the way back and the login line.
    new StackingBar(flow->loginFensterKopf, flow->zurueckButton, flow->loginFensterText,
                    flow->angemeldetText);

    // The table only refers to the widgets; their Qt parents own and delete them.
    e.zurueckButton = flow->zurueckButton;
    e.loginFensterText = flow->loginFensterText;
    e.angemeldetText = flow->angemeldetText;
    e.darstellungLoginFenster = login;
    // The header as the screen-flow controller sets it for the login screen: no way back, and
    // the login line kept off the header's edge.
    flow->zurueckButton->hide();
    flow->angemeldetText->setMargin(2);
    flow->loginFensterText->setText(text("login"));
    flow->zurueckButton->setText(text("back"));
}

void ScreenFlowView::BuildStaffScreens() {
    // The first form doubles as the "already built" mark, so a second call neither duplicates
    // panels nor replaces pointers in use.
    if (nummer)
        return;
    nummer = std::make_unique<Ui::PatientennummerForm>();
    auswahl = std::make_unique<Ui::AnamneseAuswahlForm>();
    vorhanden = std::make_unique<Ui::VorhandenAnamneseAuswahlForm>();
    abfrage = std::make_unique<Ui::AbfrageLeerungForm>();
    auto* nummerPanel = new QFrame(bereich);
    nummer->setupUi(nummerPanel);
    auto* auswahlPanel = new QFrame(bereich);
    auswahl->setupUi(auswahlPanel);
    auto* vorhandenPanel = new QFrame(bereich);
    vorhanden->setupUi(vorhandenPanel);
    // Hidden before they join the shown layout, which would show them.
    for (QWidget* panel : {static_cast<QWidget*>(nummerPanel), static_cast<QWidget*>(auswahlPanel),
                           static_cast<QWidget*>(vorhandenPanel)}) {
        panel->hide();
        flow->bereichLayout->addWidget(panel);
    }
    // The question lies over the selection, outside the layout.
    auto* abfragePanel = new QFrame(bereich);
    abfrage->setupUi(abfragePanel);
    abfragePanel->hide();
    // Gives the question its first size, as the filter acts only on later resizes. It is created
    // last among its siblings and therefore lies on top of them.
    abfragePanel->setGeometry(bereich->rect());

    e.patientennummerMainWindow = nummerPanel;
    e.patientennummerEingabe = nummer->patientennummerEingabe;
    e.inputField = nummer->InputField;
    e.searchButton = nummer->searchButton;
    e.patientenToggleAuswahl = nummer->patientenToggleAuswahl;
    e.patientenToggleAnzeige = nummer->patientenToggleAnzeige;
    e.patientenToggleTitel = nummer->patientenToggleTitel;
    e.anamneseAuswahl = auswahlPanel;
    e.anamneseListe = auswahl->anamneseListe;
    e.vorhandenAnamneseAuswahl = vorhandenPanel;
    e.anamVorhandenContent = vorhanden->anamVorhandenContent;
    e.neuerAnamnesebogenButton = vorhanden->neuerAnamnesebogenButton;
    e.abfrageLeerung = abfragePanel;
    e.abfrageText = abfrage->abfrageText;
    e.uebernehmenJa = abfrage->uebernehmenJa;
    e.uebernehmenNein = abfrage->uebernehmenNein;

    // Keeps the on-screen keyboard from capitalising or completing what is typed, as the field
    // takes numbers as well as names.
    e.inputField->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    setTexts();
    // The number panel starts with its entry frame; with the choice frame shown, the controller
    // would read the screen as the patient choice.
    e.patientenToggleAuswahl->hide();
}

// Defined here, where the generated form types held by unique_ptr are complete.
ScreenFlowView::~ScreenFlowView() = default;

// Needs all four forms, so it runs only at the end of BuildStaffScreens.
void ScreenFlowView::setTexts() {
    nummer->nameOrIdLabel->setText(text("nameOrId"));
    nummer->searchButton->setText(text("search"));
    nummer->patientenToggleTitel->setText(text("patientsFound"));
    auswahl->anamneseAuswahlTitel->setText(text("selectionAll"));
    vorhanden->vorhandenAuswahlTitel->setText(text("selectionAnswered"));
    vorhanden->neuerAnamnesebogenButton->setText(text("newQuestionnaire"));
    abfrage->abfrageUeberschrift->setText(text("takeOverTitle"));
    abfrage->uebernehmenJa->setText(text("yes"));
    abfrage->uebernehmenNein->setText(text("no"));
}

bool ScreenFlowView::eventFilter(QObject* watched, QEvent* event) {
    // The pointer is null until BuildStaffScreens has run, while the filter is active from
    // construction. The event is passed on, so the area still handles its own resize.
    if (watched == bereich && event->type() == QEvent::Resize && e.abfrageLeerung)
        e.abfrageLeerung->setGeometry(bereich->rect());
    return QFrame::eventFilter(watched, event);
}
