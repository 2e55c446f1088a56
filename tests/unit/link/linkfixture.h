#pragma once

#include "link/commandenvelope.h"
#include "link/esconnect.h"
#include "link/memoryenvironment.h"
#include "link/session.h"
#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "screens/linkview/linkpresenter.h"
#include "sim/practiceside.h"
#include "support/linkstateaccess.h"
#include "support/recordingoverlay.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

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
        {"noClientNumber",
         "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein."},
        {"wrongClientNumber",
         "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
         "Versuchen Sie es bitte noch einmal."},
        {"connectionError", "Fehler bei der Verbindung."},
    };
    return texts.value(key);
}

inline QString germanMain(const QString& key) {
    static const QMap<QString, QString> texts = {
        {"pleaseWait", "Bitte warten..."},
        {"serverConnect", "Anfrage wird gesendet... Bitte warten"},
        {"loginkorvi", "Verbindung zum Korvi-Server wird aufgebaut"},
        {"retry", "Erneut Versuchen"},
        {"waitMsg", "Ihre Anfrage wird bearbeitet.."},
        {"logout", "Erfolgreich versendet, Sie werden nun ausgeloggt."},
    };
    return texts.value(key);
}

inline const QString kWrongClientNumber =
    "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
    "Versuchen Sie es bitte noch einmal.";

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
        const QString appKey =
            CommandEnvelope::publicKeyText(LinkStateAccess::of(*link).keyTemp).value();
        const QByteArray sessionKey = PracticeSide::sessionKey(key, appKey).value();
        const QString data = PracticeSide::encryptAnswer(crypto, korviAnswer, sessionKey).value();
        return QStringLiteral(R"({"data":"%1"})").arg(data).toUtf8();
    }

    EcKey key;
    Crypto crypto;
    const ESConnect* link = nullptr;
};

// The link's reports on a recording overlay, a tenant dropdown and an indicator, with the
// German texts.
inline std::unique_ptr<LinkPresenter> presentLink(ESConnect& link, RecordingOverlay& overlay,
                                                  QComboBox& dropDown, IndicatorWidget& indicator,
                                                  std::function<void()> callOptions = {}) {
    LinkPresenter::Parts shown;
    shown.link = &link;
    shown.overlay = &overlay;
    shown.mandantDropDown = &dropDown;
    shown.verbindung = &indicator;
    shown.text = germanMain;
    shown.callOptions = std::move(callOptions);
    return std::make_unique<LinkPresenter>(std::move(shown));
}

// A fresh link for every test, shown through its presenter on a recording overlay, a tenant
// dropdown and an indicator.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() : environment(germanMain, germanMessage) {
        renewLink();
        environment.setSetting("trelvoid", "91000123");
        environment.setOptionPasswordPresent(true);
    }
    ~LinkTest() override {
        presenter.reset();
        link.reset();
    }

    // The surroundings every link of this test gets.
    ESConnect::Parts standardParts() {
        ESConnect::Parts parts;
        parts.loop = &loop;
        parts.environment = &environment;
        return parts;
    }

    // A fresh link in the standard surroundings, as a new start of the app makes one.
    void renewLink() {
        presenter.reset();
        link.reset();
        useLink(std::make_unique<ESConnect>(standardParts()));
    }

    // Makes `next` the link of this test: registered, closing the overlay, answered by the
    // practice end.
    void useLink(std::unique_ptr<ESConnect> next) {
        presenter.reset();
        link = std::move(next);
        registry.put(link.get());
        overlay.setLinkControl(link.get());
        practice.link = link.get();
        presenter = presentLink(*link, overlay, dropDown, indicator, [this] { ++optionsOpened; });
        QObject::connect(link.get(), &ESConnect::loginAccepted, link.get(), [this] { ++forwards; });
        QObject::connect(link.get(), &ESConnect::recolourDue, link.get(), [this] { ++colorings; });
        QObject::connect(link.get(), &ESConnect::optionPasswordMissing, link.get(),
                         [this] { ++passwordPrompts; });
    }

    // The participant is known and the session key agreed.
    void knowPractice() {
        link->Session().ReadGetParticipant(practice.participantAnswer());
        ASSERT_EQ(LinkStateAccess::of(*link).halvoUid, "P-4711");
    }

    LinkState& state() { return LinkStateAccess::of(*link); }

    // Against a real server on loopback: answers arrive through the event loop, the link's
    // tasks through the frames.
    bool runUntil(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
            loop.runFrames(1);
        }
        return condition();
    }

    AppRegistry registry;
    FrameLoop loop;
    RecordingOverlay overlay;
    IndicatorWidget indicator;
    QComboBox dropDown;
    MemoryEnvironment environment;
    PracticeEnd practice;
    std::unique_ptr<ESConnect> link;
    std::unique_ptr<LinkPresenter> presenter;
    int optionsOpened = 0;
    int colorings = 0;
    int passwordPrompts = 0;
    int forwards = 0;
};
