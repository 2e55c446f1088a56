// practice-sim's control endpoint: its JSON body applied to the fault switches, read as the
// endpoint reads it, and the state written back.
#include "sim/faultswitches.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FaultSwitches faults;
    faults.apply(nlohmann::ordered_json::parse(data, data + size, nullptr, false));
    faults.toJson().dump();
    return 0;
}
