#pragma once

#include "link/earlieranswers.h"
#include "link/endpoints.h"
#include "link/errorclassifier.h"
#include "link/patdata.h"
#include "link/sslcheckstate.h"
#include "platform/crypto/eckey.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <optional>

// A send that may have reached the practice without its confirmation reaching us: what to
// look for in the patient's questionnaire list before the answers go out again.
struct SendCheck {
    bool due = false;
    QString patientId;
    QString lfdfragebogen;
    // Whether the list was read for the form loaded, and what it said of the earlier
    // answers then. Without it the list proves nothing.
    bool loadKnown = false;
    EarlierAnswers beforeLoad;
};

// The state the parts of the link share. Private to the link; lives in memory only and
// nothing of it is stored.
struct LinkState {
    QString halvoUid;
    QByteArray sessionKey;
    QString sessionID;
    bool bLoginOK = false;
    // The staff login in its one place: sent by the login, carried over a relogin, and
    // held for the resend of a form until Korvi confirms it (`loginHeldForSend`).
    QString loginName;
    QString loginPw;
    bool loginHeldForSend = false;
    bool bAlreadyCallingEService = false;
    EcKey keyTemp;
    QList<QSslCertificate> x509Collection;
    static constexpr const char* sURLGetParticipant = "Security/ParticipantService/getParticipant";
    static constexpr const char* sURLSendCommand = "Messaging/DirectConnectionService/pushRequest";
    int offset = 0;
    QString errMsg;
    bool bErrorsOccurred = false;
    QList<PatData> patients;
    std::optional<ErrorClassifier::ConnectErrors> connectErrors;
    // A patient's form was built from the last questionnaire and not yet torn down.
    bool uiLoaded = false;
    SSLCheckState sslCheckState = SSLCheckState::NOT_FINISHED;

    Endpoints endpoints = Endpoints::built();
    QString halvoServerAddress;
    bool startSessionConnection = false;
    // An answer the practice could not give: its key may be gone (a restart).
    bool keyStale = false;
    // Requests after the login carry the generation they were sent in.
    quint64 generation = 0;

    SendCheck sendCheck;
    // The form loaded last: patient, questionnaire and the date of its earlier answers.
    std::optional<SendCheck> formLoaded;

    // Forgets the login (unless a form's resend holds it) and everything of one request or
    // one patient; keeps practice, key and session.
    void Reset();
};
