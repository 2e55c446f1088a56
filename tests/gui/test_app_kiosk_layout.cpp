#include "app/mainwindow.h"
#include "app/practicepresentation.h"

#include "link/questionnairelist.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "screens/anamnesescreen.h"
#include "screens/createanamneseselection.h"
#include "screens/fortschrittanzeige.h"
#include "screens/loginscreen.h"
#include "screens/managelogin.h"
#include "screens/openoptions.h"
#include "screens/optionpassword.h"
#include "screens/screenflowview.h"
#include "screens/staffpasswordprompt.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

class KioskLayout : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        MainWindow::Config config;
        config.dataDir = path();
        config.realClock = false;
        window = std::make_unique<MainWindow>(config);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        language.reset();
    }

    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
};

QList<QWidget*> shownChildren(QWidget* parent) {
    QList<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow() && !child->geometry().isEmpty())
            shown << child;
    return shown;
}

std::string rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Every shown widget lies inside its parent and beside, never over, its shown siblings.
void expectNoOverlap(QWidget* parent) {
    const QList<QWidget*> children = shownChildren(parent);
    for (int i = 0; i < children.size(); ++i) {
        QWidget* a = children[i];
        // What a scroll view shows may be larger than its viewport: that is what it scrolls.
        const bool scrolled = parent->objectName() == QLatin1String("qt_scrollarea_viewport");
        EXPECT_TRUE(scrolled || parent->rect().contains(a->geometry()))
            << a->objectName().toStdString() << " leaves " << parent->objectName().toStdString()
            << ": " << rectText(a->geometry()) << " in " << rectText(parent->rect());
        for (int j = i + 1; j < children.size(); ++j) {
            QWidget* b = children[j];
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
        expectNoOverlap(a);
    }
}

// A patient's finger finds every shown button and field.
void expectTouchSized(QWidget* panel) {
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control))
            EXPECT_GE(control->height(), 48) << control->objectName().toStdString();
    }
}

const QSize tabletSizes[] = {QSize(1024, 600), QSize(600, 1024), QSize(2560, 1600),
                             QSize(1600, 2560)};

std::string sizeName(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
}

// At every size the window takes the whole screen; where the staff screens need more height
// than there is, they scroll rather than lay their controls over each other.
TEST_F(KioskLayout, TheLoginScreenHoldsFromTheSmallestToTheLargestTabletInBothOrientations) {
    for (const QSize size : tabletSizes) {
        SCOPED_TRACE(sizeName(size));
        window->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(window->size(), size);
        LoginScreen& login = window->loginScreen();
        ASSERT_TRUE(login.isVisible());
        expectNoOverlap(&login);
        EXPECT_TRUE(login.loginButton()->isVisible());
        EXPECT_GE(login.loginButton()->height(), 48);
        EXPECT_TRUE(login.statusText()->isVisible());
    }
}

struct Panel {
    std::string name;
    // Shows the panel as the flow or the options would, and gives it back.
    std::function<QWidget*(MainWindow&)> show;
};

// The flow's screens are shown as the flow shows them, without a practice server behind.
QWidget* showFlowPanel(MainWindow& window, std::vector<QWidget*> shown) {
    const ScreenFlowView::Elements& e = window.screenFlow().elements();
    window.anamneseScreen().hide();
    window.screenFlow().show();
    for (QWidget* panel :
         {static_cast<QWidget*>(e.darstellungLoginFenster),
          static_cast<QWidget*>(e.patientennummerMainWindow),
          static_cast<QWidget*>(e.patientennummerEingabe),
          static_cast<QWidget*>(e.patientenToggleAuswahl), static_cast<QWidget*>(e.anamneseAuswahl),
          static_cast<QWidget*>(e.vorhandenAnamneseAuswahl)})
        panel->hide();
    for (QWidget* panel : shown)
        panel->show();
    return shown.front();
}

QWidget* showPasswordWindow(MainWindow& window, int which) {
    window.practice().optionPassword().SetWindow(which, true, true);
    return window.practice().passwordWindows().windows[std::size_t(which)];
}

// More questionnaires than a small tablet shows at once, some answered before.
void fillSelection(MainWindow& window) {
    if (!window.manageLogin().Selection().FirstListButtons().isEmpty())
        return;
    QuestionnaireList list;
    for (int i = 0; i < 9; ++i) {
        QuestionnaireListEntry entry;
        entry.lfdfragebogen = QString::number(i + 1);
        entry.bezeichnung = QStringLiteral("Anamnesebogen Erwachsene Teil %1").arg(i + 1);
        if (i % 3 == 0) {
            entry.answers = true;
            entry.date = QDate(2024, 1 + i, 10);
            entry.anamDatum = entry.date.toString(QStringLiteral("dd.MM.yyyy"));
        }
        list.entries << entry;
    }
    window.manageLogin().Selection().CreateButtonList(list);
}

std::vector<Panel> kioskPanels() {
    return {
        {"number entry",
         [](MainWindow& w) {
             const ScreenFlowView::Elements& e = w.screenFlow().elements();
             return showFlowPanel(w, {e.patientennummerMainWindow, e.patientennummerEingabe});
         }},
        {"patient choice",
         [](MainWindow& w) {
             const ScreenFlowView::Elements& e = w.screenFlow().elements();
             QWidget* panel =
                 showFlowPanel(w, {e.patientennummerMainWindow, e.patientenToggleAuswahl});
             for (int i = w.manageLogin().PatientButtons().size(); i < 6; ++i)
                 w.manageLogin().InstantiatePatientButtons(
                     QStringLiteral("Mustermann, Erika %1").arg(i), QString::number(1000 + i),
                     QStringLiteral("01.02.1960"), QStringLiteral("Mustermann"),
                     QStringLiteral("Erika"));
             return panel;
         }},
        {"selection",
         [](MainWindow& w) {
             fillSelection(w);
             return showFlowPanel(w, {w.screenFlow().elements().anamneseAuswahl});
         }},
        {"selection with answers",
         [](MainWindow& w) {
             fillSelection(w);
             return showFlowPanel(w, {w.screenFlow().elements().vorhandenAnamneseAuswahl});
         }},
        {"options",
         [](MainWindow& w) {
             QWidget* panel = w.practice().optionsForm().panel;
             panel->show();
             panel->raise();
             return panel;
         }},
        {"password check",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::passwordCheck); }},
        {"password creation",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::createAppPassword); }},
        {"password shown",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::showPassword); }},
        {"staff password",
         [](MainWindow& w) {
             w.screenFlow().hide();
             w.anamneseScreen().show();
             w.anamneseScreen().PasswordPrompt().Ask(QStringLiteral("Dr. Mustermann"));
             return static_cast<QWidget*>(&w.anamneseScreen().PasswordPrompt());
         }},
    };
}

TEST_F(KioskLayout, TheFlowTheOptionsAndThePasswordWindowsHoldAtTheSmallestAndLargestTablet) {
    for (const Panel& panel : kioskPanels()) {
        for (const QSize size : tabletSizes) {
            SCOPED_TRACE(panel.name + " at " + sizeName(size));
            window->resize(size);
            QWidget* shown = panel.show(*window);
            // A new button asks its list for a layout, which then asks its scroll view.
            for (int round = 0; round < 3; ++round)
                QApplication::processEvents();
            ASSERT_TRUE(shown->isVisible());
            expectNoOverlap(shown);
            expectTouchSized(shown);
        }
    }
}

}  // namespace
