#pragma once

#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

class BuiltForm;

// Takes the answer payload to the practice server.
using AnswerSender = std::function<void(const nlohmann::ordered_json& payload)>;

// The answers of a built form as the practice server takes them, and their hand-over to the
// link: the session, patient and questionnaire numbers, the signature while the practice wants
// one (the form's settings say so), and the answers in page order.
class AnswerPayload {
public:
    void setSender(AnswerSender sender) { sender_ = std::move(sender); }

    nlohmann::ordered_json BuildPayload(BuiltForm& form) const;
    // Builds the payload and hands it to the sender.
    void SendDialog(BuiltForm& form);
    // The signature image (Base64 PNG), then the send.
    void SendImageString(BuiltForm& form, const QString& image);
    // A new form has no signature yet.
    void Forget() { imgstring.clear(); }

    // Set by the caller before sending.
    QString sessionid;

private:
    AnswerSender sender_;
    QString imgstring;
};
