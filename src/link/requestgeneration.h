#pragma once

#include "link/transport.h"

struct LinkContext;

// Requests after the login carry the generation they were sent in. Reset, the logout and
// every teardown start a new one; an answer of an older generation is only logged. A new
// generation frees the link for the next request, as Reset does.
class RequestGeneration {
public:
    explicit RequestGeneration(LinkContext& context);

    quint64 Generation() const { return generation; }
    void NewGeneration();
    Transport::CallReadResponse OfThisGeneration(const char* what,
                                                 Transport::CallReadResponse reader);
    // The failure steps for a request of this generation; a failure of an older one is only
    // logged, like its answers. `first` runs before them (same generation only).
    Transport::CallTransferFailed FailureOfThisGeneration(const char* what,
                                                          Transport::CallTransferFailed first = {});

private:
    LinkContext& context;
    quint64 generation = 0;
};
