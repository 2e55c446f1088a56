#pragma once

#include "link/linkreports.h"
#include "link/transport.h"
#include "link/transportpartner.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class Crypto;
struct ClassifiedAnswer;
struct LinkContext;

// The way every command travels: encrypted into the envelope, posted one at a time, its
// answer opened and classified, and what that says about the connection reported.
class CommandChannel : public TransportPartner {
public:
    explicit CommandChannel(LinkContext& context);
    ~CommandChannel() override;

    // A fresh cryptography helper, as every start of the link makes one.
    void ResetCipher();
    Crypto& Cipher();
    // The envelope's public key belongs to the key pair agreed last; a new one is encoded anew.
    void ForgetPublicKey() { publicKeyText.clear(); }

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
    // Posts a plain body (the participant lookup); the caller has set the busy flag.
    void PostPlain(const QString& url, const QByteArray& body, Transport::CallReadResponse reader);

    // TransportPartner
    QString halvoServer() const override;
    void OnTransferFailed() override;

    // The text of the last failure; empty after a success.
    QString ErrorText() const;

    // A reader's failure on screen: with a retry from a fresh lookup where the answer could
    // not be opened, else the session check or the text with its OK button.
    void ReportCommandFailure(bool answerOpened);
    // An empty text after a failure would read as nothing at all: it becomes "unknownError".
    void ShowFailure(const QString& text, LinkRetry retry);
    // True (and reported) when no practice-server session is open.
    bool CheckForSession();

    void SetVerbindung(IndicatorState indicator);
    IndicatorState GetVerbindung() const { return verbindung; }
    SessionState GetSessionState() const;
    // Reports the session state when it differs from the one reported last.
    void NoteSessionState();

    QString MessageText(const QString& key) const;
    QString Text(const QString& key) const;

private:
    void ApplyClassification(const ClassifiedAnswer& result);
    void ForgetStaleKey();

    LinkContext& context;
    std::unique_ptr<Crypto> crypto;
    std::unique_ptr<Transport> transport;
    IndicatorState verbindung = IndicatorState::White;
    SessionState reportedState = SessionState::NoPractice;
    // The envelope's public key, encoded once for the key pair it belongs to.
    QString publicKeyText;
    const void* publicKeyFor = nullptr;
};
