// The practice colour adopted in an earlier run colours the app at its start, before the
// patient's round with its page dots exists; the dots and the send caption of a form built
// later still wear it.
#include "app/mainwindow.h"
#include "app/patientround.h"
#include "platform/settingsstore.h"
#include "platform/ui/look/colorscale.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "settings/settingskeys.h"

#include "formwindowtest.h"
#include "mainwindowviews.h"

#include <QAbstractButton>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PracticeColourTest : public FormWindowTest {
protected:
    // As a run that adopted `colour` left the settings.
    void openColoured(const QString& colour) {
        window.reset();
        SettingsStore settings(QDir(path()).filePath(QStringLiteral("settings.ini")));
        settings.set(SettingsKeys::praxColor, colour);
        settings.set(SettingsKeys::farbuebernahme, QStringLiteral("true"));
        settings.set(SettingsKeys::uiColored, QStringLiteral("true"));
        openWindow();
    }
    QColor sendCaption() {
        QAbstractButton* send = window->anamneseScreen().Navigation().send;
        send->ensurePolished();
        return send->palette().color(QPalette::ButtonText);
    }

    // Left of the caption, clear of the rounded corners.
    QColor sendBackground() {
        QAbstractButton* send = window->anamneseScreen().Navigation().send;
        const QImage image = send->grab().toImage();
        return image.pixelColor(12, image.height() / 2);
    }
};

TEST_F(PracticeColourTest, TheDotOfThePageShownAndTheSendCaptionWearThePracticeColour) {
    const struct {
        const char* colour;
        QColor caption;  // on the last page, where the send button is usable
        // Whether P itself stands 3:1 apart from the dots of the other pages; a light P
        // gives way to its nearest shade that does.
        bool dotInP;
    } cases[] = {
        {"#3a5f2e", ColorScale::white(), true},
        {"#f0e060", ColorScale::darkGrey(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        openColoured(QString::fromLatin1(c.colour));
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
        const QColor p(QString::fromLatin1(c.colour));
        SeitenAnzahlAnzeige& pages = window->patientRound().Anzeige();
        const QList<KugelAnzeige*> dots = window->patientRound().Kugeln().kugeln();
        ASSERT_GT(dots.size(), 1);
        const QColor inactive = dots.last()->recordedColor();
        const auto expectCurrent = [&](const KugelAnzeige* dot) {
            if (c.dotInP) {
                EXPECT_EQ(dot->color(), p);
            } else {
                EXPECT_NE(dot->color(), p);
                EXPECT_GE(ColorScale::contrast(dot->color(), inactive), 3.0)
                    << dot->color().name().toStdString();
            }
        };
        expectCurrent(dots.first());
        EXPECT_EQ(sendCaption(), ColorScale::white());

        pages.GotoView(pages.GetSeiteanzahl());
        expectCurrent(dots.last());
        EXPECT_EQ(dots.first()->color(), dots.first()->recordedColor());
        ASSERT_TRUE(window->anamneseScreen().Navigation().send->isEnabled());
        EXPECT_EQ(sendCaption(), c.caption);
        const QColor strong = ColorScale::divided(p, 0.75);
        const QColor shown = sendBackground();
        EXPECT_LE(std::abs(shown.red() - strong.red()) + std::abs(shown.green() - strong.green()) +
                      std::abs(shown.blue() - strong.blue()),
                  3)
            << shown.name().toStdString() << " for " << strong.name().toStdString();

        pages.GotoView(1);
        EXPECT_EQ(sendCaption(), ColorScale::white());
    }
}

}  // namespace
