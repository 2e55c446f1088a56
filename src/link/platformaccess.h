#pragma once

#include "link/endpoints.h"
#include "platform/http/httpclient.h"
#include "platform/result.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

struct LinkContext;

// Where the link reaches the platform and whom it trusts there: the base address chosen by
// the client number, and the packaged certificates.
class PlatformAccess {
public:
    static constexpr const char* kCertificateResources[] = {
        ":/Certificates/addtrust.intermediate",
        ":/Certificates/thawte.intermediate",
        ":/Certificates/addtrust.root",
        ":/Certificates/addtrust2.root",
        ":/Certificates/comodo_rsa_domain_validation",
        ":/Certificates/thawte.root"};

    explicit PlatformAccess(LinkContext& context);

    // The packaged certificates in their fixed order; stops at the first that fails.
    static Status LoadCertificates(QList<QSslCertificate>& x509Collection);
    // Start-up: the packaged certificates become the only ones the HTTP client trusts.
    void TrustPackagedCertificates();

    // The tool and the tests point the link at another platform and trust set.
    void SetEndpoints(const Endpoints& endpoints);
    void SetTrustedCertificates(const QList<QSslCertificate>& certificates);
    HttpClient& Http();

    // The base address for the stored client number; a change drops the open connections.
    void GetHalvoServer();

private:
    LinkContext& context;
};
