/*
 * Tests the overlay double that other tests use in place of the real one. It records the texts and
 * relogs it is given, and fails the running test when a text was neither declared nor allowed.
 * Apart from that it has to act like a real overlay, with a button, a caption, an open state and a
 * link whose error is cleared on closing.
 */
#include "support/recordingoverlay.h"

#include "settings/linkcontrol.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class CountingLink : public LinkControl {
public:
    int cleared = 0;
    void ClearErrorText() override { ++cleared; }
    void BackToLoginScreen(double) override {}
};

}  // namespace

TEST(RecordingOverlay, FailsTheTestOnAnUndeclaredText) {
    // Catches the failure so that this test passes, and demands exactly one with this message. The
    // declared text shown first must therefore not raise one.
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingOverlay overlay;
            overlay.expect(QStringLiteral("Bitte warten..."));
            overlay.SetText(QStringLiteral("Bitte warten..."), false);
            overlay.SetText(QStringLiteral("Verbindung fehlgeschlagen"), true);
        },
        "unexpected overlay text: \"Verbindung fehlgeschlagen\"");
}

TEST(RecordingOverlay, AcceptsDeclaredTextsPatternsAndAnythingWhenAllowed) {
    RecordingOverlay overlay;
    overlay.expect(QStringLiteral("Bitte warten..."));
    overlay.expectMatching(QRegularExpression(QStringLiteral("^Fehler \\d+$")));
    overlay.SetText(QStringLiteral("Bitte warten..."), false);
    overlay.SetText(QStringLiteral("Fehler 5"), true);
    EXPECT_EQ(overlay.texts(),
              (QStringList{QStringLiteral("Bitte warten..."), QStringLiteral("Fehler 5")}));
    EXPECT_EQ(overlay.lastText(), QStringLiteral("Fehler 5"));

    RecordingOverlay permissive;
    // Lifts the check for undeclared texts, but they are still recorded, as wasShown confirms.
    permissive.allowAny();
    permissive.SetText(QStringLiteral("irgendwas"), false);
    EXPECT_TRUE(permissive.wasShown(QStringLiteral("irgendwas")));
}

TEST(RecordingOverlay, BehavesLikeTheOverlayForButtonCaptionAndClosing) {
    RecordingOverlay overlay;
    CountingLink link;
    overlay.setLinkControl(&link);
    overlay.allowAny();

    overlay.SetButtonText(QStringLiteral("Erneut Versuchen"));
    // Showing a text puts the caption back to "OK", so a caption of one's own must be set after
    // SetText. The true makes the button visible.
    overlay.SetText(QStringLiteral("Fehler"), true);
    EXPECT_EQ(overlay.GetButtonText(), QStringLiteral("OK"));
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_TRUE(overlay.isButtonVisible());

    int retries = 0;
    overlay.GetButton()->addHandler([&] { ++retries; });
    // One click runs the handler, closes the overlay, drops its handlers and clears the link's
    // error. A handler therefore has to be added again for each showing.
    EXPECT_TRUE(overlay.clickButton());
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(overlay.GetButton()->handlerCount(), 0);
    EXPECT_EQ(link.cleared, 1);
    // Returns false when there is no button to click, here because the overlay is closed and below
    // because the text was shown without one.
    EXPECT_FALSE(overlay.clickButton());

    overlay.SetText(QStringLiteral("Bitte warten..."), false);
    EXPECT_FALSE(overlay.isButtonVisible());
    EXPECT_FALSE(overlay.clickButton());
    // Empties the text but does not close the overlay.
    overlay.ResetText();
    EXPECT_EQ(overlay.currentText(), QString());
    EXPECT_TRUE(overlay.IsOpen());
}

TEST(RecordingOverlay, RecordsBothFormsOfTheReturnAfterAConnectionLoss) {
    RecordingOverlay overlay;
    overlay.RelogAfterConnectionLoss(QStringLiteral("GetHalvoUID"));
    overlay.RelogAfterConnectionLoss(QStringLiteral("Post"), 3.0);
    ASSERT_EQ(overlay.relogs().size(), 2);
    EXPECT_EQ(overlay.relogs()[0].msg, QStringLiteral("GetHalvoUID"));
    EXPECT_FALSE(overlay.relogs()[0].time.has_value());
    // An optional compares equal to a number only when it holds one, so this also proves that the
    // time was recorded.
    EXPECT_EQ(overlay.relogs()[1].time, 3.0);
}
