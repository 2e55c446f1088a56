#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <openssl/types.h>

// How a SubjectPublicKeyInfo gives the curve: by its name (an OID) or spelled out as X9.62
// ECParameters (field, coefficients, base point, order, cofactor).
enum class SpkiParameters { Named, Explicit };

// An elliptic-curve key (public only, or a key pair) that owns its EVP_PKEY. Move-only.
// Factories return a failure text instead of a null key; a default-constructed key is empty.
class EcKey {
public:
    EcKey() = default;
    explicit EcKey(EVP_PKEY* adopted) : pkey_(adopted) {}
    EcKey(EcKey&& other) noexcept;
    EcKey& operator=(EcKey&& other) noexcept;
    EcKey(const EcKey&) = delete;
    EcKey& operator=(const EcKey&) = delete;
    ~EcKey();

    bool isNull() const { return pkey_ == nullptr; }
    EVP_PKEY* get() const { return pkey_; }

    // Reads a DER SubjectPublicKeyInfo of algorithm id-ecPublicKey, named or explicit, as
    // OpenSSL loads it. No check of curve or point: see checkedPeerKey() before agreeing.
    static Result<EcKey> fromSpkiDer(QByteArrayView der);
    // A fresh key pair on a named curve ("prime256v1", "brainpoolP256r1", "secp384r1", ...).
    static Result<EcKey> generate(const QString& curveName);
    // A fresh key pair on exactly the domain parameters of `parameters`.
    static Result<EcKey> generateLike(const EcKey& parameters);
    // A key pair from a given big-endian private scalar on a named curve.
    static Result<EcKey> fromPrivateScalar(const QString& curveName, QByteArrayView scalar);
    // A public key from an encoded point (X9.62 octets) on a named curve.
    static Result<EcKey> fromPublicPoint(const QString& curveName, QByteArrayView point);

    // The public half as DER SubjectPublicKeyInfo with the point uncompressed. Named needs a
    // key on a named curve; Explicit spells the curve out even when the key names it.
    Result<QByteArray> toSpkiDer(SpkiParameters parameters) const;
    // The curve's short name, empty for a key with explicit parameters.
    QString curveName() const;
    bool hasPrivateKey() const;

private:
    EVP_PKEY* pkey_ = nullptr;
};
