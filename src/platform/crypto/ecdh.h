#pragma once

#include "platform/crypto/eckey.h"
#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>

// Elliptic-curve Diffie-Hellman as both ends of the link use it.

// Reads a peer's DER SubjectPublicKeyInfo and accepts it only when its domain parameters are
// exactly those of one of OpenSSL's built-in named curves (p, a, b, base point, order and
// cofactor; named or spelled out) and its point lies on that curve, is not the point at
// infinity and lies in the prime-order subgroup. OpenSSL itself loads some explicit keys
// that fail these checks (a cofactor of n, no cofactor). The key returned names its curve.
Result<EcKey> checkedPeerKey(QByteArrayView spkiDer);

// The field size of the key's curve in whole bytes: (L + 7) / 8 for an L-bit field. 0 for an
// empty key.
int fieldBytes(const EcKey& key);

// The ECDH basic agreement: the x coordinate of own's private scalar times the peer's point,
// big-endian in exactly fieldBytes() bytes (leading zeros kept). No cofactor multiplication,
// no key derivation. Both keys must be on the same curve; `peer` should come from
// checkedPeerKey().
Result<QByteArray> ecdhSharedX(const EcKey& own, const EcKey& peer);

// checkedPeerKey() followed by ecdhSharedX(): the step that runs with a given private key.
Result<QByteArray> agreeSharedX(const EcKey& own, QByteArrayView peerSpkiDer);

// The AES-256 session key of an agreement: SHA-256 of the shared x coordinate in exactly
// fieldBytes() bytes.
Result<QByteArray> sessionKeyFromAgreement(const EcKey& own, const EcKey& checkedPeer);
