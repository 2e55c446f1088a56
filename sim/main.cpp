/*
 * Runs the practice simulator from the command line, or prints the usage text or a dump and ends.
 * The steps build on each other: options, database, generated patients, practice key, server. The
 * first one to fail ends the program with a message on stderr.
 */
#include "sim/platformserver.h"
#include "sim/practiceside.h"
#include "sim/simdatabase.h"
#include "sim/simdump.h"
#include "sim/simoptions.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "error: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("practice-sim"));

    const Result<SimOptions> options = SimOptions::parse(QCoreApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "error: %s\n%s", qPrintable(options.error()),
                     qPrintable(SimOptions::usage()));
        // Exit code 2 marks bad options; later failures return 1 through fail.
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(SimOptions::usage()), stdout);
        return 0;
    }
    if (!options->dumpPath.isEmpty()) {
        const Result<QStringList> lines = SimDump::LinesOf(options->dumpPath);
        if (!lines) {
            return fail(lines.error());
        }
        for (const QString& line : lines.value()) {
            std::printf("%s\n", line.toUtf8().constData());
        }
        return 0;
    }
    Result<std::unique_ptr<SimDatabase>> database =
        SimDatabase::open(options->databasePath, options->questionnaireDir);
    if (!database) {
        return fail(database.error());
    }
    if (const Status added = database.value()->addGeneratedPatients(options->generatedPatients);
        !added) {
        return fail(added.error());
    }
    Result<EcKey> practiceKey = PracticeSide::createKeyPair(options->curve);
    if (!practiceKey) {
        return fail(QStringLiteral("practice key pair: ") + practiceKey.error());
    }
    // The server works on the database by reference, so the database must be declared before it
    // and be destroyed after it.
    PlatformServer server(*database.value(), options->clientNumber, options->faults,
                          std::move(practiceKey).value());
    const Result<quint16> port =
        server.start(options->certificateFile(), options->privateKeyFile(), options->port);
    if (!port) {
        return fail(port.error());
    }
    std::printf("READY https://127.0.0.1:%u\n", unsigned(port.value()));
    // Output to a pipe is buffered, so without the flush a program waiting for READY would not see
    // it while the event loop runs.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
