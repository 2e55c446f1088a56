#pragma once

#include <QString>

// One hit of the patient search, trimmed when made.
struct PatData {
    QString lastName;
    QString firstName;
    QString gebDat;
    QString id;
};
