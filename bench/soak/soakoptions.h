#pragma once

#include "platform/result.h"
#include "soak/soakfault.h"

#include <QList>
#include <QStringList>

// The soak's command line:
//   soak [--rounds N] [--fault-share F] [--faults a,b,...] [--seed S] [--report-every N]
//        [--transfer-limit-ms MS] [--trace]
struct SoakOptions {
    int rounds = 1000;
    double faultShare = 0.2;
    QList<SoakFault> faults;
    unsigned seed = 1;
    int reportEvery = 50;
    // The app's transfer limit for the run: a slow answer costs the round this much wall time.
    int transferLimitMs = 3000;
    bool trace = false;  // each state of the screens on standard error

    static Result<SoakOptions> parse(const QStringList& arguments);
    static QString usage();
};
