#pragma once

#include "link/formrequest.h"
#include "link/linkreports.h"
#include "link/patdata.h"
#include "link/practicetexts.h"
#include "link/questionnairelist.h"
#include "link/questionnaireload.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AnamneseLogin;
class QAbstractButton;
class AnamneseScreen;
class ButtonLoadPatient;
class CreateAnamneseSelection;
class ESConnect;
class ManageWindows;
class MessageOverlay;
class QPushButton;
class QWidget;
class ScreenFlowView;
struct Tenant;

// The screen-flow controller: shows one staff screen at a time (Login, Number entry, Patient
// choice, Selection, Selection with earlier answers) or the questionnaire form, sets the
// header and reacts to the screens' controls; the link's answers move it on through GoForward.
class ManageLogin : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool NewAnambogen READ NewAnambogen WRITE SetNewAnambogen)
public:
    struct Parts {
        ESConnect* link = nullptr;
        MessageOverlay* overlay = nullptr;
        ScreenFlowView* view = nullptr;
        AnamneseScreen* formScreen = nullptr;
        ManageWindows* manage = nullptr;
    };

    enum class Screen { Login, NumberEntry, PatientChoice, Selection, SelectionWithAnswers, Form };

    explicit ManageLogin(Parts parts, QObject* parent = nullptr);
    ~ManageLogin() override;

    void LetMeLogin();
    void GoForward();
    // Back from the number entry is the logout.
    void GoBack();
    void NewAnamneseBogen();
    void GetPatNr();
    void InstantiatePatientButtons(const QString& name, const QString& patNr, const QString& patGeb,
                                   const QString& patNName, const QString& patVName);
    // Asks for the questionnaires of the clicked patient, who becomes the current patient
    // when the request goes out.
    void LadeBoegen(const ButtonLoadPatient& button);
    void Reset();

    // From the form back to the selection, after the staff password was confirmed.
    void BackToAnamAuswahl();
    // The screen steps of the return to the login screen (after sending, after a lost
    // connection).
    void ShowLoginScreen();

    Screen CurrentScreen() const;
    bool NewAnambogen() const { return newAnambogen; }
    void SetNewAnambogen(bool on) { newAnambogen = on; }
    const QString& Patient() const { return patient; }
    // Panel name -> panel; every teardown walks it.
    const QMap<QString, QWidget*>& LoginFenster() const { return loginFenster; }
    QList<QPushButton*> PatientButtons() const;
    CreateAnamneseSelection& Selection() const { return *selection; }
    AnamneseLogin& AnamLogin() const { return *anamLogin; }

    bool anamgeladen = false;
    // Gives a new patient button the practice colour while it is adopted.
    std::function<void(QAbstractButton*)> colorNewButton;

private:
    void Search();
    void Logout();
    void OnPatientsFound(const QList<PatData>& patients, bool more);
    static QString PatientListTitle(const QList<PatData>& patients, bool more);
    static QString TenantCaption(const Tenant& tenant);
    void OnListArrived(const PatData& patient, const QuestionnaireList& list);
    void OnQuestionnaireArrived(const FormRequest& request, const QuestionnaireLoad& load,
                                const PracticeTexts& texts);
    void ShowSelectionAgain();
    void HidePanel(QWidget* panel);
    void ShowPanel(QWidget* panel);
    void HideEveryPanel();
    void ShowFlow();
    void ClearPatientData();
    void SetHeader(const char* key);
    void UpdateHeader();
    void ShowLoggedIn(SessionState state);

    Parts parts;
    std::unique_ptr<AnamneseLogin> anamLogin;
    std::unique_ptr<CreateAnamneseSelection> selection;
    QMap<QString, QWidget*> loginFenster;
    QString patient;
    QString loggedInAs;
    QString loggedInTenant;
    bool newAnambogen = false;
};
