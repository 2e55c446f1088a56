/*
 * Drives the signature screen from end to end with simulated mouse, touch and pen input, and also
 * checks its parts alone. The bridge opens a pad, the pad's canvas turns pointer input into
 * strokes, and finishing renders them to a PNG that leaves as base64 inside a JSON text through
 * the bridge's signal. Strokes are held relative to a 3:1 box, from 0 to 1 in both directions, so
 * they do not depend on the widget's size. An opened screen reports once when it is left, and a
 * second one is refused until then.
 */
#include "platform/json.h"
#include "platform/ui/signature/signaturearea.h"
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signatureimage.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "platform/ui/signature/signatureresult.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kReceiver = QStringLiteral("SignatureScripts");
const QString kInputName = QStringLiteral("panel1signature");

// A widget point at the given box-relative position of the canvas.
QPoint at(const SignatureCanvas& canvas, qreal x, qreal y) {
    // Rounding to whole pixels is why positions read back from strokes are compared with a
    // tolerance of 0.01.
    return canvas.area().toWidget({x, y}).toPoint();
}

// A left-to-right mouse stroke across the middle of the box.
void drawWithMouse(SignatureCanvas& canvas, qreal fromX = 0.2, qreal toX = 0.8, qreal y = 0.5) {
    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(canvas, fromX, y));
    for (int i = 1; i <= 10; ++i) {
        QTest::mouseMove(&canvas, at(canvas, fromX + (toX - fromX) * i / 10, y));
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(canvas, toX, y));
}

bool isInk(QRgb pixel) {
    // Splits dark from light in the middle of the grey scale, so smoothed stroke edges count as
    // ink only when they are mostly dark.
    return qGray(pixel) < 128;
}

int inkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += isInk(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Builds a pen event by hand and delivers it synchronously, so the canvas has handled it on
// return. A release reports no button as held, while press and move report the left one.
void sendTablet(QWidget& target, const QPointingDevice& pen, QEvent::Type type, QPointF pos,
                qreal pressure) {
    const Qt::MouseButtons buttons =
        type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QTabletEvent event(type, &pen, pos, target.mapToGlobal(pos), pressure, 0, 0, 0, 0, 0,
                       Qt::NoModifier, Qt::LeftButton, buttons);
    QApplication::sendEvent(&target, &event);
}

void drawWithPen(SignatureCanvas& canvas, const QPointingDevice& pen, qreal y, qreal pressure) {
    sendTablet(canvas, pen, QEvent::TabletPress, at(canvas, 0.2, y), pressure);
    for (int i = 1; i <= 10; ++i) {
        sendTablet(canvas, pen, QEvent::TabletMove, at(canvas, 0.2 + 0.06 * i, y), pressure);
    }
    sendTablet(canvas, pen, QEvent::TabletRelease, at(canvas, 0.8, y), pressure);
}

// Gives a test a bridge with a fixed clock, which makes the date in the result predictable, and a
// recorder of its result signal. The recorder is connected before a pad is opened, so no result is
// missed.
class SignaturePadBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        bridge.setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    }

    // A refused request is reported as a test failure but does not stop the test, so the returned
    // pointer can be null.
    SignaturePad* open() {
        const Status shown =
            bridge.ShowSignaturePad(QStringLiteral("Ich stimme zu."), kReceiver, kInputName);
        EXPECT_TRUE(shown.isOk()) << shown.error().toStdString();
        return bridge.pad();
    }

    SignaturePadBridge bridge;
    // Must stay below bridge, because members are initialised in the order of their declaration
    // and the spy connects to it.
    QSignalSpy results{&bridge, &SignaturePadBridge::SignaturePadDidFinishWithImageString};
};

}  // namespace

TEST_F(SignaturePadBridgeTest, OpensFullScreenWithTheAgreeTextAsPrompt) {
    SignaturePad* pad = open();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_TRUE(pad->isFullScreen());
    EXPECT_EQ(pad->prompt(), QStringLiteral("Ich stimme zu."));
}

// Where the full-screen state is not honoured (a kiosk session without a window manager), the
// pad falls back to its normal geometry: that must cover the screen too, and the form behind
// it must not take taps meanwhile.
TEST_F(SignaturePadBridgeTest, CoversTheScreenEvenWithoutFullScreenStateAndBlocksTheForm) {
    SignaturePad* pad = open();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->normalGeometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(QApplication::activeModalWidget(), pad);
}

TEST_F(SignaturePadBridgeTest, DoneOnAnEmptyPadReportsNothingAndStaysOpen) {
    SignaturePad* pad = open();
    pad->doneButton()->click();
    EXPECT_EQ(results.count(), 0);
    ASSERT_EQ(bridge.pad(), pad);
    EXPECT_TRUE(pad->isVisible());

    // Clearing a signed pad makes it empty again.
    drawWithMouse(*pad->canvas());
    pad->clearButton()->click();
    EXPECT_TRUE(pad->canvas()->strokes().isEmpty());
    pad->doneButton()->click();
    EXPECT_EQ(results.count(), 0);
}

TEST_F(SignaturePadBridgeTest, EachWayOfLeavingWithoutDoneReportsTheEmptyResultOnce) {
    const std::vector<std::pair<const char*, std::function<void(SignaturePad&)>>> ways = {
        {"cancel control", [](SignaturePad& pad) { pad.cancelButton()->click(); }},
        {"back key", [](SignaturePad& pad) { QTest::keyClick(&pad, Qt::Key_Escape); }},
        {"window closed", [](SignaturePad& pad) { pad.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // The spy collects over all rounds, so it is emptied to count this round alone.
        results.clear();
        SignaturePad* pad = open();
        ASSERT_NE(pad, nullptr);
        // Something is drawn first, so the empty result comes from the way of leaving and not from
        // an empty canvas.
        drawWithMouse(*pad->canvas());
        leave(*pad);
        ASSERT_EQ(results.count(), 1);
        EXPECT_EQ(results[0][0].toString(), kReceiver);
        EXPECT_EQ(results[0][1].toString(), QString());
        EXPECT_EQ(bridge.pad(), nullptr);
    }
}

TEST_F(SignaturePadBridgeTest, DoneAfterSigningReportsThePngTheDateAndTheInputNameOnce) {
    SignaturePad* pad = open();
    drawWithMouse(*pad->canvas(), 0.2, 0.8, 0.5);
    pad->doneButton()->click();
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results[0][0].toString(), kReceiver);
    EXPECT_EQ(bridge.pad(), nullptr);

    const Result<Json::Value> json = Json::parse(results[0][1].toString());
    ASSERT_TRUE(json.isOk());
    QString first, second, third;
    // Reads the member names by position, because their order in the text is checked as well as
    // their values.
    Json::memberAt(json.value(), 0, &first);
    Json::memberAt(json.value(), 1, &second);
    Json::memberAt(json.value(), 2, &third);
    EXPECT_EQ(QStringList({first, second, third}), QStringList({"imgString", "date", "inputName"}));
    EXPECT_EQ(Json::memberString(json.value(), "date"), QStringLiteral("05.03.2024 14:07:09"));
    EXPECT_EQ(Json::memberString(json.value(), "inputName"), kInputName);

    const Result<QImage> image =
        SignatureImage::fromBase64Png(Json::memberString(json.value(), "imgString"));
    ASSERT_TRUE(image.isOk()) << image.error().toStdString();
    EXPECT_EQ(image->size(), QSize(1200, 400));
    EXPECT_FALSE(SignatureImage::isBlank(image.value()));
    // The stroke lies where it was drawn in the box, nowhere else.
    EXPECT_TRUE(isInk(image->pixel(600, 200)));
    // In an image of 1200 x 400 the stroke runs at y = 0.5 * 400 = 200 from x = 0.2 * 1200 = 240
    // to 0.8 * 1200 = 960. So (600, 200) is on it, (600, 100) is above it, and x = 100 and x =
    // 1100 lie beyond its ends.
    EXPECT_FALSE(isInk(image->pixel(600, 100)));
    EXPECT_FALSE(isInk(image->pixel(100, 200)));
    EXPECT_FALSE(isInk(image->pixel(1100, 200)));

    // Leaving the closed screen again reports nothing more.
    pad->cancel();
    // The second cancel uses pad after the bridge has dropped it, so the widget must not be
    // deleted during the click itself.
    EXPECT_EQ(results.count(), 1);
}

TEST_F(SignaturePadBridgeTest, RefusesASecondScreenWhileOneIsOpenAndARequestWithoutReceiver) {
    EXPECT_FALSE(bridge.ShowSignaturePad(QString(), QString(), kInputName).isOk());
    EXPECT_EQ(bridge.pad(), nullptr);

    SignaturePad* pad = open();
    EXPECT_FALSE(bridge.ShowSignaturePad(QString(), kReceiver, kInputName).isOk());
    EXPECT_EQ(bridge.pad(), pad);

    pad->cancelButton()->click();
    EXPECT_NE(open(), nullptr);
}

TEST(SignaturePad, ShowsTheDefaultPromptWhenGivenNone) {
    SignaturePad pad;
    pad.setPrompt(QString());
    EXPECT_EQ(pad.prompt(), QStringLiteral("Bitte hier unterschreiben"));
}

// Elderly patients sign on the smallest tablet too: every control stays a full finger high,
// its caption large enough to read and shown whole, upright or turned.
TEST(SignaturePad, ItsControlsStayFingerSizedAndShowTheirWholeCaptionOnTheSmallestTablet) {
    for (const QSize size : {QSize(1024, 600), QSize(600, 1024)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        SignaturePad pad;
        pad.resize(size);
        pad.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
        for (QPushButton* button : {pad.clearButton(), pad.cancelButton(), pad.doneButton()}) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_GE(button->height(), 56);
            // pointSizeF() is -1 for a font sized in pixels, so the size must be set in points to
            // pass.
            EXPECT_GE(button->font().pointSizeF(), 18.0);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        }
    }
}

TEST(SignatureCanvas, StrokesSurviveTurningToPortraitAndBackUnchanged) {
    SignatureCanvas canvas;
    canvas.resize(1000, 560);
    canvas.show();
    drawWithMouse(canvas, 0.05, 0.95, 0.4);
    drawWithMouse(canvas, 0.3, 0.6, 0.7);
    const QList<SignatureStroke> drawn = canvas.strokes().strokes();
    ASSERT_EQ(drawn.size(), 2);

    canvas.resize(560, 1000);
    EXPECT_EQ(canvas.strokes().strokes(), drawn);
    // The whole signature is still on screen, at its proportions: the far right end of the
    // first stroke is painted inside the narrower widget.
    const SignatureArea portrait = canvas.area();
    EXPECT_TRUE(QRectF(canvas.rect()).contains(portrait.box()));
    EXPECT_NEAR(portrait.box().width() / portrait.box().height(), 3.0, 1e-9);
    const QImage shown = canvas.grab().toImage();
    // Samples two pixels to the left of the stroke's last point, to lie within the ink and not on
    // its edge.
    EXPECT_TRUE(
        isInk(shown.pixel(portrait.toWidget(drawn[0].last().position).toPoint() - QPoint(2, 0))));

    // A stroke drawn in portrait lands at the same box position as in landscape.
    drawWithMouse(canvas, 0.5, 0.55, 0.2);
    canvas.resize(1000, 560);
    ASSERT_EQ(canvas.strokes().strokes().size(), 3);
    EXPECT_EQ(canvas.strokes().strokes().mid(0, 2), drawn);
    EXPECT_NEAR(canvas.strokes().strokes()[2].first().position.x(), 0.5, 0.01);
    EXPECT_NEAR(canvas.strokes().strokes()[2].first().position.y(), 0.2, 0.01);
}

TEST(SignatureCanvas, AFingerDrawsOneStrokeAndFurtherFingersAreIgnored) {
    SignatureCanvas canvas;
    canvas.resize(900, 400);
    canvas.show();
    std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // The temporary sequence sends its points when it is destroyed at the end of the statement, so
    // each statement is one touch event.
    QTest::touchEvent(&canvas, screen.get()).press(0, at(canvas, 0.2, 0.5));
    QTest::touchEvent(&canvas, screen.get())
        .move(0, at(canvas, 0.4, 0.5))
        .press(1, at(canvas, 0.5, 0.1));
    // The second finger goes from 0.1 to 0.9; had it been drawn, points would lie far from y =
    // 0.5.
    QTest::touchEvent(&canvas, screen.get())
        .move(0, at(canvas, 0.6, 0.5))
        .move(1, at(canvas, 0.5, 0.9));
    // The first finger lifts while the second still rests, which must end the stroke without the
    // second taking over.
    QTest::touchEvent(&canvas, screen.get()).release(0, at(canvas, 0.6, 0.5)).stationary(1);
    QTest::touchEvent(&canvas, screen.get()).release(1, at(canvas, 0.5, 0.9));

    ASSERT_EQ(canvas.strokes().strokes().size(), 1);
    const SignatureStroke& stroke = canvas.strokes().strokes().first();
    EXPECT_NEAR(stroke.first().position.x(), 0.2, 0.01);
    EXPECT_NEAR(stroke.last().position.x(), 0.6, 0.01);
    for (const SignaturePoint& point : stroke) {
        EXPECT_NEAR(point.position.y(), 0.5, 0.01);
    }
    EXPECT_FALSE(canvas.strokes().isDrawing());
}

TEST(SignatureCanvas, StylusPressureSetsTheLineWidth) {
    SignatureCanvas canvas;
    canvas.resize(900, 400);
    canvas.show();
    const QPointingDevice pen(
        QStringLiteral("pen"), 7, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1);
    drawWithPen(canvas, pen, 0.3, 0.1);
    drawWithPen(canvas, pen, 0.7, 1.0);
    ASSERT_EQ(canvas.strokes().strokes().size(), 2);
    const SignatureStroke light = canvas.strokes().strokes()[0];
    const SignatureStroke firm = canvas.strokes().strokes()[1];
    EXPECT_GT(firm.first().width, light.first().width * 2);

    // Each stroke goes into a collection of its own, so that its ink can be counted in a separate
    // image.
    SignatureStrokes onlyLight, onlyFirm;
    onlyLight.begin(light.first());
    for (const SignaturePoint& p : light)
        onlyLight.extend(p);
    onlyFirm.begin(firm.first());
    for (const SignaturePoint& p : firm)
        onlyFirm.extend(p);
    EXPECT_GT(inkPixels(SignatureImage::render(onlyFirm)),
              2 * inkPixels(SignatureImage::render(onlyLight)));
}

TEST(SignatureCanvas, IgnoresAStrokeThatBeginsOutsideTheBoxAndClampsOneThatLeavesIt) {
    SignatureCanvas canvas;
    canvas.resize(900, 900);  // room above and below the box
    canvas.show();
    const QRectF box = canvas.area().box();
    // The 3:1 box is at most 900 / 3 = 300 high in this square, so a point 20 pixels above it is
    // still on the widget.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(450, int(box.top()) - 20));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(450, int(box.top()) - 20));
    EXPECT_TRUE(canvas.strokes().isEmpty());

    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(canvas, 0.5, 0.5));
    // The stroke began inside, so it goes on, but its points are held at the edge: a y beyond the
    // bottom becomes exactly 1.0.
    QTest::mouseMove(&canvas, QPoint(450, int(box.bottom()) + 100));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(450, int(box.bottom()) + 100));
    ASSERT_EQ(canvas.strokes().strokes().size(), 1);
    EXPECT_DOUBLE_EQ(canvas.strokes().strokes()[0].last().position.y(), 1.0);
}

TEST(SignatureArea, FitsTheOutputAspectCentredIntoAnyRoom) {
    struct Case {
        QRectF room;
        QRectF box;
    };
    // The box is the largest 3:1 rectangle centred in the room. In 1000 x 600 the width decides:
    // 1000 / 3 = 333.33 high, at y = (600 - 333.33) / 2 = 133.33. In 300 x 50 the height decides:
    // 50 * 3 = 150 wide, at x = 10 + (300 - 150) / 2 = 85. A room without width gives an empty
    // box.
    const Case cases[] = {
        {QRectF(0, 0, 1200, 400), QRectF(0, 0, 1200, 400)},
        {QRectF(0, 0, 1000, 600), QRectF(0, 133.3333333, 1000, 333.3333333)},
        {QRectF(10, 10, 300, 50), QRectF(85, 10, 150, 50)},
        {QRectF(0, 0, 0, 100), QRectF()},
    };
    for (const Case& c : cases) {
        const QRectF box = SignatureArea::fitted(c.room).box();
        EXPECT_NEAR(box.x(), c.box.x(), 1e-6);
        EXPECT_NEAR(box.y(), c.box.y(), 1e-6);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-6);
        EXPECT_NEAR(box.height(), c.box.height(), 1e-6);
    }
    const SignatureArea area(QRectF(100, 50, 300, 100));
    EXPECT_EQ(area.toNormalised({250, 100}), QPointF(0.5, 0.5));
    // (0 - 100) / 300 is below 0 and (500 - 50) / 100 = 4.5 is above 1, so both are clamped to the
    // range.
    EXPECT_EQ(area.toNormalised({0, 500}), QPointF(0, 1));
    EXPECT_EQ(area.toWidget({0.5, 0.5}), QPointF(250, 100));
}

TEST(SignatureResult, ReadsBackWhatItWritesAndRefusesTextsWithoutAnImage) {
    // The line breaks at the end of the image text have to come back unchanged, so the JSON must
    // carry them escaped.
    const SignatureResult written{"iVBORw0KGgo=\n\n", "05.03.2024 14:07:09", "panel1signature"};
    const Result<SignatureResult> read = SignatureResult::fromText(written.toText());
    ASSERT_TRUE(read.isOk());
    EXPECT_EQ(read->imgString, written.imgString);
    EXPECT_EQ(read->date, written.date);
    EXPECT_EQ(read->inputName, written.inputName);

    // In turn: no text, no JSON, an array instead of an object, an image that is a number, and an
    // object without an image.
    for (const char* refused :
         {"", "not json", "[\"imgString\"]", "{\"imgString\": 5}", "{\"date\": \"05.03.2024\"}"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(SignatureResult::fromText(QString::fromUtf8(refused)).isOk());
    }
}

TEST(SignatureImage, RefusesTextThatIsNoBase64PngAndTellsABlankImage) {
    EXPECT_FALSE(SignatureImage::fromBase64Png(QStringLiteral("not base64!")).isOk());
    // This text is well-formed base64, but its bytes are not a PNG.
    EXPECT_FALSE(SignatureImage::fromBase64Png(QStringLiteral("aGVsbG8gd29ybGQ=")).isOk());

    const QImage blank = SignatureImage::render(SignatureStrokes());
    EXPECT_TRUE(SignatureImage::isBlank(blank));
    const Result<QImage> decoded =
        SignatureImage::fromBase64Png(SignatureImage::toBase64Png(blank));
    ASSERT_TRUE(decoded.isOk());
    EXPECT_TRUE(SignatureImage::isBlank(decoded.value()));

    SignatureStrokes dot;
    // A stroke of a single point, begun and never extended, must already leave ink.
    dot.begin({{0.5, 0.5}, SignatureStrokes::widthForPressure(0.5)});
    EXPECT_FALSE(SignatureImage::isBlank(SignatureImage::render(dot)));
}
