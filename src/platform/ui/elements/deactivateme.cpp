/*
 * Passes the flag straight to the widget's visibility: true shows it, false hides it, null is
 * ignored.
 */
#include "platform/ui/elements/deactivateme.h"

#include <QWidget>

namespace DeactivateMe {

void Apply(QWidget* element, bool deactivate) {
    if (element) {
        element->setVisible(deactivate);
    }
}

}  // namespace DeactivateMe
