#pragma once

#include "platform/result.h"

#include <QString>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

// The faults the sim injects, set by command-line options at start and changed at run time
// through the control endpoint.
struct FaultSwitches {
    enum class Answer { None, Drop, PlatformTimeout, CorruptPayload, Replace };
    enum class Target { Any, Lookup, Push };
    enum class Session { None, Unknown, Expired };
    enum class Auth { Off, Once, Always };
    // Faults of the sending of answers only: the connection dropped before the practice
    // server saw the answers (not stored) or after (stored, answer lost), the platform's
    // time-out (not stored), or Korvi refusing them with code 4, 5 or 6 (not stored).
    enum class Send { None, DropBefore, DropAfter, Timeout, Error4, Error5, Error6 };

    int delayMs = 0;  // before every platform answer
    // Practice-server command word -> extra wait before its answer, so that a test can let
    // one answer arrive late while the others come at once.
    std::map<std::string, int> commandDelayMs;
    Answer answer = Answer::None;
    Target answerOn = Target::Any;
    int answerTimes = -1;  // how many more requests the answer fault hits; -1: until cleared
    Session session = Session::None;
    int sessionAfter = 0;  // commands that still pass before the session fault strikes
    Auth auth = Auth::Off;
    Send send = Send::None;
    int sendTimes = 1;  // how many more sends the send fault hits; -1: until cleared
    // The answer text of the "replace" fault: the platform's whole answer to a lookup, or the
    // practice server's answer (encrypted as always) to a command, which is still carried
    // out; "{{sessionid}}" in it stands for the session that command opened.
    std::string replacement;

    // The answer fault for a request of this kind, used up by one.
    Answer takeAnswerFault(Target requestKind);
    // True when the next command is to find its session unknown or expired; the switch then
    // goes off by itself, so that a new session works again.
    bool takeSessionFault(Session& mode);
    bool takeAuthChallenge();
    // The send fault for the send at hand, used up by it.
    Send takeSendFault();
    static std::string sendFaultName(Send fault);
    // The practice server notes each command it carries out; the platform then asks for the
    // wait before the answer of the request at hand, which uses the note up.
    void noteCommand(const QString& word);
    int takeDelayMs();

    // The command words a delay may name.
    static bool isCommandWord(const std::string& word);

    // Members of the control body: "delayMs", "fault" ("none", "drop", "timeout", "corrupt",
    // "replace" with the text in "answer"), "on" ("any", "lookup", "push"), "times",
    // "session" ("none", "unknown", "expired"), "after", "auth" ("off", "once", "always"),
    // "send" ("none", "drop-before", "drop-after", "timeout", "error4", "error5", "error6"),
    // "sendTimes" (default 1 with "send"), "commandDelay" (an object of command word ->
    // milliseconds, merged into the delays; 0 removes one), "reset" (true: everything off first).
    // Absent members keep their value; nothing changes when any member is invalid.
    Status apply(const nlohmann::ordered_json& control);
    nlohmann::ordered_json toJson() const;

private:
    int notedDelayMs_ = 0;
};
