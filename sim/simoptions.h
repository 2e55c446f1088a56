#pragma once

#include "platform/result.h"
#include "sim/faultswitches.h"

#include <QString>
#include <QStringList>

// Which certificate the sim presents: the demo server certificate, one from an unrelated CA,
// or one of the demo CA for another host name.
enum class TlsMode { Demo, OtherCa, WrongHost };

struct SimOptions {
    quint16 port = 0;
    QString databasePath;
    QString clientNumber = QStringLiteral("93000001");
    QString certDir;
    QString questionnaireDir;
    TlsMode tls = TlsMode::Demo;
    QString curve = QStringLiteral("prime256v1");  // of the practice's key pair
    FaultSwitches faults;
    int generatedPatients = 0;  // see SimDatabase::addGeneratedPatients
    bool help = false;
    QString dumpPath;  // --dump DB: print what the database holds and end

    // `arguments` includes the program name first, as QCoreApplication::arguments() gives it.
    static Result<SimOptions> parse(const QStringList& arguments);
    static QString usage();

    QString certificateFile() const;
    QString privateKeyFile() const;
};
