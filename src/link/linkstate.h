#pragma once

#include "link/errorclassifier.h"
#include "link/patdata.h"
#include "link/sslcheckstate.h"
#include "platform/crypto/eckey.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <optional>

// The state every screen of the link shares. Lives in memory only; nothing of it is stored.
struct LinkState {
    QString halvoUid;
    QByteArray sessionKey;
    QString sessionID;
    bool bLoginOK = false;
    QString loginName;
    QString loginPw;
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
    bool uiLoaded = false;
    SSLCheckState sslCheckState = SSLCheckState::NOT_FINISHED;

    // What the form side clears on every reset (reminder toggle groups, insurance check);
    // connected by the composition root.
    std::function<void()> onReset;

    // Forgets the login and everything of one request or one patient; keeps practice, key
    // and session.
    void Reset();
};
