#include "engine/formsettings.h"
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "platform/appregistry.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signatureimage.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "platform/ui/signature/signatureresult.h"
#include "screens/formhost/navigationbar.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/sending/senddialogcontrol.h"
#include "screens/sending/signaturepaddelegate.h"
#include "screens/sending/signaturepadscript.h"
#include "settings/global.h"
#include "support/pagesdocument.h"
#include "support/recordingoverlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

using nlohmann::ordered_json;

namespace {

const QString kPflicht =
    QStringLiteral("Sie müssen erst alle Pflichtfelder ausfüllen bzw. ankreuzen!");
const QString kPflichtDatum =
    QStringLiteral("Bitte geben Sie das Datum als Tag.Monat.Jahr ein, zum Beispiel 15.03.2024.");
const QString kSignatureFailed =
    QStringLiteral("Die Unterschrift konnte nicht aufgenommen werden.");

// Supplies the message texts by key. An unknown key comes back with a question mark in front, so
// an unexpected message fails a comparison and shows its key.
QString MessageText(const QString& key) {
    if (key == QLatin1String("pflicht")) {
        return kPflicht;
    }
    if (key == QLatin1String("pflichtDatum")) {
        return kPflichtDatum;
    }
    if (key == QLatin1String("signatureFailed")) {
        return kSignatureFailed;
    }
    return QStringLiteral("?") + key;
}

QString Base64Png(const QImage& image) {
    return SignatureImage::toBase64Png(image);
}

// A white image with one thick black line, so it does not count as blank.
QImage Scribble() {
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(20, 50, 280, 60);
    return image;
}

// The form's fixed settings, with the signature switch read where the app keeps it.
class SignatureFromGlobal : public FixedFormSettings {
public:
    bool SignatureOn() const override {
        const Global* global = Global::Instance();
        return global != nullptr && global->signatureOn;
    }
};

class CompletionTest : public ::testing::Test {
protected:
    CompletionTest() {
        screen.resize(1280, 800);
        auto* layout = new QVBoxLayout(&screen);
        viewport = new QWidget(&screen);
        new QVBoxLayout(viewport);
        layout->addWidget(viewport, 1);
        nav = NavigationBar::build(&screen);
        layout->addWidget(nav.bar);
        closing = AbschlussTextPanel::build(&screen);
        patientName = new QLabel(QStringLiteral("Erika Müller"), &screen);

        builder = std::make_unique<LoadUI>(viewport);
        builder->builder().setFormSettings(&formSettings);
        builder->payload().setSender(
            [this](const ordered_json& payload) { sent.push_back(payload); });
        kugeln = std::make_unique<SeitenanzeigeControl>(nav.dots);
        SeitenAnzahlAnzeige::Parts counterParts;
        counterParts.viewPort = viewport;
        counterParts.seitenAnzahlView = nav.counter;
        counterParts.sendButton = nav.send;
        counterParts.arrowsImage = {nav.back, nav.forward};
        counterParts.control = kugeln.get();
        counterParts.loadUI = builder.get();
        counterParts.abschlussText = closing.panel;
        counterParts.storedPraxColor = [] { return QString(); };
        seitenanzahl = std::make_unique<SeitenAnzahlAnzeige>(counterParts);
        builder->builder().setPageCounter(seitenanzahl.get());

        delegate = std::make_unique<SignaturePadDelegate>(QStringLiteral("SignatureScripts"));
        delegate->ListenTo(&bridge);
        SignaturePadScript::Parts scriptParts;
        scriptParts.delegate = delegate.get();
        scriptParts.loadUI = builder.get();
        scriptParts.bridge = &bridge;
        scriptParts.overlay = &overlay;
        scriptParts.messageText = MessageText;
        script = std::make_unique<SignaturePadScript>(scriptParts);
    }

    // The builder goes while the counter and the controls are still alive. As the last member it
    // would be destroyed first anyway; the explicit reset keeps that order even if the member is
    // moved.
    ~CompletionTest() override { builder.reset(); }

    // The send control with the tenant's flags and the signature setting.
    void MakeControl(bool archivieren, bool pdf, bool signatureSetting, bool druckansicht = false) {
        SendDialogControl::Parts parts;
        parts.loadUI = builder.get();
        parts.myButton = nav.send;
        parts.signature = script.get();
        parts.abschlussText = closing.panel;
        parts.abschlussWeiter = closing.weiter;
        parts.seitenanzahl = seitenanzahl.get();
        parts.kugeln = kugeln.get();
        parts.overlay = &overlay;
        parts.patientName = patientName;
        // The flags are captured by value and stay fixed for this control, while closingText below
        // is read at each call and may be set after the control was made.
        parts.getArchivieren = [archivieren] { return archivieren; };
        parts.getPDFSichern = [pdf] { return pdf; };
        parts.praxAbschlussText = [this] { return closingText; };
        parts.toggleSignature = [signatureSetting] { return signatureSetting; };
        parts.messageText = MessageText;
        parts.druckansicht = druckansicht;
        // Replaces the control of an earlier round. The old one has to let go of the send button,
        // or a single press would be handled twice.
        control = std::make_unique<SendDialogControl>(parts);
    }

    void Build(int pages, std::vector<int> mandatory = {}) {
        builder->InstantiateUI(PagesDocument(pages, mandatory));
        screen.show();
        QApplication::processEvents();
    }

    // Questionnaire numbers its questions like its pages, so the page number also finds the
    // module. The page is shown first because the click has to land on a visible button.
    void Answer(int page) {
        seitenanzahl->GotoView(page);
        QApplication::processEvents();
        QTest::mouseClick(builder->FindModule(QString::number(page))->ja(), Qt::LeftButton);
    }

    // Goes to the last page and presses send.
    void PressSend() {
        seitenanzahl->GotoView(seitenanzahl->GetSeiteanzahl());
        // A click on a disabled button does nothing, so the test stops here and does not go on to
        // look for a missing payload.
        ASSERT_TRUE(nav.send->isEnabled());
        QTest::mouseClick(nav.send, Qt::LeftButton);
    }

    // Draws a stroke and presses done. The stroke is needed, as done has no effect on an empty
    // pad.
    void Sign() {
        ASSERT_NE(bridge.pad(), nullptr) << "no signature screen open";
        SignatureCanvas& canvas = *bridge.pad()->canvas();
        // Turns a fraction of the signature area's width, at half its height, into a widget pixel,
        // so the stroke fits whatever size the canvas has.
        const auto at = [&](qreal x) { return canvas.area().toWidget({x, 0.5}).toPoint(); };
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at(0.2));
        // Ten steps of 0.06 lead from 0.2 to 0.8, where the button is released.
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(&canvas, at(0.2 + 0.06 * i));
        }
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(0.8));
        bridge.pad()->doneButton()->click();
    }

    // The signature pad reads its texts through the app's Global, as in the app.
    AppRegistry registry;
    Global global{nullptr, nullptr};
    SignatureFromGlobal formSettings;
    // Objects that others point to come before them: overlay and bridge outlive delegate, script
    // and control, since members are destroyed in reverse order.
    QWidget screen;
    QWidget* viewport = nullptr;
    NavigationBar nav;
    AbschlussTextPanel closing;
    QLabel* patientName = nullptr;
    QString closingText;
    RecordingOverlay overlay;
    SignaturePadBridge bridge;
    std::vector<ordered_json> sent;
    std::unique_ptr<SeitenanzeigeControl> kugeln;
    std::unique_ptr<SeitenAnzahlAnzeige> seitenanzahl;
    std::unique_ptr<SignaturePadDelegate> delegate;
    std::unique_ptr<SignaturePadScript> script;
    std::unique_ptr<SendDialogControl> control;
    std::unique_ptr<LoadUI> builder;
};

}  // namespace

TEST_F(CompletionTest, TheTenantFlagsAndTheSignatureSettingDecideWhetherThePatientSigns) {
    // The patient signs when at least one of the two flags is set and the setting is on; a flag
    // without the setting is not enough, nor the setting without a flag.
    const struct {
        const char* name;
        bool archivieren, pdf, setting;
        bool signs;
    } cases[] = {
        {"neither flag, setting on", false, false, true, false},
        {"PDF flag, setting on", false, true, true, true},
        {"archive flag, setting off", true, false, false, false},
        {"both flags, setting on", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Payloads of the earlier case would otherwise count in the size check below.
        sent.clear();
        MakeControl(c.archivieren, c.pdf, c.setting);
        Build(2);
        PressSend();
        // Checked right after the press: the screen is either open already or not wanted for this
        // case.
        ASSERT_EQ(bridge.pad() != nullptr, c.signs);
        if (c.signs) {
            EXPECT_TRUE(sent.empty()) << "sent before signing";
            Sign();
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].contains("unterschrift"), c.signs);
        if (c.signs) {
            const auto image = SignatureImage::fromBase64Png(
                QString::fromStdString(sent[0]["unterschrift"].get<std::string>()));
            ASSERT_TRUE(image.isOk());
            // Decoding alone would also succeed for an empty canvas, so this shows that the stroke
            // made it into the payload.
            EXPECT_FALSE(SignatureImage::isBlank(image.value()));
        }
    }
}

TEST_F(CompletionTest, AMissingMandatoryAnswerLeadsToItsPageInTheClassicLayoutOnly) {
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        MakeControl(false, false, false, druck);
        Build(5, {3});
        const QString told = kPflicht + QStringLiteral("\nFrage 3");
        overlay.expect(told);
        PressSend();
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(overlay.currentText(), told);
        ASSERT_TRUE(overlay.clickButton());
        EXPECT_FALSE(overlay.IsOpen());
        EXPECT_EQ(seitenanzahl->CurrentPage(), druck ? 5 : 3);
    }
    // Answered, the next press sends.
    Answer(3);
    PressSend();
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CompletionTest, ADateThatIsNoDateRefusesTheSendAndShowsItsPage) {
    MakeControl(false, false, false);
    ordered_json doc = PagesDocument(3);
    doc["result"].push_back({{"lfdfragebogenentry", "933"},
                             {"lfdgroup", "102"},
                             {"control", "e"},
                             {"fragetext", "Geburtsdatum"},
                             {"antwort", ""}});
    builder->InstantiateUI(doc);
    screen.show();
    QApplication::processEvents();
    seitenanzahl->GotoView(2);
    QApplication::processEvents();
    QLineEdit* field = builder->FindModule(QStringLiteral("933"))->field;
    ASSERT_NE(field, nullptr);
    // The message says what is wrong with the date and names the field.
    const struct {
        const char* typed;
        QString told;
    } cases[] = {
        {"31.02.2020", QStringLiteral("Den 31.02.2020 gibt es nicht. Bitte prüfen Sie Tag und "
                                      "Monat.\nGeburtsdatum")},
        {"31.2.2020", kPflichtDatum + QStringLiteral("\nGeburtsdatum")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        seitenanzahl->GotoView(2);
        QApplication::processEvents();
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        overlay.expect(c.told);
        PressSend();
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(overlay.currentText(), c.told);
        ASSERT_TRUE(overlay.clickButton());
        EXPECT_EQ(seitenanzahl->CurrentPage(), 2);
    }
}

TEST_F(CompletionTest, TheClosingTextComesFirstAndItsControlGoesOnToTheSend) {
    MakeControl(false, false, false);
    // Set after the control was made, which works because the control asks for the text when it
    // needs it. The label is filled separately, as the control's text here comes from the member.
    closingText = QStringLiteral("Vielen Dank für Ihre Angaben.");
    closing.abschlussTextFeld->setText(closingText);
    Build(2);
    PressSend();
    EXPECT_FALSE(closing.panel->isHidden());
    EXPECT_TRUE(sent.empty());
    // Pressing send while the text is shown does nothing more.
    QTest::mouseClick(nav.send, Qt::LeftButton);
    EXPECT_TRUE(sent.empty());
    // The panel's own button closes it and carries on with the send that the first press began.
    QTest::mouseClick(closing.weiter, Qt::LeftButton);
    EXPECT_TRUE(closing.panel->isHidden());
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CompletionTest, CancellingTheSignatureKeepsTheFormAndSendingAgainOpensTheScreenAgain) {
    MakeControl(true, false, true);
    Build(2);
    Answer(1);
    PressSend();
    ASSERT_NE(bridge.pad(), nullptr);
    // Done on an empty pad does nothing; cancel ends the screen without a send.
    bridge.pad()->doneButton()->click();
    ASSERT_NE(bridge.pad(), nullptr);
    bridge.pad()->cancelButton()->click();
    EXPECT_EQ(bridge.pad(), nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(builder->IsFormLoaded());
    // The answer given before the signature screen is still there, so cancelling costs the patient
    // nothing.
    EXPECT_TRUE(builder->FindModule(QStringLiteral("1"))->ja()->isChecked());

    PressSend();
    Sign();
    // One payload after two presses: the cancelled attempt left nothing behind that is sent along
    // with the second.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].contains("unterschrift"));
}

TEST_F(CompletionTest, OnlyOneGoodResultForTheOpenRequestIsSent) {
    MakeControl(false, true, true);
    Build(1);
    const QString good = Base64Png(Scribble());
    const QImage white = [] {
        QImage image(300, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }();
    // Wraps an image in the text form in which the signature screen reports, so only the image
    // differs between the cases that use it.
    const auto result = [](const QString& image) {
        return SignatureResult{image, QStringLiteral("05.03.2024 14:07:09"),
                               QStringLiteral("panel1signature")}
            .toText();
    };
    const struct {
        const char* name;
        QString result;
    } ignored[] = {
        {"no JSON", QStringLiteral("kein JSON")},
        {"no imgString", QStringLiteral(R"({"date":"x"})")},
        {"no PNG", result(QStringLiteral("aGFsbG8="))},
        {"a blank image", result(Base64Png(white))},
    };
    // The native screen's report is stood in for by the test; the open screen is then left
    // by cancel, whose empty result comes after the request was answered.
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.name);
        PressSend();
        // Shows that a request is open, so the result below is turned down for its content and not
        // for lack of a request.
        ASSERT_TRUE(script->IsAwaitingSignature());
        delegate->SignaturePadDidFinishWithImageString(c.result);
        EXPECT_TRUE(sent.empty());
        // A bad result uses up the request as a good one does; the next attempt needs another
        // press of send.
        EXPECT_FALSE(script->IsAwaitingSignature());
        // The screen stays open, as its report was only imitated. It has to be closed because the
        // bridge refuses a second screen, which would spoil the next round.
        bridge.pad()->cancel();
    }
    // Without a request, a result is nobody's.
    delegate->SignaturePadDidFinishWithImageString(result(good));
    EXPECT_TRUE(sent.empty());

    // The line feeds at the end of the image go; a second result for the request is ignored.
    PressSend();
    delegate->SignaturePadDidFinishWithImageString(result(good + QStringLiteral("\n\n")));
    // The first result has already answered the request, so even a valid image finds nobody
    // waiting.
    delegate->SignaturePadDidFinishWithImageString(result(good));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(QString::fromStdString(sent[0]["unterschrift"].get<std::string>()), good);
    bridge.pad()->cancel();
    // The empty result of the cancelled screen arrives after the send and must not cause another.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CompletionTest, AResultForAnEarlierFormIsNotSentWithTheNextOne) {
    MakeControl(false, true, true);
    Build(1);
    PressSend();
    ASSERT_NE(bridge.pad(), nullptr);
    SignaturePad* pad = bridge.pad();
    // The form is replaced while the screen is open.
    Build(1);
    // The old screen can still be signed and closes as usual, but its request belonged to the
    // replaced form, so the signature is dropped and the new form stays unsent.
    Sign();
    EXPECT_EQ(bridge.pad(), nullptr);
    EXPECT_NE(pad, nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CompletionTest, ASignatureScreenThatCannotOpenIsShownAsAMessage) {
    MakeControl(true, true, true);
    Build(1);
    // The bridge opens one screen at a time.
    ASSERT_TRUE(bridge.ShowSignaturePad("x", "Anderswo", "y").isOk());
    overlay.expect(kSignatureFailed);
    PressSend();
    EXPECT_EQ(overlay.currentText(), kSignatureFailed);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(script->IsAwaitingSignature());
    EXPECT_TRUE(global.signatureOn);
    bridge.pad()->cancel();
}

TEST_F(CompletionTest, AfterTheSendNothingOfThePatientIsLeftOnTheBar) {
    MakeControl(false, false, false);
    Build(3);
    PressSend();
    ASSERT_EQ(sent.size(), 1u);
    // The sender here only records, so the test itself makes the call that follows a send. It
    // clears the dots and the patient's name and sets the send caption back to white.
    control->AfterSend();
    EXPECT_TRUE(kugeln->kugeln().isEmpty());
    EXPECT_TRUE(patientName->text().isEmpty());
    EXPECT_EQ(seitenanzahl->SendCaptionColor(), QColor(Qt::white));
}
