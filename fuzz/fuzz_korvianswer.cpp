// The practice server's answer as the link opens it: the input is encrypted under the test
// session key and handed, wrapped as the platform sends it, to every command reader; each must
// end with the link free and a way forward on screen.
#include "link/answersending.h"
#include "link/login.h"
#include "link/patientcommands.h"
#include "link/questionnairecommands.h"
#include "link/session.h"
#include "linkharness.h"
#include "offscreenapp.h"
#include "tests/support/linkstateaccess.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApp();
    return 0;
}

namespace {
const PatData kPatient{"Muster", "Max", "19700101", "1001"};

template <typename Read>
void readAs(LinkHarness::Practice practice, const char* reader, const Read& read,
            bool sessionRequired = false) {
    LinkHarness harness(practice);
    LinkStateAccess::of(harness.link()).bAlreadyCallingEService = true;
    read(harness.link());
    harness.RequireAWayForward(reader, sessionRequired);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray answer = LinkHarness::encryptedAnswer(QByteArrayView(data, qsizetype(size)));
    using P = LinkHarness::Practice;
    readAs(
        P::Known, "session start",
        [&](ESConnect& link) { link.Session().ReadGetStartSessionResponse(answer); }, true);
    readAs(P::LoggedIn, "login",
           [&](ESConnect& link) { link.Login().ReadGetLoginResponse(answer); });
    readAs(P::LoggedIn, "search",
           [&](ESConnect& link) { link.Patients().ReadSearchPatsResponse(answer); });
    readAs(P::LoggedIn, "list", [&](ESConnect& link) {
        link.Questionnaires().ReadGetAnamneseboegenResponse(answer, kPatient);
    });
    readAs(P::LoggedIn, "load", [&](ESConnect& link) {
        link.Questionnaires().ReadGetAnamResponse(
            answer, FormRequest{kPatient, "Muster, Max", "  1", false});
    });
    readAs(P::LoggedIn, "send",
           [&](ESConnect& link) { link.Sending().ReadGetAnamResponseAnswer(answer); });
    return 0;
}
