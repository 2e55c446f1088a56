/*
 * Joins the page display to a form that LoadUI builds from a test document. The constructor lays
 * out the title, scroll area and navigation bar and hands their widgets to SeitenAnzahlAnzeige,
 * together with the dots' control, the frame loop and the touch state. A test calls Build with a
 * number of pages, acts on the navigation, and reads the outcome through VisiblePage and
 * HighlightedDot.
 */
#pragma once

// The page navigation on a screen of the tablet's size: the counter, arrows, dots, title and
// send button over a form built by the engine.

#include "engine/loadui.h"
#include "engine/pagecounter.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/ui/touch/touchframe.h"
#include "platform/ui/touch/touchstate.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/navigationbar.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "support/pagesdocument.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// The id is the same in each frame, so frames from successive calls describe one finger. The
// height is fixed at 300, which makes its moves purely horizontal.
inline TouchFrame OneTouch(TouchPhase phase, qreal x) {
    TouchFrame frame;
    TouchPoint point;
    point.id = 1;
    point.phase = phase;
    point.position = QPointF(x, 300);
    frame.touches.append(point);
    return frame;
}

class PageNavigationTest : public ::testing::Test {
protected:
    PageNavigationTest() {
        Global::setLang(lang);
        screen.resize(1280, 800);
        auto* layout = new QVBoxLayout(&screen);
        title = new QLabel(&screen);
        layout->addWidget(title);
        scroll = new QScrollArea(&screen);
        scroll->setWidgetResizable(true);
        // Needs no parent here, since the scroll area takes ownership in setWidget.
        viewport = new QWidget;
        new QVBoxLayout(viewport);
        scroll->setWidget(viewport);
        layout->addWidget(scroll, 1);
        nav = NavigationBar::build(&screen);
        layout->addWidget(nav.bar);
        intro = new QWidget(&screen);
        intro->hide();

        control = std::make_unique<SeitenanzeigeControl>(nav.dots);
        // HighlightedDot finds the current dot by this colour, so the other dots must not have it.
        control->activeColor = QColor(200, 30, 30);
        SeitenAnzahlAnzeige::Parts parts;
        parts.viewPort = viewport;
        parts.seitenAnzahlView = nav.counter;
        parts.seitenVon = nav.pageCount;
        parts.topText = title;
        parts.sendButton = nav.send;
        parts.scrollbar = scroll->verticalScrollBar();
        parts.arrowsImage = {nav.back, nav.forward};
        parts.control = control.get();
        parts.loop = &loop;
        parts.touch = &touch;
        parts.einfuehrungsText = intro;
        parts.storedPraxColor = [this] { return praxColor; };
        // Display and builder need each other: the builder is made first for its pointer to go
        // into the parts, and learns of the finished display through setPageCounter below.
        builder = std::make_unique<LoadUI>(viewport);
        parts.loadUI = builder.get();
        anzeige = std::make_unique<SeitenAnzahlAnzeige>(parts);
        builder->builder().setPageCounter(anzeige.get());
    }

    // Showing the screen and handling the pending events lets the layouts settle before a test
    // reads positions or scroll ranges.
    void Build(int pages) {
        builder->InstantiateUI(PagesDocument(pages));
        screen.show();
        QApplication::processEvents();
    }

    // The 1-based page that is visible, 0 when none or more than one is.
    int VisiblePage() {
        int shown = 0;
        const QList<QWidget*> pages = builder->form().pages();
        for (int i = 0; i < pages.size(); ++i) {
            // Asks for the page's own state, so the answer does not depend on whether the screen
            // around it is shown.
            if (!pages[i]->isHidden()) {
                if (shown != 0) {
                    return 0;
                }
                shown = i + 1;
            }
        }
        return shown;
    }

    // The 1-based place of the dot in the active colour. Unlike VisiblePage it tells none, 0, from
    // more than one, -1: with dots 2 and 3 both coloured, the second match ends the search with
    // -1.
    int HighlightedDot() const {
        int found = 0;
        const QList<KugelAnzeige*> dots = control->kugeln();
        for (int i = 0; i < dots.size(); ++i) {
            if (dots[i]->color() == control->activeColor) {
                if (found != 0) {
                    return -1;
                }
                found = i + 1;
            }
        }
        return found;
    }

    // The text table, in German; first in, last out.
    AppRegistry registry;
    DeviceLocaleOverride german{registry, QStringLiteral("de")};
    Global global{nullptr, nullptr};
    Lang lang;
    FrameLoop loop;
    // Initialised from loop, so it has to stay declared below it.
    TouchState touch{loop};
    QWidget screen;
    QLabel* title = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* viewport = nullptr;
    QWidget* intro = nullptr;
    NavigationBar nav;
    // Read through a callback at each call, so a test can change it after the constructor has run.
    QString praxColor;
    std::unique_ptr<SeitenanzeigeControl> control;
    std::unique_ptr<SeitenAnzahlAnzeige> anzeige;
    std::unique_ptr<LoadUI> builder;
};
