/*
 * Changes panel visibility for its callers and swaps the page of one scroll area; a null panel is
 * logged and ignored.
 */
#include "screens/staffflow/managewindows.h"

#include "screens/logging.h"

#include <QScrollArea>
#include <QWidget>

ManageWindows::ManageWindows(QScrollArea* scrollrect, QObject* parent)
    : QObject(parent), scrollrect(scrollrect) {}

void ManageWindows::DeactivateWindow(QWidget* window) {
    if (!window) {
        qCWarning(lcScreens) << "DeactivateWindow without a panel";
        return;
    }
    // Uses the panel's own hidden flag, so the flip is right even under an invisible parent.
    window->setVisible(window->isHidden());
}

void ManageWindows::SetWindowActive(QWidget* window) {
    if (!window) {
        qCWarning(lcScreens) << "SetWindowActive without a panel";
        return;
    }
    window->setVisible(true);
}

void ManageWindows::ActivateWindow(QWidget* window) {
    if (!window || !scrollrect) {
        qCWarning(lcScreens) << "ActivateWindow without a panel or scroll view";
        return;
    }
    if (scrollrect->widget() != window) {
        // setWidget deletes the page it replaces, so the old one is taken out and given a parent
        // again first.
        if (QWidget* previous = scrollrect->takeWidget()) {
            previous->setParent(scrollrect);
            previous->hide();
        }
        scrollrect->setWidget(window);
    }
    window->setVisible(true);
}
