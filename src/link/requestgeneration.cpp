#include "link/requestgeneration.h"

#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkstate.h"
#include "link/logging.h"

RequestGeneration::RequestGeneration(LinkContext& context) : context(context) {}

void RequestGeneration::NewGeneration() {
    ++generation;
    context.state.bAlreadyCallingEService = false;
}

// Reset clears the busy flag while a request may still be under way; its answer must not act
// on whatever the screens show by then.
Transport::CallReadResponse RequestGeneration::OfThisGeneration(
    const char* what, Transport::CallReadResponse reader) {
    return [this, what, sentIn = generation, reader = std::move(reader)](const QByteArray& r) {
        if (sentIn != generation) {
            qCInfo(lcLink) << "answer of" << what << "from before a reset: dropped";
            return;
        }
        reader(r);
    };
}

Transport::CallTransferFailed RequestGeneration::FailureOfThisGeneration(
    const char* what, Transport::CallTransferFailed first) {
    return [this, what, sentIn = generation, first = std::move(first)](bool bodySent) {
        if (sentIn != generation) {
            qCInfo(lcLink) << "transfer failure of" << what << "from before a reset: logged only";
            return;
        }
        if (first)
            first(bodySent);
        context.link.Channel().OnTransferFailed();
    };
}
