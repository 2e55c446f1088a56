#include "soak/faultplan.h"

#include <algorithm>
#include <random>

namespace {

// Only a send has a confirmation to lose or to be late with; a slow answer to any other
// request is the "slow" fault.
SoakStep StepFor(SoakFault fault, unsigned drawn) {
    switch (fault) {
        case SoakFault::LostConfirmation:
        case SoakFault::SlowSend:
            return SoakStep::Send;
        case SoakFault::SlowAnswer:
            return static_cast<SoakStep>(drawn % 4);
        default:
            return static_cast<SoakStep>(drawn % 5);
    }
}

}  // namespace

FaultPlan::FaultPlan(int rounds, double share, const QList<SoakFault>& kinds, unsigned seed)
    : planned(static_cast<size_t>(std::max(rounds, 0))) {
    if (kinds.isEmpty())
        return;
    std::mt19937 generator(seed);
    std::bernoulli_distribution faulty(share);
    qsizetype next = 0;
    for (Planned& round : planned) {
        if (!faulty(generator))
            continue;
        round.fault = kinds[next++ % kinds.size()];
        round.step = StepFor(round.fault, static_cast<unsigned>(generator()));
    }
}

FaultPlan::Planned FaultPlan::at(int round) const {
    if (round < 1 || round > static_cast<int>(planned.size()))
        return {};
    return planned[static_cast<size_t>(round - 1)];
}
