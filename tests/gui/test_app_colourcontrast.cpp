// Every caption, title and marker reads on what it is drawn on, and a selected control stands
// apart from an unselected one, whatever colour the practice gives the app: the colours are
// the ones the widgets get (their palettes, as their style sheets leave them, and the pixels
// they paint), the ratios those of WCAG 2.1 level AA.
#include "app/mainwindow.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "engine/modules/windowmodule.h"
#include "platform/settingsstore.h"
#include "platform/ui/look/colorscale.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "screens/practicelook/uicoloring.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/settingskeys.h"

#include "formwindowtest.h"
#include "mainwindowviews.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kText = 4.5;
constexpr double kApart = 3.0;

std::string name(const QColor& c) {
    return c.name().toStdString();
}

// A widget's own background as it paints it: a point left of the middle, clear of rounded
// corners and of the caption.
QColor face(QWidget* widget) {
    if (widget->width() < 40 || widget->height() < 24)
        widget->resize(std::max(widget->width(), 160), std::max(widget->height(), 64));
    const QImage image = widget->grab().toImage();
    return image.pixelColor(12, image.height() / 2);
}

QColor textOf(QWidget* widget, QPalette::ColorRole role) {
    widget->ensurePolished();
    return widget->palette().color(role);
}

// A colour as a style sheet writes it: "#rrggbb", "rgba(r,g,b,a)" or a name.
QColor cssColour(const QString& text) {
    static const QRegularExpression rgba(QStringLiteral("rgba?\\((\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = rgba.match(text);
    if (match.hasMatch())
        return QColor(match.captured(1).toInt(), match.captured(2).toInt(),
                      match.captured(3).toInt());
    return QColor::fromString(text.trimmed());
}

// The background of `selector`'s rule in the nearest style sheet from `widget` up.
QColor ruleColour(QWidget* widget, const QString& selector) {
    const QRegularExpression rule(QRegularExpression::escape(selector) +
                                  QStringLiteral("\\s*\\{[^}]*background(?:-color)?:\\s*([^;}]+)"));
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QRegularExpressionMatch match = rule.match(w->styleSheet());
        if (match.hasMatch()) {
            const QString text = match.captured(1).trimmed();
            return text == u"transparent" ? QColor(Qt::transparent) : cssColour(text);
        }
    }
    return QColor();
}

// The caption of a selected switch: the text colour of the checked rule of its own style
// sheet, or else of the nearest one above it (the palette keeps the unselected state's).
QColor captionWhenChecked(QAbstractButton* toggle) {
    static const QRegularExpression rule(QStringLiteral(":checked\\s*\\{([^}]*)\\}"));
    static const QRegularExpression colour(QStringLiteral("(?:^|[;\\s])color:\\s*([^;]+)"));
    for (QWidget* widget = toggle; widget; widget = widget->parentWidget()) {
        auto rules = rule.globalMatch(widget->styleSheet());
        QColor found;
        while (rules.hasNext()) {
            const QRegularExpressionMatch text = colour.match(rules.next().captured(1));
            if (text.hasMatch())
                found = cssColour(text.captured(1));
        }
        if (found.isValid())
            return found;
    }
    return QColor();
}

QColor markerColour(const QLabel* label) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<span style=\"color:(#[0-9a-fA-F]{6})\"><sup>"))
            .match(label->text());
    return match.hasMatch() ? QColor(match.captured(1)) : QColor();
}

class ColourContrastTest : public FormWindowTest {
protected:
    // As a run that adopted `colour` left the settings; the print layout chosen where `druck`.
    void openColoured(const QString& colour, bool druck = false) {
        window.reset();
        if (druck)
            mainwindowviews::SelectPrintLayout(path());
        SettingsStore settings(QDir(path()).filePath(QStringLiteral("settings.ini")));
        settings.set(SettingsKeys::praxColor, colour);
        settings.set(SettingsKeys::farbuebernahme, QStringLiteral("true"));
        settings.set(SettingsKeys::uiColored, QStringLiteral("true"));
        openWindow(druck);
    }

    void expectReads(const std::string& what, const QColor& text, const QColor& ground,
                     double least = kText) {
        EXPECT_GE(ColorScale::contrast(text, ground), least)
            << what << ": " << name(text) << " on " << name(ground);
    }

    void checkTopBar() {
        auto* bar = window->findChild<QWidget*>(QStringLiteral("Kopfzeile"));
        auto* title = window->findChild<QLabel*>(QStringLiteral("TopFensterText"));
        ASSERT_TRUE(bar && title);
        const QImage image = bar->grab().toImage();
        expectReads("title on the top bar", textOf(title, QPalette::WindowText),
                    image.pixelColor(2, image.height() / 2));
        const QColor barColour = image.pixelColor(2, image.height() / 2);
        // The gear as it is drawn: its most opaque pixel.
        auto* gear = window->findChild<QLabel*>(QStringLiteral("OptionsButtonBild"));
        ASSERT_TRUE(gear && !gear->pixmap().isNull());
        const QImage picture = gear->pixmap().toImage();
        QColor gearColour = Qt::transparent;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).alpha() > gearColour.alpha())
                    gearColour = picture.pixelColor(x, y);
        gearColour.setAlpha(255);
        expectReads("options gear on the top bar", gearColour, barColour, kApart);
        IndicatorWidget& light = window->connectionIndicator();
        EXPECT_LE(ColorScale::contrast(light.surface(), barColour), 1.05)
            << name(light.surface()) << " for " << name(barColour);
        for (const QColor state :
             {LinkColors::red(), LinkColors::yellow(), LinkColors::green(), LinkColors::white()}) {
            light.setColor(state);
            expectReads("connection light's ring", light.ring(), barColour, kApart);
        }
        QLabel* login = window->screenFlow().elements().loginFensterText;
        const QImage head = login->parentWidget()->grab().toImage();
        expectReads("login title", textOf(login, QPalette::WindowText), head.pixelColor(2, 2));
    }

    void checkButtons() {
        for (QAbstractButton* button : window->practice().coloring().allButtonsForColoring) {
            if (!button || !button->isEnabled() || button->text().isEmpty())
                continue;
            expectReads("button " + button->objectName().toStdString(),
                        textOf(button, QPalette::ButtonText), face(button));
        }
    }

    void checkToggles() {
        // Switches of one group never are all off; the face of one that is off serves all,
        // as they share the design.
        QColor off;
        for (QAbstractButton* toggle : window->practice().coloring().allTogglesForColoring)
            if (toggle && !toggle->isChecked())
                off = face(toggle);
        ASSERT_TRUE(off.isValid());
        for (QAbstractButton* toggle : window->practice().coloring().allTogglesForColoring) {
            if (!toggle)
                continue;
            const std::string what = "switch " + toggle->objectName().toStdString();
            const bool was = toggle->isChecked();
            toggle->setChecked(true);
            const QColor on = face(toggle);
            expectReads(what + " on beside off", on, off, kApart);
            expectReads(what + " caption", captionWhenChecked(toggle), on);
            toggle->setChecked(was);
        }
    }

    void checkListButtons() {
        ManageLogin& staff = window->manageLogin();
        for (int i = 0; i < 2; ++i)
            staff.InstantiatePatientButtons(QStringLiteral("Mustermann, Erika %1").arg(i),
                                            QString::number(1000 + i), QStringLiteral("01.02.1960"),
                                            QStringLiteral("Mustermann"), QStringLiteral("Erika"));
        ASSERT_FALSE(staff.PatientButtons().isEmpty());
        for (QPushButton* button : staff.PatientButtons()) {
            const QColor ground = face(button);
            for (QLabel* caption : button->findChildren<QLabel*>())
                expectReads("patient button caption", textOf(caption, QPalette::WindowText),
                            ground);
        }
    }

    void checkDots() {
        const QList<KugelAnzeige*> dots = window->patientRound().Kugeln().kugeln();
        ASSERT_GT(dots.size(), 1);
        expectReads("current page's dot beside another", dots.first()->color(),
                    dots.last()->color(), kApart);
    }

    void checkScrollbar() {
        QScrollBar* bar = window->anamneseScreen().PageScroll()->verticalScrollBar();
        const QColor colour = ruleColour(bar, QStringLiteral("QScrollBar::handle:vertical"));
        QColor track = ruleColour(bar, QStringLiteral("QScrollBar:vertical"));
        ASSERT_TRUE(colour.isValid());
        if (!track.isValid() || track.alpha() == 0)
            track = QColor(0xee, 0xf2, 0xf5);  // the screen's background shows through
        expectReads("scrollbar handle", colour, track, kApart);
    }

    // What the window shows at a point of `widget`: a translucent row over what lies behind.
    QColor shownAt(QWidget* widget, QPoint at) {
        const QPoint point = widget->mapTo(window.get(), at);
        return window->grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
    }
    // Whether the point of `widget` is in sight: not scrolled away, not under the bar.
    bool inSight(QWidget* widget, QPoint at) {
        if (!widget->isVisible())
            return false;
        QWidget* top = window->childAt(widget->mapTo(window.get(), at));
        return top == widget || widget->isAncestorOf(top);
    }

    // Page by page, the questions: text and marker on the row, a chosen answer beside one not
    // chosen, the caption on it, and the choices' texts on their faces.
    void checkModules() {
        int marked = 0;
        for (const mainwindowviews::View& view : mainwindowviews::FormViews(*window)) {
            if (view.name.rfind("page ", 0) != 0 && view.name.rfind("paper page ", 0) != 0)
                continue;  // a panel over the pages covers them
            SCOPED_TRACE(view.name);
            view.show(*window);
            mainwindowviews::Settle();
            marked += checkModulesShown();
        }
        EXPECT_GT(marked, 0) << "no mandatory question in the form";
    }

    int checkModulesShown() {
        int marked = 0;
        for (WindowModule* module : window->findChildren<WindowModule*>()) {
            // Rows scrolled out of sight show nothing to measure.
            if (!inSight(module->root(), QPoint(2, 2)))
                continue;
            const std::string what = "question " + module->lfdfragenbogenentry.toStdString();
            const QColor row = shownAt(module->root(), QPoint(2, 2));
            if (module->myRichText) {
                expectReads(what, textOf(module->myRichText, QPalette::WindowText), row);
                const QColor marker = markerColour(module->myRichText);
                if (marker.isValid()) {
                    ++marked;
                    expectReads(what + " marker", marker, row);
                }
            }
            // A tick box alone (the classic form without three states): ticked beside not.
            if (auto* tick = qobject_cast<QCheckBox*>(module->toggle.data());
                tick && !module->ja()) {
                const bool was = tick->isChecked();
                tick->setChecked(false);
                const QColor off = face(tick);
                tick->setChecked(true);
                expectReads(what + " ticked beside not ticked", face(tick), off, kApart);
                tick->setChecked(was);
            }
            QAbstractButton* ja = module->ja();
            QAbstractButton* nein = module->nein();
            if (!ja || !nein)
                continue;
            ja->setChecked(true);
            nein->setChecked(false);
            const QColor chosen = face(ja);
            expectReads(what + " chosen beside not chosen", chosen, face(nein), kApart);
            // A button's caption stands on its face; a tick box's beside it, on the row.
            if (qobject_cast<QCheckBox*>(ja))
                expectReads(what + " chosen caption", textOf(ja, QPalette::WindowText), row);
            else
                expectReads(what + " chosen caption", captionWhenChecked(ja), chosen);
        }
        for (QComboBox* choice : page()->findChildren<QComboBox*>()) {
            if (!inSight(choice, QPoint(12, choice->height() / 2)))
                continue;
            expectReads("choice " + choice->objectName().toStdString(),
                        textOf(choice, QPalette::ButtonText),
                        shownAt(choice, QPoint(12, choice->height() / 2)));
        }
        return marked;
    }

    void checkSendButton() {
        SeitenAnzahlAnzeige& pages = window->patientRound().Anzeige();
        pages.GotoView(pages.GetSeiteanzahl());
        QAbstractButton* send = window->anamneseScreen().Navigation().send;
        ASSERT_TRUE(send->isEnabled());
        expectReads("send caption", textOf(send, QPalette::ButtonText), face(send));
        pages.GotoView(1);
    }
};

TEST_F(ColourContrastTest, EveryColouredElementReadsInEveryPracticeColour) {
    // The design's own colours first, with no practice colour adopted.
    for (const char* colour :
         {"", "#F5D547", "#2A7F9E", "#FFFFFF", "#000000", "#808080", "#E30613", "#FFFF47"}) {
        SCOPED_TRACE(*colour ? colour : "design colours");
        if (*colour)
            openColoured(QString::fromLatin1(colour));
        else
            openWindow();
        checkTopBar();
        checkButtons();
        checkToggles();
        checkListButtons();
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
        checkDots();
        checkScrollbar();
        checkModules();
        checkSendButton();
    }
}

// The paper form is drawn in the design's colours whatever the practice's: its questions,
// markers and chosen answers read as well.
TEST_F(ColourContrastTest, ThePaperFormReadsInEveryPracticeColour) {
    for (const char* colour : {"#F5D547", "#000000", "#E30613"}) {
        SCOPED_TRACE(colour);
        openColoured(QString::fromLatin1(colour), true);
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
        checkModules();
    }
}

}  // namespace
