#pragma once

#include "soak/faultplan.h"
#include "soak/soakoptions.h"
#include "soak/staffdriver.h"

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <vector>

class MainWindow;
class SimProcess;

// The soak: one main window in this process, driven through round after round against
// practice-sim, with the faults of the plan set before their steps. Prints a JSON line per
// report interval and, at the end, the stored answers checked against what was entered.
class SoakRun {
public:
    SoakRun(const SoakOptions& options, SimProcess& sim, QTextStream& out);
    ~SoakRun();

    // 0 when every round was finished and stored exactly once, 1 otherwise.
    int Run();

    // What practice-sim is started with: a patient of her own for each round, so that no
    // round finds its questionnaire answered today by an earlier one.
    static QStringList SimArguments(const SoakOptions& options);

private:
    struct Totals {
        int completed = 0;
        int faultsSet = 0;
        int failuresSeen = 0;
        int recovered = 0;  // rounds that saw a failure and were finished all the same
        int stuck = 0;
        int windowsRebuilt = 0;
    };

    void BuildWindow();
    void SetFault(const FaultPlan::Planned& planned, SoakStep step);
    void ClearFault(const FaultPlan::Planned& planned);
    void Control(const nlohmann::ordered_json& body);
    void RestartSim();
    void Report(int round);
    int CheckStored();
    void Print(const nlohmann::ordered_json& line);

    const SoakOptions& options;
    SimProcess& sim;
    QTextStream& out;
    FaultPlan plan;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<StaffDriver> driver;
    Totals totals;
    struct Entered {
        bool finished = false;
        int patnr = 0;
        std::array<char, 32> digest{};  // of the answers handed over in the round's last send
    };
    // What the round of each number entered, made before the first round: the soak's own
    // record then leaves no allocations of its own among the app's from round to round.
    std::vector<Entered> entered;

    const Entered* FinishedRound(const QString& marker) const;
    double baselineRssMb = 0;
    double baselineHeapMb = 0;
    double lastCpuSeconds = 0;
    int lastReportedRound = 0;
    QString lastError;
    bool slowFaultSet = false;
};
