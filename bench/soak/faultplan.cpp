#include "soak/faultplan.h"

#include <random>

FaultPlan::FaultPlan(int rounds, double share, const QList<SoakFault>& kinds, unsigned seed)
    : planned(static_cast<size_t>(std::max(rounds, 0))) {
    if (kinds.isEmpty())
        return;
    std::mt19937 generator(seed);
    std::bernoulli_distribution faulty(share);
    std::uniform_int_distribution<int> anyStep(int(SoakStep::Login), int(SoakStep::Send));
    qsizetype next = 0;
    for (Planned& round : planned) {
        if (!faulty(generator))
            continue;
        round.fault = kinds[next++ % kinds.size()];
        // Only a send has a confirmation to lose.
        round.step = round.fault == SoakFault::LostConfirmation
                         ? SoakStep::Send
                         : static_cast<SoakStep>(anyStep(generator));
    }
}

FaultPlan::Planned FaultPlan::at(int round) const {
    if (round < 1 || round > static_cast<int>(planned.size()))
        return {};
    return planned[static_cast<size_t>(round - 1)];
}
