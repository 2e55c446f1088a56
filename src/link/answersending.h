#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

struct LinkContext;

// Sending the answers: the "setfragebogendata" command and its reader, with the login again
// after a lost session and the look at the list after a lost confirmation.
class AnswerSending {
public:
    explicit AnswerSending(LinkContext& context);

    // The payload goes out with the tenant number and the session open now; false when
    // nothing went out (a request under way, or no session, for which a new one is offered).
    // After a lost session or a refused login the staff login of this form is sent again
    // first. The reader counts a send as done only on Korvi's numeric "error" 0; anything
    // else keeps the form for a send by hand.
    bool SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                    nlohmann::ordered_json jsonObj);
    void ReadGetAnamResponseAnswer(const QByteArray& r);
    // A send that may have reached the practice without its confirmation reaching us: before
    // the answers go out again, the patient's questionnaire list is asked whether they did.
    bool SendCheckDue() const;
    // The session of the form's login is gone: its resend logs in again first.
    void NoteLoginLost();
    // Whatever belonged to the form being sent.
    void Forget();

private:
    bool SendAnswers(const nlohmann::ordered_json& payload);
    void ReadSendRelogin(const QByteArray& r, const nlohmann::ordered_json& payload);
    // The step after the login before a resend: the list check, or the answers themselves.
    bool SendOrCheck(const nlohmann::ordered_json& payload);
    bool AskWhetherAnswersArrived(const nlohmann::ordered_json& payload);
    void ReadSendCheck(const QByteArray& r, const nlohmann::ordered_json& payload);
    void OnAnswersConfirmed();
    void OnSendMayHaveArrived();

    LinkContext& context;
    bool sendReloginDue = false;
};
