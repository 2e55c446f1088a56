// The platform's answer to a command, as it arrives: the session and the login reader.
#include "link/login.h"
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
    LinkHarness(LinkHarness::Practice::Known).link().Session().ReadGetStartSessionResponse(answer);
    LinkHarness(LinkHarness::Practice::LoggedIn).link().Login().ReadGetLoginResponse(answer);
    return 0;
}
