// practice-sim's reading of a command envelope (the body of a push request).
#include "sim/practiceside.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PracticeSide::readCommandBody(QByteArrayView(data, qsizetype(size)));
    return 0;
}
