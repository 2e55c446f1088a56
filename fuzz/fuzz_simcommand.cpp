// practice-sim's practice server: one decrypted command text, parsed and carried out (the
// answers' JSON text included), on a fresh server over the demo database.
#include "offscreenapp.h"
#include "sim/faultswitches.h"
#include "sim/korviserver.h"
#include "simharness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApp();
    SimDemoDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FaultSwitches faults;
    KorviServer server(SimDemoDatabase(), QStringLiteral("91000123"), faults);
    const QString command = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    server.handle(command).dump();
    return 0;
}
