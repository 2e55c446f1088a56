/*
 * Gathers the named controls of a page's modules, pairs them with their module's question and
 * hands them over in one list, so that names can be compared across modules. SetModuleValues must
 * have run on the modules first: a control without an accessible name is skipped.
 */
#include "engine/modules/pagecontrolnames.h"

#include <QWidget>

#include "engine/modules/windowmodule.h"
#include "platform/ui/text/accessiblename.h"
#include "settings/apptext.h"

namespace pagecontrolnames {

void TellApart(QWidget* page) {
    if (page == nullptr) {
        return;
    }
    QList<accessiblename::PageControl> controls;
    for (const WindowModule* module : page->findChildren<WindowModule*>()) {
        QWidget* root = module->root();
        const QString question = module->label().AccessibleQuestion();
        // isVisibleTo(root) ignores whether the page itself is on screen, so this also works
        // before the page is first shown.
        for (QWidget* control : root->findChildren<QWidget*>()) {
            // A control its module keeps hidden is no part of what the page announces.
            if (!control->accessibleName().isEmpty() && control->isVisibleTo(root)) {
                controls.append({control, question});
            }
        }
    }
    accessiblename::TellApart(controls, AppText::Main(QStringLiteral("placeOf")));
}

}  // namespace pagecontrolnames
