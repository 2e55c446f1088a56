/*
 * Gathers a built form's answers into one JSON object and passes it to the sender set from
 * outside. A signature image is stored before the send, so that BuildPayload finds it.
 */
#include "engine/answerpayload.h"

#include "engine/builtform.h"
#include "engine/formsettings.h"
#include "engine/model/logging.h"

using nlohmann::ordered_json;

ordered_json AnswerPayload::BuildPayload(BuiltForm& form) const {
    ordered_json payload = ordered_json::object();
    payload["sessionid"] = sessionid.toStdString();
    payload["patnr"] = form.input().patID.toStdString();
    payload["fragebogenart"] = "a";
    payload["lfdfragebogen"] = form.input().lfdfragebogen.toStdString();
    // Without an image, or with signatures switched off, the key is left out and not sent empty.
    if (!imgstring.isEmpty() && form.settings().SignatureOn()) {
        payload["unterschrift"] = imgstring.toStdString();
    }
    payload["data"] = form.CollectAnswers();
    return payload;
}

void AnswerPayload::SendDialog(BuiltForm& form) {
    const ordered_json payload = BuildPayload(form);
    // After the send the form's texts no longer follow the font size.
    form.fonts().textSchriftgroesse.clear();
    // By now the payload is built and the font list cleared, with or without a sender.
    if (!sender_) {
        qCWarning(lcEngine) << "no sender for the answers";
        return;
    }
    sender_(payload);
}

void AnswerPayload::SendImageString(BuiltForm& form, const QString& image) {
    imgstring = image;
    SendDialog(form);
}
