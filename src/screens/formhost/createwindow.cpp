/*
 * Each call makes one page from the template, puts it last in the container and only then has the
 * counter count again, so that the new page is already among the children it counts.
 */
#include "screens/formhost/createwindow.h"

#include "engine/pagecounter.h"
#include "screens/logging.h"

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>

CreateWindow::CreateWindow(Parts parts, QObject* parent)
    : QObject(parent),
      container(parts.parent),
      pageTemplate(std::move(parts.pageTemplate)),
      anzeige(parts.anzeige) {
    if (parts.button) {
        connect(parts.button, &QAbstractButton::clicked, this, [this] { CreateNewWindow(); });
    }
}

QWidget* CreateWindow::CreateNewWindow() {
    if (!container || !pageTemplate) {
        qCWarning(lcScreens, "CreateWindow: no page container or template");
        return nullptr;
    }
    QWidget* page = pageTemplate(container);
    if (!page) {
        return nullptr;
    }
    // Reparenting hides a widget, so this has to come before the show() below.
    if (page->parentWidget() != container) {
        page->setParent(container);
    }
    if (QLayout* layout = container->layout()) {
        layout->addWidget(page);
    } else {
        page->raise();  // the last child, drawn on top
        page->show();
    }
    if (anzeige) {
        anzeige->RefreshAnzahl();
    }
    return page;
}
