/*
 * A small filter object sets the widget's geometry to its parent's rect once at installation and
 * again on each resize of that parent.
 */
#include "platform/ui/layout/coverparent.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

class Cover : public QObject {
public:
    // Being a child of the widget, the filter is deleted with it. The widget must already have its
    // parent, as the filter is installed on that one.
    explicit Cover(QWidget* widget) : QObject(widget), widget(widget) {
        widget->parentWidget()->installEventFilter(this);
        widget->setGeometry(widget->parentWidget()->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget->parentWidget() && event->type() == QEvent::Resize) {
            widget->setGeometry(widget->parentWidget()->rect());
        }
        return false;
    }

private:
    QWidget* widget;
};

}  // namespace

namespace CoverParent {

void install(QWidget* widget) {
    if (widget && widget->parentWidget()) {
        new Cover(widget);
    }
}

}  // namespace CoverParent
