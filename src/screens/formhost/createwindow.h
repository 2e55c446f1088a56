#pragma once

#include "platform/ui/elements/templateregistry.h"

#include <QObject>
#include <QPointer>

class PageCounter;
class QAbstractButton;
class QWidget;

// A button that adds a page: a copy of the page template becomes the last child of the page
// container, and the page counter counts the pages again.
class CreateWindow : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* parent = nullptr;
        TemplateRegistry::Factory pageTemplate;
        PageCounter* anzeige = nullptr;
        QAbstractButton* button = nullptr;  // may be null; CreateNewWindow can be bound elsewhere
    };

    explicit CreateWindow(Parts parts, QObject* parent = nullptr);

    // The new page, or nullptr without a container or template.
    QWidget* CreateNewWindow();

private:
    QPointer<QWidget> container;
    TemplateRegistry::Factory pageTemplate;
    PageCounter* anzeige;
};
