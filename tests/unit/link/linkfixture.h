#pragma once

#include "link/commandenvelope.h"
#include "link/connectionindicator.h"
#include "link/esconnect.h"
#include "link/linkcolors.h"
#include "link/memoryenvironment.h"
#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "support/recordingoverlay.h"

#include <QComboBox>
#include <QMap>

#include <gtest/gtest.h>

// The texts the link shows, as the German tables hold them.
inline QString germanMessage(const QString& key) {
    static const QMap<QString, QString> texts = {
        {"korvias_InputMissing", "Überprüfen Sie den eingegebenen Benutzer bzw. das Kennwort."},
        {"korvias_LoginWrong", "Die Anmeldedaten sind nicht korrekt."},
        {"korvias_SessionsIDUnknown", "Ungültige Sitzungsnummer. Bitte versuchen Sie es erneut."},
        {"korvias_SessionIDTimeout",
         "Die Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."},
        {"korvias_TDNumberUnknown",
         "Unbekannte Trelvo Nr. Bitte überprüfen Sie Ihre Angaben in den \"Einstellungen\"."},
        {"sslCheckFailed",
         "Vorsicht, Das Zertifikat der verschlüsselten SSL-Verbindung konnte "
         "nicht verifiziert werden. Es wird empfohlen, dieser "
         "Internetverbindung nicht zu vertrauen."},
        {"noConnection",
         "Voraussetzung für die Nutzung der Korvi Anamnese APP ist, dass der "
         "KorviAppServ gestartet und eine Internetverbindung vorhanden ist."},
        {"timeOut",
         "Die Verbindung dauert länger als erwartet. Bitte überprüfen Sie Ihre "
         "Internet Verbindung und ob der Korvi AppServ gestartet ist."},
        {"unknownError", "unbekannter Fehler"},
    };
    return texts.value(key);
}

inline QString germanMain(const QString& key) {
    static const QMap<QString, QString> texts = {
        {"pleaseWait", "Bitte warten..."},
        {"serverConnect", "Anfrage wird gesendet... Bitte warten"},
        {"loginkorvi", "Verbindung zum Korvi-Server wird aufgebaut"},
    };
    return texts.value(key);
}

inline const QString kWrongClientNumber =
    "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
    "Versuchen Sie es bitte noch einmal.";

class FakeIndicator : public ConnectionIndicator {
public:
    QColor color() const override { return current; }
    void setColor(const QColor& color) override {
        current = color;
        changes << color;
    }
    QColor current = LinkColors::white();
    QList<QColor> changes;
};

// The practice's end of the key agreement, so that readers get real encrypted answers for
// the link it is pointed at.
class PracticeEnd {
public:
    PracticeEnd() : key(PracticeSide::createKeyPair().value()) {}

    QByteArray participantAnswer(const QString& id = "P-4711") const {
        const QString publicKey = PracticeSide::publicKeyText(key).value();
        return QStringLiteral(R"({"id":"%1","publicKey":"%2"})").arg(id, publicKey).toUtf8();
    }

    // The platform's answer carrying `korviAnswer`, encrypted for the link's current key.
    QByteArray answer(const QString& korviAnswer) {
        EXPECT_NE(link, nullptr) << "the practice end answers no link";
        if (!link)
            return {};
        const QString appKey = CommandEnvelope::publicKeyText(link->state.keyTemp).value();
        const QByteArray sessionKey = PracticeSide::sessionKey(key, appKey).value();
        const QString data = PracticeSide::encryptAnswer(crypto, korviAnswer, sessionKey).value();
        return QStringLiteral(R"({"data":"%1"})").arg(data).toUtf8();
    }

    EcKey key;
    Crypto crypto;
    const ESConnect* link = nullptr;
};

// A fresh link with fake surroundings for every test.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() : environment(germanMain, germanMessage) {
        renewLink();
        environment.setSetting("trelvoid", "91000123");
        environment.setOptionPasswordPresent(true);
    }
    ~LinkTest() override { link.reset(); }

    // The surroundings every link of this test gets.
    ESConnect::Parts standardParts() {
        ESConnect::Parts parts;
        parts.loop = &loop;
        parts.overlay = &overlay;
        parts.verbindung = &indicator;
        parts.mandantDropDown = &dropDown;
        parts.environment = &environment;
        parts.hooks.CallOptions = [this] { ++optionsOpened; };
        parts.hooks.ColorUI = [this] { ++colorings; };
        parts.hooks.OpenCreateAppPassword = [this] { ++passwordPrompts; };
        parts.hooks.GoForward = [this] { ++forwards; };
        return parts;
    }

    // A fresh link in the standard surroundings, as a new start of the app makes one.
    void renewLink() {
        link.reset();
        useLink(std::make_unique<ESConnect>(standardParts()));
    }

    // Makes `next` the link of this test: registered, closing the overlay, answered by the
    // practice end.
    void useLink(std::unique_ptr<ESConnect> next) {
        link = std::move(next);
        registry.put(link.get());
        overlay.setLinkControl(link.get());
        practice.link = link.get();
    }

    // The participant is known and the session key agreed.
    void knowPractice() {
        link->ReadGetParticipant(practice.participantAnswer());
        ASSERT_EQ(link->state.halvoUid, "P-4711");
    }

    LinkState& state() { return link->state; }

    AppRegistry registry;
    FrameLoop loop;
    RecordingOverlay overlay;
    FakeIndicator indicator;
    QComboBox dropDown;
    MemoryEnvironment environment;
    PracticeEnd practice;
    std::unique_ptr<ESConnect> link;
    int optionsOpened = 0;
    int colorings = 0;
    int passwordPrompts = 0;
    int forwards = 0;
};
