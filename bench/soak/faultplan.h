#pragma once

#include "soak/soakfault.h"

#include <QList>

#include <vector>

// Which round meets which fault, and before which step: a share of the rounds, drawn from a
// seeded generator so that a run can be repeated, the kinds taken in turn.
class FaultPlan {
public:
    struct Planned {
        SoakFault fault = SoakFault::None;
        SoakStep step = SoakStep::Login;
    };

    FaultPlan(int rounds, double share, const QList<SoakFault>& kinds, unsigned seed);

    // Round numbers from 1; None for a round outside the plan.
    Planned at(int round) const;

private:
    std::vector<Planned> planned;
};
