#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ESConnect;
class LoadUI;
class MessageOverlay;
class QAbstractButton;
class QLabel;
class QWidget;
class SeitenAnzahlAnzeige;
class SeitenanzeigeControl;
class SignaturePadScript;

// The send control of the form's last page: the mandatory check, the practice's closing
// text, the signature when the tenant wants one, and the hand-over of the answers.
class SendDialogControl : public QObject {
    Q_OBJECT
public:
    struct Parts {
        LoadUI* loadUI = nullptr;
        QAbstractButton* myButton = nullptr;  // a click runs OpenAbschlussText
        SignaturePadScript* signature = nullptr;
        QWidget* abschlussText = nullptr;            // the closing-text panel
        QAbstractButton* abschlussWeiter = nullptr;  // its closing control: OpenSignature
        SeitenAnzahlAnzeige* seitenanzahl = nullptr;
        SeitenanzeigeControl* kugeln = nullptr;  // the page dots
        MessageOverlay* overlay = nullptr;
        QLabel* patientName = nullptr;  // the form's patient-name text
        // The current tenant's archive and PDF flags (ESConnect::GetArchivieren and
        // GetPDFSichern; see FlagsOf).
        std::function<bool()> getArchivieren;
        std::function<bool()> getPDFSichern;
        // The current questionnaire's closing text, empty when it has none.
        std::function<QString()> praxAbschlussText;
        // By default through Global: the "signature" setting and the message table.
        std::function<bool()> toggleSignature;
        std::function<QString(const QString& key)> messageText;
        bool druckansicht = false;
    };

    explicit SendDialogControl(Parts parts, QObject* parent = nullptr);

    // The tenant flags of a link, for Parts.
    static void FlagsOf(ESConnect* link, Parts& parts);

    void OpenAbschlussText();
    void OpenSignature();
    void InitButton();
    // The screen after a successful send: no dots, no patient name, a white send caption,
    // no closing text, no signature awaited.
    void AfterSend();

    bool archivieren = false;
    bool pdfsichern = false;

private:
    void SetSignatureOn(bool on);
    void ReadFlags();

    Parts parts;
};
