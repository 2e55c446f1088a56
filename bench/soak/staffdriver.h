#pragma once

#include "soak/soakfault.h"
#include "tool/fillaction.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

class MainWindow;
class QWidget;

// Drives the app's main window through one round as staff and patient would: log in, search,
// pick the patient and the questionnaire, answer, send with closing text and signature, and
// back at the login screen. After a failure it goes on as staff would: the message's button,
// then whatever screen the app is on (the login again, the search again, the send again).
class StaffDriver {
public:
    struct Outcome {
        bool completed = false;  // "sent" shown and back at the login screen
        int failuresSeen = 0;    // messages with a button, and returns to the login screen
        QString stuckAt;         // what was shown last when the round made no more progress
        std::optional<nlohmann::ordered_json> handedOver;  // the payload of the last send
    };
    // Called before each step's request is sent, for the fault of the round.
    using BeforeStep = std::function<void(SoakStep)>;
    // Called when a failure message is shown, before staff answer it.
    std::function<void()> failureShown;

    StaffDriver(MainWindow& window, std::vector<FillAction> answers, int patienceMs);
    ~StaffDriver();
    StaffDriver(const StaffDriver&) = delete;
    StaffDriver& operator=(const StaffDriver&) = delete;

    // Each new state of the screens, for a trace of the rounds; none by default.
    std::function<void(const QString&)> trace;

    // The answers of the round carry `marker` in the text field of the answers' first Type;
    // staff search for `patient` by number.
    Outcome RunRound(const QString& marker, const QString& patient, const BeforeStep& before);

private:
    enum class Progress { Waiting, Acted, Done };

    // One pass of events and one frame; the frame clock runs ahead of the wall clock, so the
    // app's own waits (the return to the login screen) cost no wall time.
    void Pump();
    QString StateKey() const;
    bool FailureShown() const;
    Progress Act(const QString& marker, const BeforeStep& before, Outcome& outcome);
    Progress ActOnScreen(const QString& marker, const BeforeStep& before);
    bool LogIn(const BeforeStep& before);
    void Search(const BeforeStep& before);
    void PickQuestionnaire(const BeforeStep& before);
    bool AnswerAndSend(const QString& marker, const BeforeStep& before);
    void Sign();
    void Tap(QWidget* widget);
    void Type(QWidget* field, const QString& text);

    MainWindow& window;
    std::vector<FillAction> answers;
    int patienceMs;
    QString patient;
    bool answered = false;
    bool sentShown = false;
    int sameFailures = 0;
    QString lastFailure;
    std::optional<nlohmann::ordered_json> handedOver;
    QMetaObject::Connection handing;
};
