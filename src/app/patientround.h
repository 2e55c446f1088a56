#pragma once

#include <QObject>

#include <nlohmann/json.hpp>

#include <memory>

class AnamneseScreen;
class ESConnect;
class FrameLoop;
class ManageWindows;
class MessageOverlay;
class SeitenAnzahlAnzeige;
class SeitenanzeigeControl;
class SendDialogControl;
class SignaturePadBridge;
class SignaturePadDelegate;
class SignaturePadScript;
class TouchState;

// The patient's half of the main window: page navigation with arrows, dots and swipes, the
// send control with closing text and signature, and the hand-over of the answers to the link.
class PatientRound : public QObject {
    Q_OBJECT
public:
    struct Parts {
        FrameLoop* loop = nullptr;
        ESConnect* link = nullptr;
        MessageOverlay* overlay = nullptr;
        AnamneseScreen* formScreen = nullptr;
        ManageWindows* windows = nullptr;
    };

    explicit PatientRound(Parts parts, QObject* parent = nullptr);
    ~PatientRound() override;

    // After a login and after the options were saved: the tenant's flags afresh.
    void InitSendButton();

    SeitenAnzahlAnzeige& Anzeige() const { return *anzeige; }
    SeitenanzeigeControl& Kugeln() const { return *kugeln; }
    SendDialogControl& SendDialog() const { return *sendDialog; }
    SignaturePadBridge& SignatureBridge() const { return *bridge; }
    SignaturePadScript& Signature() const { return *signature; }
    TouchState& Touch() const { return *touch; }

signals:
    // The form's payload as it goes to the link (before the link adds tenant and session).
    void answersHandedOver(const nlohmann::ordered_json& payload);

private:
    void BuildNavigation();
    void BuildSignature();
    void BuildSending();
    void OnFormTornDown();

    Parts parts;
    std::unique_ptr<SeitenanzeigeControl> kugeln;
    std::unique_ptr<TouchState> touch;
    std::unique_ptr<SeitenAnzahlAnzeige> anzeige;
    std::unique_ptr<SignaturePadBridge> bridge;
    std::unique_ptr<SignaturePadDelegate> delegate;
    std::unique_ptr<SignaturePadScript> signature;
    std::unique_ptr<SendDialogControl> sendDialog;
};
