#pragma once

#include <QString>

// What the POST task needs of the link component.
class TransportPartner {
public:
    virtual ~TransportPartner() = default;
    virtual QString halvoServer() const = 0;
    // The transfer ended without an answer (no network, refused, certificate, time-out).
    virtual void OnTransferFailed() = 0;
};
