#pragma once

#include <QString>

// The platform's four base addresses, fixed when the app is built.
struct Endpoints {
    QString development;
    QString demonstration;
    QString test;
    QString production;

    static Endpoints built();

    // The base address for a client number: chosen by its first two digits; a number of
    // fewer than three characters keeps `current`.
    QString choose(const QString& trelvoId, const QString& current) const;
};
