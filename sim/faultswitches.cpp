/*
 * Holds the sim's current faults and deals them out request by request. apply takes in a control
 * body and the take methods ask whether a fault hits the request at hand. Most of these calls also
 * change the switches, counting a fault down or turning it off, so each belongs once to a request
 * and cannot be repeated as a mere query. noteCommand has to run before the takeDelayMs of the
 * same request, since that call adds the noted wait and clears it.
 */
#include "sim/faultswitches.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// One table serves both directions: readName looks up the value for a name, nameOf the name for a
// value.
template <typename E, size_t N>
using NameTable = std::array<std::pair<std::string_view, E>, N>;

constexpr NameTable<FaultSwitches::Answer, 5> kAnswerNames{{
    {"none", FaultSwitches::Answer::None},
    {"drop", FaultSwitches::Answer::Drop},
    {"timeout", FaultSwitches::Answer::PlatformTimeout},
    {"corrupt", FaultSwitches::Answer::CorruptPayload},
    {"replace", FaultSwitches::Answer::Replace},
}};
constexpr NameTable<FaultSwitches::Target, 3> kTargetNames{{
    {"any", FaultSwitches::Target::Any},
    {"lookup", FaultSwitches::Target::Lookup},
    {"push", FaultSwitches::Target::Push},
}};
constexpr NameTable<FaultSwitches::Session, 3> kSessionNames{{
    {"none", FaultSwitches::Session::None},
    {"unknown", FaultSwitches::Session::Unknown},
    {"expired", FaultSwitches::Session::Expired},
}};
constexpr NameTable<FaultSwitches::Auth, 3> kAuthNames{{
    {"off", FaultSwitches::Auth::Off},
    {"once", FaultSwitches::Auth::Once},
    {"always", FaultSwitches::Auth::Always},
}};

constexpr NameTable<FaultSwitches::Send, 7> kSendNames{{
    {"none", FaultSwitches::Send::None},
    {"drop-before", FaultSwitches::Send::DropBefore},
    {"drop-after", FaultSwitches::Send::DropAfter},
    {"timeout", FaultSwitches::Send::Timeout},
    {"error4", FaultSwitches::Send::Error4},
    {"error5", FaultSwitches::Send::Error5},
    {"error6", FaultSwitches::Send::Error6},
}};

template <typename E, size_t N>
std::string nameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [name, entry] : table) {
        if (entry == value) {
            return std::string(name);
        }
    }
    // An enum value without a table entry comes out as an empty name, so a new value needs its
    // entry too.
    return {};
}

// Reads member `key` as one of the table's names into `out`; false on a wrong value.
template <typename E, size_t N>
bool readName(const nlohmann::ordered_json& control, const char* key, const NameTable<E, N>& table,
              E& out) {
    // An absent member counts as success and leaves `out` alone, which is how apply keeps the
    // switches a body does not mention.
    if (!control.contains(key)) {
        return true;
    }
    if (!control[key].is_string()) {
        return false;
    }
    const std::string text = control[key].get<std::string>();
    for (const auto& [name, entry] : table) {
        if (name == text) {
            out = entry;
            return true;
        }
    }
    return false;
}

bool readText(const nlohmann::ordered_json& control, const char* key, std::string& out) {
    if (!control.contains(key)) {
        return true;
    }
    if (!control[key].is_string()) {
        return false;
    }
    out = control[key].get<std::string>();
    return true;
}

bool readCount(const nlohmann::ordered_json& control, const char* key, int minimum, int& out) {
    if (!control.contains(key)) {
        return true;
    }
    // Compared as long long before narrowing, so that 3000000000 is refused instead of being cut
    // down to an int. A number written as 2.0 is refused too, because JSON stores it as floating
    // point.
    if (!control[key].is_number_integer() || control[key].get<long long>() < minimum ||
        control[key].get<long long>() > 100000000) {
        return false;
    }
    out = control[key].get<int>();
    return true;
}

constexpr std::string_view kCommandWords[] = {"startsession",      "login",
                                              "searchfragebogen",  "getfragebogendata",
                                              "setfragebogendata", "searchpat"};

// Changes `delays` entry by entry, so on false the earlier entries have already been taken over.
// The caller must pass a copy it can throw away, as apply does.
bool readCommandDelays(const nlohmann::ordered_json& control, std::map<std::string, int>& delays) {
    if (!control.contains("commandDelay")) {
        return true;
    }
    const nlohmann::ordered_json& given = control["commandDelay"];
    if (!given.is_object()) {
        return false;
    }
    for (const auto& [word, value] : given.items()) {
        int ms = 0;
        // The value is wrapped in a small object because readCount looks its number up by key.
        if (!FaultSwitches::isCommandWord(word) ||
            !readCount(nlohmann::ordered_json{{"ms", value}}, "ms", 0, ms)) {
            return false;
        }
        if (ms == 0) {
            delays.erase(word);
        } else {
            delays[word] = ms;
        }
    }
    return true;
}

}  // namespace

bool FaultSwitches::isCommandWord(const std::string& word) {
    for (const std::string_view known : kCommandWords) {
        if (known == word) {
            return true;
        }
    }
    return false;
}

// Replaces any earlier note. A command without a delay of its own sets the note to 0, so the wait
// of the command before it cannot carry over.
void FaultSwitches::noteCommand(const QString& word) {
    const auto found = commandDelayMs.find(word.toStdString());
    notedDelayMs_ = found == commandDelayMs.end() ? 0 : found->second;
}

// With delayMs 200 and a noted 500, the first call returns 700 and the next one 200.
int FaultSwitches::takeDelayMs() {
    const int total = delayMs + notedDelayMs_;
    notedDelayMs_ = 0;
    return total;
}

FaultSwitches::Answer FaultSwitches::takeAnswerFault(Target requestKind) {
    // A request of the wrong kind leaves the count untouched. With answerOn Push and answerTimes
    // 2, a lookup passes unharmed and the next two pushes are hit.
    if (answer == Answer::None || answerTimes == 0 ||
        (answerOn != Target::Any && answerOn != requestKind)) {
        return Answer::None;
    }
    const Answer hit = answer;
    // A count of -1 is never lowered, so the fault stays. When the last hit brings the count to 0,
    // it remains 0 until apply sets it again.
    if (answerTimes > 0 && --answerTimes == 0) {
        answer = Answer::None;
    }
    return hit;
}

bool FaultSwitches::takeSessionFault(Session& mode) {
    if (session == Session::None) {
        return false;
    }
    // With sessionAfter 2, two commands pass and the third gets the fault. `mode` is written only
    // when the result is true.
    if (sessionAfter > 0) {
        --sessionAfter;
        return false;
    }
    mode = session;
    session = Session::None;
    return true;
}

// Asking uses up Once, so the first request is challenged and its repetition passes.
bool FaultSwitches::takeAuthChallenge() {
    if (auth == Auth::Once) {
        auth = Auth::Off;
        return true;
    }
    return auth == Auth::Always;
}

// Counts down like the answer fault but has no target to check, so the caller must ask only when
// answers are really being sent.
FaultSwitches::Send FaultSwitches::takeSendFault() {
    if (send == Send::None || sendTimes == 0) {
        return Send::None;
    }
    const Send hit = send;
    if (sendTimes > 0 && --sendTimes == 0) {
        send = Send::None;
    }
    return hit;
}

std::string FaultSwitches::sendFaultName(Send fault) {
    return nameOf(kSendNames, fault);
}

Status FaultSwitches::apply(const nlohmann::ordered_json& control) {
    if (!control.is_object()) {
        return Status::fail(QStringLiteral("the control body is not a JSON object"));
    }
    // The changes are made on a copy, so that each early return below leaves the switches as they
    // were. The copy includes the noted wait, which a reset therefore clears as well.
    FaultSwitches next = *this;
    if (control.contains("reset")) {
        if (!control["reset"].is_boolean()) {
            return Status::fail(QStringLiteral("\"reset\" must be true or false"));
        }
        // Comes before the other members are read, so that one body can clear everything and set
        // new faults.
        if (control["reset"].get<bool>()) {
            next = FaultSwitches();
        }
    }
    const bool fieldsOk = readCount(control, "delayMs", 0, next.delayMs) &&
                          readName(control, "fault", kAnswerNames, next.answer) &&
                          readName(control, "on", kTargetNames, next.answerOn) &&
                          readCount(control, "times", -1, next.answerTimes) &&
                          readName(control, "session", kSessionNames, next.session) &&
                          readCount(control, "after", 0, next.sessionAfter) &&
                          readName(control, "auth", kAuthNames, next.auth) &&
                          readName(control, "send", kSendNames, next.send) &&
                          readCount(control, "sendTimes", -1, next.sendTimes) &&
                          readCommandDelays(control, next.commandDelayMs) &&
                          readText(control, "answer", next.replacement);
    if (!fieldsOk) {
        return Status::fail(QStringLiteral("a control member has a wrong value"));
    }
    // A new fault must not inherit the count of the one before: a leftover 0 would switch it off
    // again just below.
    if (control.contains("fault") && !control.contains("times")) {
        next.answerTimes = -1;
    }
    if (next.answerTimes == 0) {
        next.answer = Answer::None;
        next.answerTimes = -1;
    }
    // The default differs from that of the answer fault: "send" alone hits one send, while "fault"
    // alone lasts until cleared.
    if (control.contains("send") && !control.contains("sendTimes")) {
        next.sendTimes = 1;
    }
    if (next.sendTimes == 0) {
        next.send = Send::None;
        next.sendTimes = 1;
    }
    // Without "after" the fault strikes at the next command, whatever was left of an earlier
    // countdown.
    if (control.contains("session") && !control.contains("after")) {
        next.sessionAfter = 0;
    }
    *this = next;
    return Status::ok();
}

// Uses the member names that apply reads. The replacement text and the noted wait are left out.
nlohmann::ordered_json FaultSwitches::toJson() const {
    return {
        {"delayMs", delayMs},
        {"fault", nameOf(kAnswerNames, answer)},
        {"on", nameOf(kTargetNames, answerOn)},
        {"times", answerTimes},
        {"session", nameOf(kSessionNames, session)},
        {"after", sessionAfter},
        {"auth", nameOf(kAuthNames, auth)},
        {"send", nameOf(kSendNames, send)},
        {"sendTimes", sendTimes},
        {"commandDelay", commandDelayMs},
    };
}
