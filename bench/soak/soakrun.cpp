/*
 * Runs the planned rounds against the simulated practice and keeps the record they are judged by.
 * Run hands the driver a callback that sets the round's fault just before its step, clears the
 * fault afterwards and notes a fingerprint of the answers handed over. Reports are printed along
 * the way. At the end CheckStored closes the window, stops the practice and compares its database
 * with the fingerprints, joined by the marker typed into each round's answers.
 */
#include "soak/soakrun.h"

#include "app/mainwindow.h"
#include "link/esconnect.h"
#include "link/platformaccess.h"
#include "platform/http/httpclient.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "sim/simdatabase.h"
#include "sim/simprocess.h"
#include "soak/processusage.h"

#include <QCryptographicHash>
#include <QMap>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Written by MarkerOfRound and looked for by MarkerOf and FinishedRound; the round number follows
// directly after the blank.
const QString kMarkerPrefix = QStringLiteral("Soak-Runde ");

// A patient's answers as the practice needs them: entry number and answer, in order.
const std::vector<FillAction> kAnswers = [] {
    // The blanks inside the entry numbers are part of them. The text "marker" is only a
    // placeholder: StaffDriver puts the round's own marker in place of the first typed answer.
    const QByteArray text = R"([{"entry":"  1","tap":"Ja"},{"entry":"  3","tap":"Nein"},)"
                            R"({"entry":"  8","type":"marker"},{"entry":" 11","tap":"Nein"},)"
                            R"({"entry":" 41","tap":"Nein"}])";
    return ReadFillActions(text).value();
}();

// The round marker among the stored answers; empty when there is none.
QString MarkerOf(const Json& data) {
    if (!data.is_array())
        return QString();
    for (const Json& item : data) {
        // The type is checked first because get<std::string>() throws on an answer that is not a
        // string.
        if (!item.is_object() || !item.contains("antwort") || !item["antwort"].is_string())
            continue;
        const QString answer = QString::fromStdString(item["antwort"].get<std::string>());
        if (answer.startsWith(kMarkerPrefix))
            return answer;
    }
    return QString();
}

QString MarkerOfRound(int round) {
    return kMarkerPrefix + QString::number(round);
}

// What a round's answers are compared by: a digest, so that a thousand rounds of answers
// do not pile up in the soak's own memory beside the app's.
std::array<char, 32> FingerprintOf(const Json& data) {
    // The digest covers the dumped text, and ordered_json keeps the order of keys. The same
    // answers with their keys in another order would therefore count as different.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(data.dump()),
                                                     QCryptographicHash::Sha256);
    std::array<char, 32> digest{};
    std::copy_n(hash.constData(), std::min<qsizetype>(hash.size(), digest.size()), digest.begin());
    return digest;
}

// Round 1 has the first of the generated patients, round 2 the next, and so on.
int PatientOfRound(int round) {
    return SimDatabase::kFirstGeneratedPatient + round - 1;
}

}  // namespace

QStringList SoakRun::SimArguments(const SoakOptions& options) {
    // RestartSim passes the same arguments again, so the restarted practice is asked for as many
    // patients as before.
    return {QStringLiteral("--generated-patients"), QString::number(options.rounds)};
}

// The options, the practice and the stream are held by reference and must outlive the run. The
// record has one slot more than there are rounds, because rounds count from 1: 1000 rounds make
// 1001 slots, and slot 0 stays unused.
SoakRun::SoakRun(const SoakOptions& options, SimProcess& sim, QTextStream& out)
    : options(options),
      sim(sim),
      out(out),
      plan(options.rounds, options.faultShare, options.faults, options.seed),
      entered(std::size_t(std::max(0, options.rounds)) + 1) {}

// Gives null for a marker that is malformed, out of range or of a round not finished. The pointer
// leads into the vector, which keeps its size after construction.
const SoakRun::Entered* SoakRun::FinishedRound(const QString& marker) const {
    if (!marker.startsWith(kMarkerPrefix))
        return nullptr;
    bool ok = false;
    const int round = QStringView(marker).mid(kMarkerPrefix.size()).toInt(&ok);
    // Building the marker again from the number refuses other spellings: "Soak-Runde 007" reads as
    // 7, but does not equal "Soak-Runde 7".
    if (!ok || round < 1 || round >= int(entered.size()) || !entered[round].finished ||
        MarkerOfRound(round) != marker)
        return nullptr;
    return &entered[round];
}

// The driver holds a reference to the window, so it goes first. The destructor stands here because
// the header only declares MainWindow, and deleting it needs the full type.
SoakRun::~SoakRun() {
    driver.reset();
    window.reset();
}

// Flushed line by line, so that a run that is broken off still leaves the reports made so far.
void SoakRun::Print(const Json& line) {
    out << QString::fromStdString(line.dump()) << '\n';
    out.flush();
}

// A rebuilt window is what staff get after closing and starting the app again.
void SoakRun::BuildWindow() {
    // The old window is gone before the new one opens on the same data directory, which lasts for
    // the whole run.
    driver.reset();
    window.reset();
    MainWindow::Config config;
    config.dataDir = data.path();
    config.realClock = false;
    config.clientNumber = QStringLiteral("93000001");
    config.endpoint = sim.baseUrl();
    window = std::make_unique<MainWindow>(config);
    // The limit belongs to this window's own HTTP client, so each rebuilt window has to be given
    // it again.
    window->link().Platform().Http().setTransferTimeout(options.transferLimitMs);
    Global::Settings().Set(SettingsKeys::signature, QStringLiteral("true"));
    window->resize(1280, 800);
    window->show();
    // Staff wait for an answer as long as the transfer limit lets the app wait, and more.
    driver = std::make_unique<StaffDriver>(*window, kAnswers, 2 * options.transferLimitMs + 5000);
    // A slow answer is one answer: the staff member's next try meets a practice at speed.
    driver->failureShown = [this] {
        // The flag limits this to the first failure after a slow fault was set; later failures in
        // the round send no further reset.
        if (slowFaultSet) {
            slowFaultSet = false;
            Control({{"reset", true}});
        }
    };
    if (options.trace)
        driver->trace = [](const QString& state) {
            QTextStream(stderr) << "state " << state << '\n';
        };
}

// A command that fails does not stop the run. Its error is kept and printed with the next stuck
// round.
void SoakRun::Control(const Json& body) {
    const Result<QByteArray> answer = sim.control(QByteArray::fromStdString(body.dump()));
    if (!answer)
        lastError = answer.error();
}

void SoakRun::RestartSim() {
    const QString port = QString::number(sim.port());
    // The same port, so that the app finds the practice where it was.
    if (!sim.start(SimArguments(options) + QStringList{QStringLiteral("--port"), port}))
        lastError = sim.errorText();
}

// Run's callback calls this at most once a round, so faults_set counts rounds whose planned step
// was reached.
void SoakRun::SetFault(const FaultPlan::Planned& planned, SoakStep step) {
    ++totals.faultsSet;
    if (options.trace)
        QTextStream(stderr) << "fault " << soakfault::Name(planned.fault) << " before "
                            << soakfault::StepName(step) << '\n';
    switch (planned.fault) {
        case SoakFault::DroppedRequest:
            return Control({{"fault", "drop"}, {"on", "push"}, {"times", 1}});
        case SoakFault::LostConfirmation:
            return Control({{"send", "drop-after"}, {"sendTimes", 1}});
        case SoakFault::SlowAnswer:
        case SoakFault::SlowSend:
            slowFaultSet = true;
            // One second over the limit, so that the app gives up first: with the default of 3000
            // ms the answer takes 4000 ms, well under the 11000 ms of the driver's patience.
            return Control(
                {{"commandDelay",
                  {{soakfault::CommandWord(step).toStdString(), options.transferLimitMs + 1000}}}});
        case SoakFault::ExpiredSession:
            return Control({{"session", "expired"}, {"after", 0}});
        case SoakFault::Restart:
            return RestartSim();
        case SoakFault::None:
            break;
    }
}

// The reset is sent even if the round ended before the fault was set or met, so that nothing of it
// reaches the next round.
void SoakRun::ClearFault(const FaultPlan::Planned& planned) {
    slowFaultSet = false;
    if (planned.fault != SoakFault::None)
        Control({{"reset", true}});
}

int SoakRun::Run() {
    BuildWindow();
    // Read after the window is built, so that start-up does not count in the first report's CPU
    // time per round.
    lastCpuSeconds = ProcessUsage::now().cpuSeconds;
    for (int round = 1; round <= options.rounds; ++round) {
        const FaultPlan::Planned planned = plan.at(round);
        bool set = false;
        const auto before = [&](SoakStep step) {
            // Staff may come to the same step again after a failure. Without the flag the fault
            // would be set anew at each try and the round might not recover.
            if (planned.fault != SoakFault::None && !set && step == planned.step) {
                set = true;
                SetFault(planned, step);
            }
        };
        const QString marker = MarkerOfRound(round);
        const int patnr = PatientOfRound(round);
        const StaffDriver::Outcome outcome =
            driver->RunRound(marker, QString::number(patnr), before);
        ClearFault(planned);
        totals.failuresSeen += outcome.failuresSeen;
        if (outcome.completed) {
            ++totals.completed;
            if (outcome.failuresSeen > 0)
                ++totals.recovered;
            // Without handed over data the slot stays unfinished, and the round's marker, if
            // stored, is then listed as not finished instead of being compared.
            if (outcome.handedOver && outcome.handedOver->contains("data"))
                entered[round] = {true, patnr, FingerprintOf((*outcome.handedOver)["data"])};
        } else {
            ++totals.stuck;
            Print({{"stuck", round},
                   {"fault", soakfault::Name(planned.fault).toStdString()},
                   {"step", soakfault::StepName(planned.step).toStdString()},
                   {"at", outcome.stuckAt.toStdString()},
                   {"error", lastError.toStdString()}});
            // The stuck window may stand on any screen, so the next round gets a new one and a
            // practice without faults.
            Control({{"reset", true}});
            ++totals.windowsRebuilt;
            BuildWindow();
        }
        // The last round is reported even off the interval: 120 rounds with an interval of 50 give
        // reports at 50, 100 and 120.
        if (round % options.reportEvery == 0 || round == options.rounds)
            Report(round);
    }
    return CheckStored();
}

void SoakRun::Report(int round) {
    const ProcessUsage usage = ProcessUsage::now();
    // Growth counts from the first report on: the first rounds fill caches that stay.
    if (lastReportedRound == 0) {
        baselineRssMb = usage.rssMb;
        baselineHeapMb = usage.heapMb;
    }
    // Rounds since the last report, at least 1 because Run reports rising numbers. With 3 s of CPU
    // time between the reports at 100 and 120, the line shows 150 ms per round.
    const int rounds = round - lastReportedRound;
    Print({{"rounds", round},
           {"completed", totals.completed},
           {"faults_set", totals.faultsSet},
           {"failures_seen", totals.failuresSeen},
           {"recovered", totals.recovered},
           {"stuck", totals.stuck},
           {"windows_rebuilt", totals.windowsRebuilt},
           {"rss_mb", usage.rssMb},
           {"pss_mb", usage.pssMb},
           {"rss_growth_mb", usage.rssMb - baselineRssMb},
           {"heap_mb", usage.heapMb},
           {"heap_growth_mb", usage.heapMb - baselineHeapMb},
           {"cpu_ms_per_round", (usage.cpuSeconds - lastCpuSeconds) * 1000.0 / rounds}});
    lastCpuSeconds = usage.cpuSeconds;
    lastReportedRound = round;
}

// Each finished round's answers stored exactly once and as entered, nothing else marked.
int SoakRun::CheckStored() {
    // Window and practice are ended before the database is opened, so that neither still writes to
    // it while it is read.
    driver.reset();
    window.reset();
    sim.stop();
    Result<std::unique_ptr<SimDatabase>> database = SimDatabase::open(sim.databasePath(), {});
    if (!database) {
        Print({{"error", database.error().toStdString()}});
        return 1;
    }
    QMap<QString, int> stored;
    QStringList mismatched;
    for (const SubmissionRow& row : database.value()->submissions()) {
        // With exceptions off, a payload that does not parse becomes a discarded value, which is
        // no object. It then has no marker, and its round shows up as missing.
        const Json payload = Json::parse(row.payload.toStdString(), nullptr, false);
        const Json data =
            payload.is_object() && payload.contains("data") ? payload["data"] : Json();
        const QString marker = MarkerOf(data);
        if (marker.isEmpty())
            continue;  // the demo data's own answers
        const Entered* round = FinishedRound(marker);
        // Every copy is counted, but only the first is compared; further copies are reported by
        // their number. The patient is checked too, since the right answers under another patient
        // are also a mismatch.
        if (++stored[marker] == 1 && round != nullptr &&
            (round->digest != FingerprintOf(data) || round->patnr != row.patnr))
            mismatched << marker;
    }
    Json twice = Json::array(), missing = Json::array(), unfinished = Json::array();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value() > 1)
            twice.push_back({{"marker", it.key().toStdString()}, {"times", it.value()}});
        if (FinishedRound(it.key()) == nullptr)
            unfinished.push_back(it.key().toStdString());
    }
    for (int round = 1; round < int(entered.size()); ++round)
        if (entered[round].finished && !stored.contains(MarkerOfRound(round)))
            missing.push_back(MarkerOfRound(round).toStdString());
    Json differing = Json::array();
    for (const QString& marker : mismatched)
        differing.push_back(marker.toStdString());
    // Markers of unfinished rounds count here as well, so this can be higher than the number of
    // completed rounds.
    const int once = static_cast<int>(
        std::count_if(stored.cbegin(), stored.cend(), [](int times) { return times == 1; }));
    Print({{"stored_check",
            {{"completed", totals.completed},
             {"stored_once", once},
             {"stored_more_than_once", twice},
             {"missing", missing},
             {"stored_but_not_finished", unfinished},
             {"differing", differing}}}});
    const bool sound = totals.stuck == 0 && totals.completed == options.rounds && twice.empty() &&
                       missing.empty() && differing.empty();
    return sound ? 0 : 1;
}
