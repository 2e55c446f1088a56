/*
 * Turns the signature screen's result text into a record: SignatureResult parses it, and a parse
 * error is passed on unchanged.
 */
#include "screens/sending/signatureobject.h"

#include "platform/ui/signature/signatureresult.h"

Result<SignatureObject> SignatureObject::FromJson(const QString& text) {
    const Result<SignatureResult> read = SignatureResult::fromText(text);
    if (!read) {
        return Result<SignatureObject>::fail(read.error());
    }
    return Result<SignatureObject>::ok(
        SignatureObject{read->imgString, read->date, read->inputName});
}
