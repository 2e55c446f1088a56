#pragma once

#include "platform/frameloop.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

struct LinkContext;

// Finding the practice on the platform (participant lookup and key agreement) and opening
// the practice server's session, which brings the tenants and the practice colour.
class Session {
public:
    explicit Session(LinkContext& context);

    void StartSessionConnection();
    void SetStartSessionConnection(bool isOn);
    bool GetStartSessionConnection() const;
    void GetHalvoUID(const QString& trelvoId);
    void ReadGetParticipant(const QByteArray& r);
    void StartSession(const QString& trelvoId);
    void ReadGetStartSessionResponse(const QByteArray& r);
    // The per-frame step: starts the session once the practice is known and the link is free.
    // It is on the frame loop only while that is due, so an idle link costs no frame.
    void Update();
    void ScheduleSessionStart();
    bool HasFrameStep() const { return frameStep != 0; }
    bool KorviSessionOK() const;
    bool EServiceSessionOK() const;
    QString GetSessionID() const;
    // Instead of a command under a key the practice may no longer have: the lookup, after
    // which the per-frame step opens a new session. The command is repeated by hand.
    void LookUpPracticeAgain();

private:
    bool SessionStartDue() const;
    void ShowWrongClientNumber();
    void AdoptPraxColor(const nlohmann::ordered_json& answer);

    LinkContext& context;
    FrameLoop::Id frameStep = 0;
};
