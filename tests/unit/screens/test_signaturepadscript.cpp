#include "screens/sending/signaturepadscript.h"

#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/sending/signaturepaddelegate.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "support/recordingoverlay.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct PadTexts {
    QString prompt;
    QString clear;
    QString cancel;
    QString done;
};

PadTexts TextsOf(const SignaturePad& pad) {
    return {pad.prompt(), pad.clearButton()->text(), pad.cancelButton()->text(),
            pad.doneButton()->text()};
}

// The signature screen as the form opens it, with the text table of the device language.
class SignatureTexts : public ::testing::Test {
protected:
    SignatureTexts() { delegate.ListenTo(&bridge); }

    // By default the texts come from Global's table.
    void makeScript(std::function<QString(const QString&)> labelText = {}) {
        SignaturePadScript::Parts parts;
        parts.delegate = &delegate;
        parts.bridge = &bridge;
        parts.overlay = &overlay;
        parts.labelText = std::move(labelText);
        script.emplace(parts);
    }
    SignaturePad* open() {
        EXPECT_TRUE(script->didTapOnLaunchSig().isOk());
        return bridge.pad();
    }

    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    Global global{nullptr, nullptr};
    Lang lang;
    RecordingOverlay overlay;
    SignaturePadBridge bridge;
    SignaturePadDelegate delegate{QStringLiteral("SignatureScripts")};
    std::optional<SignaturePadScript> script;
};

}  // namespace

TEST_F(SignatureTexts, ThePadSpeaksTheDeviceLanguage) {
    const struct {
        const char* code;
        PadTexts texts;
    } cases[] = {
        {"de", {"Bitte hier unterschreiben", "Löschen", "Abbrechen", "Fertig"}},
        {"en", {"Please sign here", "Clear", "Cancel", "Done"}},
        // Any language but German reads the English table.
        {"fr", {"Please sign here", "Clear", "Cancel", "Done"}},
    };
    makeScript();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        language.emplace(registry, QString::fromLatin1(c.code));
        Global::setLang(lang);
        SignaturePad* pad = open();
        ASSERT_NE(pad, nullptr);
        const PadTexts shown = TextsOf(*pad);
        EXPECT_EQ(shown.prompt, c.texts.prompt);
        EXPECT_EQ(shown.clear, c.texts.clear);
        EXPECT_EQ(shown.cancel, c.texts.cancel);
        EXPECT_EQ(shown.done, c.texts.done);
        // A screen reader reads the surface as the prompt, in the same language.
        EXPECT_EQ(pad->canvas()->accessibleName(), c.texts.prompt);
        pad->cancelButton()->click();
        ASSERT_EQ(bridge.pad(), nullptr);
    }
}

// A table without the rows still leaves a pad that says what to do and names its controls.
TEST_F(SignatureTexts, MissingRowsKeepThePadsOwnTexts) {
    makeScript([](const QString&) { return QString(); });
    SignaturePad* pad = open();
    ASSERT_NE(pad, nullptr);
    const SignaturePad::Captions defaults;
    const PadTexts shown = TextsOf(*pad);
    EXPECT_EQ(shown.prompt, SignaturePad::defaultPrompt());
    EXPECT_EQ(shown.clear, defaults.clear);
    EXPECT_EQ(shown.cancel, defaults.cancel);
    EXPECT_EQ(shown.done, defaults.done);
}
