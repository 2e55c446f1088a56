// The platform's answer to the participant lookup, as it arrives (never encrypted).
#include "link/session.h"
#include "linkharness.h"
#include "offscreenapp.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray answer =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    LinkHarness(LinkHarness::Practice::Unknown).link().Session().ReadGetParticipant(answer);
    return 0;
}
