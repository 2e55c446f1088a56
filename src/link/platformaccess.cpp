/*
 * Keeps the base address and the trusted certificates in the shared LinkState and brings the HTTP
 * client in line with them. A change of address also drops the client's connections, so that later
 * requests do not run over one opened to the old address. The constructor starts with the
 * production address, which stands until SetEndpoints or GetHalvoServer replaces it.
 */
#include "link/platformaccess.h"

#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/logging.h"
#include "platform/http/httpclient.h"

#include <QFile>

// Resources of a static library must be registered by name.
static void initCertificateResources() {
#ifdef ANAMNESE_HAVE_CERTIFICATES
    // This macro must be expanded outside any namespace, hence the free function.
    Q_INIT_RESOURCE(certificates);
#endif
}

PlatformAccess::PlatformAccess(LinkContext& context) : context(context) {
    context.state.halvoServerAddress = context.state.endpoints.production;
}

Status PlatformAccess::LoadCertificates(QList<QSslCertificate>& x509Collection) {
    initCertificateResources();
    for (const char* name : kCertificateResources) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            return Status::fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
        const QByteArray bytes = file.readAll();
        // The files may be in either format: PEM is tried first, and an empty result leads to DER.
        // Only the first certificate of a file is taken.
        QList<QSslCertificate> read = QSslCertificate::fromData(bytes, QSsl::Pem);
        if (read.isEmpty())
            read = QSslCertificate::fromData(bytes, QSsl::Der);
        if (read.isEmpty() || read.first().isNull())
            return Status::fail(QStringLiteral("%1: not a certificate").arg(name));
        x509Collection << read.first();
    }
    return Status::ok();
}

void PlatformAccess::TrustPackagedCertificates() {
    LinkState& state = context.state;
    // LoadCertificates appends, so the list is emptied first. If loading stops early, the
    // certificates read up to then are still handed to the client.
    state.x509Collection.clear();
    const Status certificates = LoadCertificates(state.x509Collection);
    if (!certificates)
        qCWarning(lcLink).noquote() << "CertStore Error:" << certificates.error();
    context.http.setTrustedCertificates(state.x509Collection);
}

void PlatformAccess::SetEndpoints(const Endpoints& newEndpoints) {
    context.state.endpoints = newEndpoints;
    context.state.halvoServerAddress = newEndpoints.production;
    context.http.clearConnections();
}

void PlatformAccess::SetTrustedCertificates(const QList<QSslCertificate>& certificates) {
    context.state.x509Collection = certificates;
    context.http.setTrustedCertificates(certificates);
}

void PlatformAccess::GetHalvoServer() {
    LinkState& state = context.state;
    const QString chosen =
        state.endpoints.choose(context.environment.GetTrelvoID(), state.halvoServerAddress);
    // An unchanged address returns here and keeps the open connections usable.
    if (chosen == state.halvoServerAddress)
        return;
    state.halvoServerAddress = chosen;
    context.http.clearConnections();
}

HttpClient& PlatformAccess::Http() {
    return context.http;
}
