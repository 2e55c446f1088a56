// The practice server's answer as the link opens it: the input is encrypted under the test
// session key and handed, wrapped as the platform sends it, to the session and login readers.
#include "linkharness.h"
#include "offscreenapp.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray answer = LinkHarness::encryptedAnswer(QByteArrayView(data, qsizetype(size)));
    LinkHarness(LinkHarness::Practice::Known).link().ReadGetStartSessionResponse(answer);
    LinkHarness(LinkHarness::Practice::LoggedIn).link().ReadGetLoginResponse(answer);
    return 0;
}
