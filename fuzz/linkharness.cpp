/*
 * Sets up a link at a chosen stage of its session by writing its state directly, with no lookup or
 * login exchanged. The presenter joins the link to the quiet overlay, whose state
 * RequireAWayForward() later judges together with the link's busy flag. encryptedAnswer() uses the
 * same fixed key as the link's state, so the link can decrypt what it is handed.
 */
#include "linkharness.h"
#include "tests/support/linkstateaccess.h"

#include "link/crypto.h"
#include "platform/crypto/base64.h"
#include "settings/settingskeys.h"

#include <cstdio>
#include <cstdlib>

namespace {

// 32 fixed bytes: the fuzzer needs the same key for every input, and no secret is at stake.
QByteArray testSessionKey() {
    return QByteArray(32, '\x5a');
}

// Shows the key itself in brackets, so no text is ever empty, which the overlay would abort on for
// a message with a button.
QString keyText(const QString& key) {
    return QStringLiteral("<%1>").arg(key);
}

}  // namespace

LinkHarness::LinkHarness(Practice practice) : environment(keyText, keyText) {
    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.environment = &environment;
    link_ = std::make_unique<ESConnect>(std::move(parts));
    registry.put(link_.get());
    LinkPresenter::Parts shown;
    shown.link = link_.get();
    shown.overlay = &overlay;
    shown.mandantDropDown = &dropDown;
    shown.text = keyText;
    presenter = std::make_unique<LinkPresenter>(std::move(shown));
    environment.setSetting(SettingsKeys::trelvoid, QStringLiteral("91000123"));
    // The practice colour of a session answer is then read as well.
    environment.setSetting(SettingsKeys::farbuebernahme, QStringLiteral("true"));
    // The stages build on each other: LoggedIn passes through this block and the next, Unknown
    // through neither.
    if (practice != Practice::Unknown) {
        LinkStateAccess::of(*link_).halvoUid = QStringLiteral("P-4711");
        LinkStateAccess::of(*link_).sessionKey = testSessionKey();
    }
    if (practice == Practice::LoggedIn) {
        LinkStateAccess::of(*link_).sessionID = QStringLiteral("S-1");
    }
}

LinkHarness::~LinkHarness() {
    // The presenter holds a pointer to the link and must go before it.
    presenter.reset();
    link_.reset();
}

QByteArray LinkHarness::encryptedAnswer(QByteArrayView korviAnswer) {
    Crypto crypto;
    const Result<QByteArray> payload = crypto.EncryptBytes(korviAnswer, testSessionKey());
    if (!payload) {
        return {};
    }
    // Base64 contains no quote or backslash, so the text needs no JSON escaping.
    return QByteArrayLiteral("{\"data\":\"") + base64Encode(payload.value()) +
           QByteArrayLiteral("\"}");
}

void LinkHarness::RequireAWayForward(const char* reader, bool sessionRequired) {
    loop.advance(3.0);
    const bool free = !LinkStateAccess::of(*link_).bAlreadyCallingEService;
    // A visible button without a handler does not count: with the overlay open, that ends in the
    // abort below.
    const bool buttonWorks = overlay.buttonShown && overlay.button.handlerCount() > 0;
    const bool closedUsefully = !overlay.open && (!sessionRequired || link_->KorviSessionOK());
    if (free && (closedUsefully || buttonWorks))
        return;
    std::fprintf(stderr, "fatal: %s left no way forward (busy %d, overlay open %d)\n", reader,
                 int(!free), int(overlay.open));
    std::abort();
}
