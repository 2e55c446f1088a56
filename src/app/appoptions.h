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
    // Development only: the platform address and the one CA certificate file trusted for it,
    // instead of the build's. Both or neither; always empty in the kiosk session, so a tablet
    // handed to patients can never be pointed elsewhere from its command line.
    QString devEndpoint;
    QString devCaFile;
    // Set when dev options were given but dropped because the app runs in the kiosk session.
    bool devOptionsIgnored = false;

    // `arguments` as QCoreApplication::arguments() gives them, the program name first;
    // `inKioskSession` from KioskSession().
    static Result<AppOptions> parse(const QStringList& arguments, bool inKioskSession = false);
    static QString usage();
    // The kiosk session's unit marks its environment with ANAMNESE_KIOSK=1.
    static bool KioskSession();
};
