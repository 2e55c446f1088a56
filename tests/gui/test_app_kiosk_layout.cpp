#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/tempdir.h"

#include "mainwindowviews.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
namespace {

class KioskLayout : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
    }
    // `size`: the screen the window starts on; else the window's own first size.
    void open(bool druck = false, QSize size = QSize()) {
        if (druck)
            mainwindowviews::SelectPrintLayout(path());
        MainWindow::Config config;
        config.dataDir = path();
        config.realClock = false;
        window = std::make_unique<MainWindow>(config);
        if (size.isValid())
            window->resize(size);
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
                << a->objectName().toStdString() << " " << rectText(a->geometry()) << " overlaps "
                << b->objectName().toStdString() << " " << rectText(b->geometry());
        }
        expectNoOverlap(a);
    }
}

void expectInsideParent(QWidget* shown) {
    QWidget* parent = shown->parentWidget();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->rect().contains(shown->geometry()))
        << shown->objectName().toStdString() << " leaves " << parent->objectName().toStdString()
        << ": " << rectText(shown->geometry()) << " in " << rectText(parent->rect());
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

// Where the centre of a shown control is on screen (inside every scroll view around it), a
// tap there reaches the control: no widget lies over it.
void expectReachable(QWidget* panel) {
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (!control->isVisible() ||
            !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)))
            continue;
        const QPoint centre = control->rect().center();
        bool onScreen = true;
        for (QWidget* w = control; w != nullptr && !w->isWindow(); w = w->parentWidget())
            onScreen = onScreen && w->rect().contains(control->mapTo(w, centre));
        if (!onScreen)
            continue;
        QWidget* top = control->window();
        QWidget* hit = top->childAt(control->mapTo(top, centre));
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
            << control->objectName().toStdString() << " lies under "
            << (hit ? hit->objectName().toStdString() : std::string("nothing"));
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
    open();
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

TEST_F(KioskLayout, TheFlowTheOptionsAndThePasswordWindowsHoldAtTheSmallestAndLargestTablet) {
    open();
    for (const mainwindowviews::View& view : mainwindowviews::StaffViews()) {
        for (const QSize size : tabletSizes) {
            SCOPED_TRACE(view.name + " at " + sizeName(size));
            window->resize(size);
            QWidget* shown = view.show(*window);
            mainwindowviews::Settle();
            ASSERT_TRUE(shown->isVisible());
            expectInsideParent(shown);
            expectNoOverlap(shown);
            expectTouchSized(shown);
            expectReachable(shown);
        }
    }
}

// Staff tell patients apart by the name on the button: its whole two-line caption shows at
// every font size, the dots over a capital ("Änne", "Özdemir") included.
TEST_F(KioskLayout, EveryPatientButtonShowsItsWholeCaptionAtEveryFontSize) {
    open();
    const std::vector<mainwindowviews::View> views = mainwindowviews::StaffViews();
    const auto choice = std::find_if(
        views.begin(), views.end(), [](const auto& view) { return view.name == "patient choice"; });
    ASSERT_NE(choice, views.end());
    // Landscape, where a name and number take one line and the birth date the second.
    window->resize(1024, 600);
    for (const int schriftgroesse : {23, 30, 40}) {
        SCOPED_TRACE("font size " + std::to_string(schriftgroesse));
        Global::Settings().SetInt(SettingsKeys::schriftgroesse, schriftgroesse);
        window->manageLogin().InstantiatePatientButtons(
            QStringLiteral("Özdemir, Änne\n *05.03.2012"), QStringLiteral("1005"),
            QStringLiteral("05.03.2012"), QStringLiteral("Özdemir"), QStringLiteral("Änne"));
        choice->show(*window);
        mainwindowviews::Settle();
        for (QPushButton* button : window->manageLogin().PatientButtons()) {
            const auto* caption = button->findChild<QLabel*>(QStringLiteral("Text"));
            ASSERT_NE(caption, nullptr);
            const QRect room = caption->contentsRect();
            const QRect needed = caption->fontMetrics().boundingRect(
                room, Qt::TextWordWrap | caption->alignment(), caption->text());
            EXPECT_LE(needed.height(), room.height())
                << caption->text().toStdString() << " in " << rectText(room) << " at "
                << caption->font().pointSize() << " pt, button " << rectText(button->geometry());
        }
    }
}

// The patient's pages: each module kind, the navigation bar, and the panels that lie over the
// pages, at the smallest and largest reading sizes too.
TEST_F(KioskLayout, TheFormHoldsAtTheSmallestAndLargestTabletAtEveryFontSizeInBothLayouts) {
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        open(druck);
        for (const int schriftgroesse : {23, 30, 40}) {
            ASSERT_TRUE(mainwindowviews::ShowForm(*window, schriftgroesse));
            for (const QSize size : tabletSizes) {
                window->resize(size);
                for (const mainwindowviews::View& view : mainwindowviews::FormViews(*window)) {
                    SCOPED_TRACE(view.name + " at " + sizeName(size) + ", font size " +
                                 std::to_string(schriftgroesse));
                    QWidget* shown = view.show(*window);
                    mainwindowviews::Settle();
                    ASSERT_TRUE(shown->isVisible());
                    const QList<QWidget*> pages = window->anamneseScreen().loadUI().form().pages();
                    EXPECT_EQ(std::count_if(pages.begin(), pages.end(),
                                            [](QWidget* page) { return page->isVisible(); }),
                              1);
                    expectInsideParent(shown);
                    expectNoOverlap(shown);
                    expectTouchSized(shown);
                    expectReachable(shown);
                }
            }
        }
        window.reset();
    }
}

// The practice's introduction is read without scrolling where the screen has room for it,
// and scrolls only where it has not.
TEST_F(KioskLayout, TheIntroductionShowsItsWholeTextWhereThereIsRoom) {
    for (const QSize size : {QSize(1280, 800), QSize(2560, 1600), QSize(1024, 600)}) {
        SCOPED_TRACE(sizeName(size));
        open(false, size);
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
        for (const mainwindowviews::View& view : mainwindowviews::FormViews(*window)) {
            if (view.name != "introduction")
                continue;
            QWidget* shown = view.show(*window);
            mainwindowviews::Settle();
            auto* scroll = shown->findChild<QScrollArea*>(QStringLiteral("einfuehrungScroll"));
            ASSERT_NE(scroll, nullptr);
            if (size.height() >= 800)
                EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
            // Where it must scroll, the box takes the whole height the panel gives it first.
            auto* box = shown->findChild<QWidget*>(QStringLiteral("einfuehrungBox"));
            ASSERT_NE(box, nullptr);
            const QMargins margins = shown->layout()->contentsMargins();
            if (scroll->verticalScrollBar()->maximum() > 0)
                EXPECT_GE(box->height(), shown->height() - margins.top() - margins.bottom() - 1);
            // A comfortable line where the screen is wide enough, not half the screen.
            EXPECT_GE(box->width(),
                      std::min(shown->width() - margins.left() - margins.right(),
                               box->findChild<QLabel*>()->fontMetrics().averageCharWidth() * 48));
            expectInsideParent(shown);
            expectNoOverlap(shown);
        }
    }
}

// The chain of shown widgets whose minimum width makes `root` wider than `width`, from the
// root down to the one that will not give way: what a failing width check names.
std::string widestMinimum(QWidget* root, int width) {
    std::string chain;
    for (QWidget* w = root; w != nullptr;) {
        const int minimum = std::max(w->minimumSizeHint().width(), w->minimumWidth());
        chain += (chain.empty() ? "" : " > ") + w->objectName().toStdString() + "(" +
                 w->metaObject()->className() + " " + std::to_string(minimum) + ")";
        QWidget* next = nullptr;
        int nextMinimum = width / 2;  // narrower children are not what holds the width
        for (QWidget* child : shownChildren(w)) {
            // A child placed by hand (a background picture) does not hold its parent's width.
            if (w->layout() == nullptr || w->layout()->indexOf(child) < 0)
                continue;
            const int childMinimum =
                std::max(child->minimumSizeHint().width(), child->minimumWidth());
            if (childMinimum > nextMinimum) {
                next = child;
                nextMinimum = childMinimum;
            }
        }
        w = next;
    }
    return chain;
}

// A questionnaire of 40 sections with 24 questions each, on the practice's letterhead.
nlohmann::ordered_json LongQuestionnaire() {
    nlohmann::ordered_json document = mainwindowviews::FullQuestionnaire();
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    int number = 0;
    for (int section = 1; section <= 40; ++section) {
        const std::string group =
            QStringLiteral("G%1").arg(section, 3, 10, QLatin1Char('0')).toStdString();
        results.push_back({{"lfdfragebogenentry", group},
                           {"lfdgroup", group},
                           {"control", "g"},
                           {"fragetext", "Abschnitt " + std::to_string(section)}});
        for (int i = 0; i < 24; ++i) {
            results.push_back(
                {{"lfdfragebogenentry", QStringLiteral("%1").arg(++number, 3).toStdString()},
                 {"lfdgroup", group},
                 {"control", i % 6 == 5 ? "e" : "a"},
                 {"fragetext", "Frage " + std::to_string(i + 1) + " im Abschnitt " +
                                   std::to_string(section) + "?"},
                 {"antwort", ""}});
        }
    }
    document["result"] = results;
    return document;
}

// Every paper page, the practice's letterhead and greeting first, gives each of its texts the
// height its lines need at the width it gets, also on a narrow tablet and on a long page.
TEST_F(KioskLayout, EveryTextOfAPaperPageGetsTheHeightOfItsLines) {
    const QSize size(600, 1024);
    open(true, size);
    for (const auto& [name, document] :
         {std::pair{"the practice's", mainwindowviews::FullQuestionnaire()},
          std::pair{"a long", LongQuestionnaire()}}) {
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, 23, document));
        window->resize(size);
        for (const mainwindowviews::View& view : mainwindowviews::FormViews(*window)) {
            SCOPED_TRACE(std::string(name) + " questionnaire, " + view.name);
            QWidget* shown = view.show(*window);
            mainwindowviews::Settle();
            int looked = 0;
            for (const QLabel* label : shown->findChildren<QLabel*>()) {
                if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty())
                    continue;
                if (++looked > 60)
                    break;  // the top of the page: where a squeezed page shows first
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->parentWidget()->objectName().toStdString();
            }
            EXPECT_GT(looked, 5);
        }
    }
}

// On the narrowest tablet held upright, no page, no panel over the pages and no long word of
// a question makes the window wider than the screen, at any reading size.
TEST_F(KioskLayout, TheFormKeepsTheWindowWithinANarrowPortraitScreenAtEveryFontSize) {
    const QSize size(600, 1024);
    for (const auto& [code, schriftgroesse] :
         {std::pair{"de", 23}, std::pair{"de", 30}, std::pair{"de", 40}, std::pair{"en", 40}}) {
        window.reset();
        language.emplace(registry, QString::fromLatin1(code));
        open(false, size);
        ASSERT_TRUE(mainwindowviews::ShowForm(*window, schriftgroesse));
        window->resize(size);
        for (const mainwindowviews::View& view : mainwindowviews::FormViews(*window)) {
            SCOPED_TRACE(view.name + ", font size " + std::to_string(schriftgroesse) + ", " + code);
            view.show(*window);
            mainwindowviews::Settle();
            window->resize(size);
            QApplication::processEvents();
            EXPECT_LE(window->width(), size.width()) << widestMinimum(window.get(), size.width());
            // Nor is a page wider than the view it scrolls up and down in.
            QScrollArea* pages = window->anamneseScreen().PageScroll();
            if (QWidget* page = pages->widget(); page && page->isVisible())
                EXPECT_LE(page->width(), pages->viewport()->width())
                    << widestMinimum(page, pages->viewport()->width());
            // And every question, caption and hint wraps to the height its lines need.
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (label->isVisible() && label->wordWrap() && !label->text().isEmpty())
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                        << label->text().toStdString();
            }
        }
    }
}

}  // namespace
