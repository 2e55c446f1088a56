#pragma once

#include "link/crypto.h"
#include "link/endpoints.h"
#include "link/errorclassifier.h"
#include "link/linkhooks.h"
#include "link/linkstate.h"
#include "link/transport.h"
#include "link/transportpartner.h"
#include "platform/frameloop.h"
#include "platform/http/httpclient.h"
#include "platform/result.h"
#include "settings/linkcontrol.h"

#include <QObject>
#include <QPointer>
#include <QSslCertificate>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

class ConnectionIndicator;
class LinkEnvironment;
class MessageOverlay;
class QComboBox;

// The practice-server link: finds the practice on the platform, opens the practice server's
// session, logs staff in and carries every command. Its state is shared by all screens.
class ESConnect : public QObject, public LinkControl, public TransportPartner {
    Q_OBJECT
public:
    struct Parts {
        FrameLoop* loop = nullptr;
        MessageOverlay* overlay = nullptr;
        ConnectionIndicator* verbindung = nullptr;
        QComboBox* mandantDropDown = nullptr;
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
    QString HandleErrors(const std::optional<nlohmann::ordered_json>& obj);
    // The reader pattern of the commands after the login: open and classify the answer, run
    // `success` with it or show the error (or offer a new session), release the busy flag.
    void ReadAnswer(const QByteArray& r,
                    const std::function<void(const nlohmann::ordered_json&)>& success);
    // Sends one encrypted command, unless a request is under way.
    bool SendCommand(const QString& command, Transport::CallReadResponse reader);

    // Session.
    void StartSessionConnection();
    void SetStartSessionConnection(bool isOn) { startSessionConnection = isOn; }
    bool GetStartSessionConnection() const { return startSessionConnection; }
    void GetHalvoServer();
    void GetHalvoUID(const QString& trelvoId);
    void ReadGetParticipant(const QByteArray& r);
    void StartSession(const QString& trelvoId);
    void ReadGetStartSessionResponse(const QByteArray& r);
    void Update();
    bool KorviSessionOK() const { return !state.sessionID.isEmpty(); }
    bool EServiceSessionOK() const { return !state.halvoUid.isEmpty(); }
    QString GetSessionID() const { return state.sessionID; }
    bool GetLoggedIn() const { return state.bLoginOK; }
    bool KorviLoginOK() const { return state.bLoginOK; }
    bool CheckForSession();

    // Login and tenants.
    void SetMandantDropDown(const nlohmann::ordered_json& obj);
    void DoLogin(const QString& loginName, const QString& pw);
    void ReadGetLoginResponse(const QByteArray& r);
    bool GetArchivieren() const;
    bool GetPDFSichern() const;
    QString GetMdid() const { return mdid; }

    // LinkControl
    void ClearErrorText() override;
    void BackToLoginScreen(double delaySeconds) override;
    Task BackToLoginScreenTask(double time);

    // TransportPartner
    QString halvoServer() const override { return halvoServerAddress; }
    void OnTransferFailed() override;

    void SetVerbindung(const QColor& color);
    QColor GetVerbindung() const;

    bool ansicht = false;

private:
    void ApplyClassification(const ClassifiedAnswer& result);
    void OnLoginAccepted();
    void ShowRetryLookup();
    void ShowWrongClientNumber();
    void AdoptPraxColor(const nlohmann::ordered_json& answer);
    QString MessageText(const QString& key) const;

    Parts parts;
    Endpoints endpoints = Endpoints::built();
    QString halvoServerAddress;
    bool startSessionConnection = false;
    std::unique_ptr<Crypto> crypto;
    QPointer<HttpClient> http;
    std::unique_ptr<Transport> transport;
    FrameLoop::Id frameStep = 0;

    // The envelope's public key, encoded once for the key pair it belongs to.
    QString publicKeyText;
    const void* publicKeyFor = nullptr;

    QString mdid;
    std::vector<bool> archivieren;
    std::vector<bool> pdfspeichern;
    bool tenantListRead = false;
    int mandantdropdownnr = 0;
};
