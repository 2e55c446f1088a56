#include "screens/practicelook/uicoloring.h"

#include "platform/appregistry.h"
#include "platform/settingsstore.h"
#include "platform/ui/look/colorscale.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/tempdir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1 && std::abs(a.alpha() - b.alpha()) <= 1;
}

std::string text(const QColor& c) {
    return c.name(QColor::HexArgb).toStdString();
}

const QColor kGrey = ColorScale::darkGrey();
const QColor kWhite = ColorScale::white();
const QColor kBlack(0, 0, 0);

// P itself where it reads on white; else a darker shade of it, no darker than it must be.
void expectReadableShadeOf(const QColor& shown, const QColor& p, double target) {
    const QColor white(255, 255, 255);
    if (ColorScale::contrast(p, white) >= target) {
        EXPECT_TRUE(near(shown, p)) << text(shown);
        return;
    }
    EXPECT_GE(ColorScale::contrast(shown, white), target) << text(shown);
    EXPECT_LT(ColorScale::contrast(shown, white), target + 0.15) << text(shown);
    EXPECT_LE(shown.value(), p.value());
    EXPECT_NEAR(shown.hsvHueF(), p.hsvHueF(), 0.02);
}

// The current page's dot: P, or where P would hardly differ from the other dots, a shade
// that stands 3:1 apart from them.
void expectActiveDot(const QColor& shown, const QColor& p, const QColor& inactive) {
    if (ColorScale::contrast(p, inactive) >= 3.0) {
        EXPECT_EQ(shown, p);
    } else {
        EXPECT_GE(ColorScale::contrast(shown, inactive), 3.0) << text(shown);
    }
}

// The colour in the middle of the left edge of a rendered widget: its background, clear of
// the caption.
QColor captionOf(QAbstractButton& button) {
    // Style sheet colours reach the palette when the widget is polished. Without this call a
    // widget that has not been shown could still report its old palette.
    button.ensurePolished();
    return button.palette().color(QPalette::ButtonText);
}

QColor backgroundOf(QWidget& widget) {
    // The fixed size keeps the sampled point, 8 pixels in from the left at half height, away from
    // both the border and the centred caption.
    widget.resize(160, 64);
    const QImage image = widget.grab().toImage();
    return image.pixelColor(8, image.height() / 2);
}

}  // namespace

class UIColoringTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        settings = std::make_unique<SettingsStore>(path("settings.ini"));
        global = std::make_unique<Global>(settings.get(), nullptr);
    }

    AppRegistry registry;
    std::unique_ptr<SettingsStore> settings;
    // Declared after settings and therefore destroyed before it, so the raw pointer handed over in
    // SetUp() outlives its user.
    std::unique_ptr<Global> global;
};

// The brightness rule stands where its choice reads at 4.5:1 on the colour drawn; a mid grey
// defeats both of its colours, and black reads there.
TEST_F(UIColoringTest, TextAndCaptionsFollowTheBrightnessRuleWhereItReads) {
    UIColoring coloring({});
    const struct {
        QColor p;
        QColor caption;        // the title on the top bar, drawn in P
        QColor buttonCaption;  // on the button, drawn in P / 0.75
        QColor button;
        QColor mitte;
        // The nearest text the "PraxColor" setting holds (eight bits a channel).
        const char* stored;
    } cases[] = {
        {QColor::fromRgbF(1, 1, 1, 1), kGrey, kGrey, QColor::fromRgbF(1, 1, 1, 1),
         QColor::fromRgbF(1, 1, 1, 1), "#ffffff"},
        {QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1), kWhite, kWhite,
         QColor::fromRgbF(0.2667f, 0.2667f, 0.2667f, 1),
         QColor::fromRgbF(0.2667f, 0.2667f, 0.2667f, 1), "#333333"},
        {QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1), kBlack, kGrey,
         QColor::fromRgbF(0.6667f, 0.6667f, 0.6667f, 1),
         QColor::fromRgbF(0.6667f, 0.6667f, 0.6667f, 1), "#7f7f7f"},
        {QColor::fromRgbF(0.52f, 0.5f, 0.5f, 1), kBlack, kGrey,
         QColor::fromRgbF(0.6933f, 0.6667f, 0.6667f, 1),
         QColor::fromRgbF(0.6933f, 0.6667f, 0.6667f, 1), "#858080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.p));
        EXPECT_TRUE(near(UIColoring::TextColor("TopFensterText", c.p), c.caption));
        expectReadableShadeOf(UIColoring::TextColor("Hinweis", c.p), c.p, 4.5);
        const StateColors button = coloring.ButtonColors(c.p);
        EXPECT_TRUE(near(button.normal, c.button)) << text(button.normal);
        EXPECT_TRUE(near(button.highlighted, c.button));
        EXPECT_TRUE(near(button.text, c.buttonCaption)) << text(button.text);
        EXPECT_TRUE(near(UIColoring::ImageColor("Mitte Background", c.p), c.mitte));
        EXPECT_TRUE(near(UIColoring::ImageColor("Kopfzeile", c.p), c.p));
        EXPECT_TRUE(near(coloring.SendCaptionColor(true, c.p), c.buttonCaption));
        EXPECT_TRUE(near(coloring.SendCaptionColor(false, c.p), kWhite));

        // On the screen: the dot of the page shown (the second of three) and the send caption,
        // white while the button is unusable, by brightness once the last page enables it.
        QWidget row;
        new QHBoxLayout(&row);
        SeitenanzeigeControl dots(&row);
        dots.InitKugeln(3);
        dots.ControlKugeln(2);
        QPushButton send("Senden");
        send.setEnabled(false);
        UIColoring screen({});
        screen.addDots(&dots);
        screen.addSendButton(&send);
        Global::Settings().Set(SettingsKeys::praxColor, c.stored);
        ASSERT_TRUE(screen.ColorUI());
        const QColor stored(c.stored);
        const QList<KugelAnzeige*> kugeln = dots.kugeln();
        ASSERT_EQ(kugeln.size(), 3);
        const QColor inactive = kugeln[0]->recordedColor();
        expectActiveDot(kugeln[1]->color(), stored, inactive);
        EXPECT_EQ(kugeln[0]->color(), kugeln[0]->recordedColor());
        dots.ControlKugeln(3);
        expectActiveDot(kugeln[2]->color(), stored, inactive);
        EXPECT_EQ(kugeln[1]->color(), kugeln[1]->recordedColor());
        EXPECT_TRUE(near(captionOf(send), kWhite)) << text(captionOf(send));
        send.setEnabled(true);
        EXPECT_TRUE(near(captionOf(send), c.buttonCaption)) << text(captionOf(send));
        EXPECT_TRUE(near(backgroundOf(send), c.button)) << text(backgroundOf(send));
        send.setEnabled(false);
        EXPECT_TRUE(near(captionOf(send), kWhite)) << text(captionOf(send));
        // The patient's round is built after the start's colouring: its dots take P at once.
        QWidget laterRow;
        new QHBoxLayout(&laterRow);
        SeitenanzeigeControl later(&laterRow);
        screen.addDots(&later);
        later.InitKugeln(2);
        expectActiveDot(later.kugeln().value(0)->color(), stored, inactive);
    }
}

TEST_F(UIColoringTest, TheItemSwitchKeepsThePracticeColourButPressesLikeTheOthers) {
    UIColoring coloring({});
    const QColor p = QColor::fromRgbF(0.3f, 0.45f, 0.6f, 1);
    // Gives 0.4, 0.6 and 0.8 from 0.3, 0.45 and 0.6, far enough from P for near() to tell the two
    // apart.
    const QColor strong = ColorScale::divided(p, 0.75);
    const StateColors item = coloring.ToggleColors("Item", p);
    const StateColors other = coloring.ToggleColors("klein", p);
    EXPECT_TRUE(near(item.normal, p));
    EXPECT_TRUE(near(item.highlighted, p));
    EXPECT_TRUE(near(item.pressed, strong));
    EXPECT_TRUE(near(other.normal, strong));
    EXPECT_TRUE(near(other.pressed, strong));
    // White although blue alone is 0.6; the three channels average 0.45.
    EXPECT_TRUE(near(item.text, kWhite));
}

TEST_F(UIColoringTest, EachListGetsItsColourOnTheScreen) {
    QColor activeDot;
    QPushButton send("Senden");
    UIColoring::Parts parts;
    parts.setActiveColor = [&](const QColor& c) { activeDot = c; };
    parts.sendButton = &send;
    UIColoring coloring(parts);
    QLabel top("Anamnese");
    top.setObjectName("TopFensterText");
    QLabel hint("Hinweis");
    QWidget mitte;
    mitte.setObjectName("Mitte Background");
    QPushButton button("Weiter");
    QPushButton toggle("Mittel");
    toggle.setCheckable(true);
    toggle.setChecked(true);
    QScrollBar bar(Qt::Vertical);
    for (QWidget* w : {static_cast<QWidget*>(&top), static_cast<QWidget*>(&hint)}) {
        coloring.addText(w);
    }
    coloring.addImage(&mitte);
    coloring.addButton(&button);
    coloring.addButton(&send);
    coloring.addToggle(&toggle);
    coloring.addScrollbar(&bar);

    Global::Settings().Set(SettingsKeys::praxColor, "#336699");
    ASSERT_TRUE(coloring.ColorUI());
    const QColor p("#336699");
    EXPECT_EQ(activeDot, p);
    top.ensurePolished();
    hint.ensurePolished();
    EXPECT_TRUE(near(top.palette().color(QPalette::WindowText), kWhite));
    EXPECT_TRUE(near(hint.palette().color(QPalette::WindowText), p));
    EXPECT_TRUE(near(backgroundOf(mitte), ColorScale::divided(p, 0.75)));
    EXPECT_TRUE(near(backgroundOf(button), ColorScale::divided(p, 0.75)))
        << text(backgroundOf(button));
    EXPECT_TRUE(near(backgroundOf(toggle), ColorScale::divided(p, 0.75)));
    // The send caption is white by the rule, but on P / 0.75 = (68, 136, 204) neither white
    // (3.7:1) nor dark grey (3.4:1) reads: it turns black (5.7:1).
    send.ensurePolished();
    EXPECT_TRUE(near(send.palette().color(QPalette::ButtonText), kBlack))
        << text(send.palette().color(QPalette::ButtonText));
    EXPECT_TRUE(bar.styleSheet().contains("rgba(51,102,153,255)"));
    EXPECT_EQ(Global::Instance()->praxColor, p);
}

TEST_F(UIColoringTest, ADisabledColouredButtonStillLooksDisabled) {
    QPushButton send("Senden");
    UIColoring::Parts parts;
    parts.sendButton = &send;
    UIColoring coloring(parts);
    QPushButton own("Weiter");
    coloring.addSendButton(&send);
    coloring.addButton(&own, {QColor(), QColor(), QColor(), QColor("#123456"), QColor()});
    Global::Settings().Set(SettingsKeys::praxColor, "#336699");
    ASSERT_TRUE(coloring.ColorUI());
    const QColor strong = ColorScale::divided(QColor("#336699"), 0.75);

    send.setEnabled(false);
    own.setEnabled(false);
    EXPECT_TRUE(near(backgroundOf(send), QColor(0xb8, 0xc4, 0xcc))) << text(backgroundOf(send));
    EXPECT_TRUE(near(backgroundOf(own), QColor("#123456"))) << text(backgroundOf(own));
    send.setEnabled(true);
    EXPECT_TRUE(near(backgroundOf(send), strong)) << text(backgroundOf(send));
}

TEST_F(UIColoringTest, ARejectedPracticeColourLeavesTheDesignColours) {
    UIColoring coloring({});
    QPushButton button("Weiter");
    coloring.addButton(&button);
    Global::Settings().Set(SettingsKeys::praxColor, "kein-farbwert");
    EXPECT_FALSE(coloring.ColorUI());
    EXPECT_FALSE(coloring.ColorUI());
    EXPECT_TRUE(button.styleSheet().isEmpty());
}

TEST_F(UIColoringTest, NewListButtonsTakeTheColourOnlyWhileItIsAdopted) {
    UIColoring coloring({});
    Global::Settings().Set(SettingsKeys::praxColor, "#ffffff");
    QPushButton before("Patient");
    coloring.ColorNewButton(&before);
    EXPECT_TRUE(before.styleSheet().isEmpty());
    Global::Settings().Set(SettingsKeys::farbuebernahme, "true");
    QPushButton after("Patient");
    coloring.ColorNewButton(&after);
    after.ensurePolished();
    EXPECT_TRUE(near(after.palette().color(QPalette::ButtonText), kGrey));

    // A caption made of labels: #2a7f9e is dark by the rule, but the button is drawn in
    // (56, 169, 211), where white reads at 2.7:1 and dark grey at 4.7:1.
    Global::Settings().Set(SettingsKeys::praxColor, "#2a7f9e");
    QPushButton patient;
    auto* name = new QLabel("Müller, Erika", &patient);
    coloring.ColorNewButton(&patient);
    name->ensurePolished();
    EXPECT_TRUE(near(name->palette().color(QPalette::WindowText), kGrey))
        << text(name->palette().color(QPalette::WindowText));
}
