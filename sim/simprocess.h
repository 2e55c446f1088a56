#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Starts practice-sim on a free loopback port with a database in a temporary folder, waits
// for its READY line and stops it again (by its own process, at the latest on destruction).
//
//   SimProcess sim;
//   ASSERT_TRUE(sim.start({"--fault", "timeout"})) << sim.errorText();
//   QString url = sim.baseUrl();          // "https://127.0.0.1:PORT", no trailing "/"
//   QString ca = SimProcess::caFile();     // the demo CA the default build trusts
//   sim.control(R"({"fault":"drop","times":1})");
class SimProcess {
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Extra practice-sim options (for instance "--client-number", "--tls", "--delay"). False,
    // with errorText(), when it does not come up within 60 seconds.
    bool start(const QStringList& extraArguments = {});
    void stop();
    bool isRunning() const;

    QString baseUrl() const { return baseUrl_; }
    quint16 port() const { return port_; }
    // The database file; it survives stop() until this object goes away, so a test can
    // start the sim again on the same data or read what was stored.
    QString databasePath() const;
    QString errorText() const { return errorText_; }
    // What the sim wrote to standard error so far (all starts of this object).
    QByteArray log();

    static QString certDir();
    static QString caFile();       // demo CA
    static QString otherCaFile();  // the unrelated CA

    // POST to the control endpoint (empty body: read the switches only); gives its JSON
    // answer text.
    Result<QByteArray> control(const QByteArray& jsonBody = QByteArray());

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    QString baseUrl_;
    quint16 port_ = 0;
    QString errorText_;
};
