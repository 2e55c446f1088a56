#include "linkharness.h"

#include "link/crypto.h"
#include "platform/crypto/base64.h"
#include "settings/settingskeys.h"

namespace {

// 32 fixed bytes: the fuzzer needs the same key for every input, and no secret is at stake.
QByteArray testSessionKey() {
    return QByteArray(32, '\x5a');
}

QString keyText(const QString& key) {
    return QStringLiteral("<%1>").arg(key);
}

}  // namespace

LinkHarness::LinkHarness(Practice practice) : environment(keyText, keyText) {
    ESConnect::ResetLinkState();
    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.overlay = &overlay;
    parts.mandantDropDown = &dropDown;
    parts.environment = &environment;
    link_ = std::make_unique<ESConnect>(std::move(parts));
    environment.setSetting(SettingsKeys::trelvoid, QStringLiteral("91000123"));
    // The practice colour of a session answer is then read as well.
    environment.setSetting(SettingsKeys::farbuebernahme, QStringLiteral("true"));
    if (practice != Practice::Unknown) {
        ESConnect::state.halvoUid = QStringLiteral("P-4711");
        ESConnect::state.sessionKey = testSessionKey();
    }
    if (practice == Practice::LoggedIn) {
        ESConnect::state.sessionID = QStringLiteral("S-1");
    }
}

LinkHarness::~LinkHarness() {
    link_.reset();
    ESConnect::ResetLinkState();
}

QByteArray LinkHarness::encryptedAnswer(QByteArrayView korviAnswer) {
    Crypto crypto;
    const Result<QByteArray> payload = crypto.EncryptBytes(korviAnswer, testSessionKey());
    if (!payload) {
        return {};
    }
    return QByteArrayLiteral("{\"data\":\"") + base64Encode(payload.value()) +
           QByteArrayLiteral("\"}");
}
