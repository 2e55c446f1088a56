// practice-sim's control endpoint: its JSON body applied to the fault switches, read as the
// endpoint reads it, and the state written back.
#include "platform/json.h"
#include "sim/faultswitches.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FaultSwitches faults;
    const Result<Json::Value> body =
        Json::parseUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (body) {
        faults.apply(body.value());
    }
    faults.toJson().dump();
    return 0;
}
