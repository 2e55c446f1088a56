#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

// The command line of the app (without the options Qt itself takes).
struct AppOptions {
    // Stored as the practice's client number before the link starts; empty keeps the stored.
    QString clientNumber;
    bool help = false;
    // A window of its own instead of the whole screen: for development, never on a tablet.
    bool windowed = false;

    // `arguments` as QCoreApplication::arguments() gives them, the program name first.
    static Result<AppOptions> parse(const QStringList& arguments);
    static QString usage();
};
