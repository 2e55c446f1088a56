#pragma once

// Outcome of the server-certificate check of one HTTPS request.
enum class CertificateCheck {
    NotChecked,  // no handshake happened for this request (plain HTTP, reused connection, no
                 // server)
    Passed,
    Failed,
};
