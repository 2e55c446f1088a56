#pragma once

#include <QFrame>

#include <memory>

class LoginScreen;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class AbfrageLeerungForm;
class AnamneseAuswahlForm;
class PatientennummerForm;
class ScreenFlowForm;
class VorhandenAnamneseAuswahlForm;
}  // namespace Ui

// The staff screens as the screen design builds them: the header with the back control, the
// screen's title and who is logged in, and below it the five screens, of which the
// screen-flow controller shows one. The take-over question lies over both selections. The
// login screen comes first; the other screens join it through BuildStaffScreens.
class ScreenFlowView : public QFrame {
    Q_OBJECT
public:
    struct Elements {
        QPushButton* zurueckButton = nullptr;
        QLabel* loginFensterText = nullptr;
        QLabel* angemeldetText = nullptr;
        LoginScreen* darstellungLoginFenster = nullptr;
        QFrame* patientennummerMainWindow = nullptr;
        QFrame* patientennummerEingabe = nullptr;
        QLineEdit* inputField = nullptr;  // "InputField"
        QPushButton* searchButton = nullptr;
        QFrame* patientenToggleAuswahl = nullptr;
        QWidget* patientenToggleAnzeige = nullptr;
        QLabel* patientenToggleTitel = nullptr;
        QFrame* anamneseAuswahl = nullptr;
        QWidget* anamneseListe = nullptr;
        QFrame* vorhandenAnamneseAuswahl = nullptr;
        QWidget* anamVorhandenContent = nullptr;
        QPushButton* neuerAnamnesebogenButton = nullptr;
        QFrame* abfrageLeerung = nullptr;
        QLabel* abfrageText = nullptr;
        QPushButton* uebernehmenJa = nullptr;
        QPushButton* uebernehmenNein = nullptr;
    };

    explicit ScreenFlowView(QWidget* parent = nullptr);
    ~ScreenFlowView() override;

    // The number entry, patient choice, both selections and the take-over question (hidden);
    // their elements are null before.
    void BuildStaffScreens();

    const Elements& elements() const { return e; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTexts();

    std::unique_ptr<Ui::ScreenFlowForm> flow;
    std::unique_ptr<Ui::PatientennummerForm> nummer;
    std::unique_ptr<Ui::AnamneseAuswahlForm> auswahl;
    std::unique_ptr<Ui::VorhandenAnamneseAuswahlForm> vorhanden;
    std::unique_ptr<Ui::AbfrageLeerungForm> abfrage;
    QWidget* bereich = nullptr;
    Elements e;
};
