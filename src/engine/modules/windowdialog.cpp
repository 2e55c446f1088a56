/*
 * Ties a page widget to the list of its modules. The object is a child of the page, so the page
 * owns it and page() can cast the parent back. The style sheet waits in a dynamic property of the
 * page between HoldStyleSheet and ApplyStyleSheet.
 */
#include "engine/modules/windowdialog.h"

#include <QBoxLayout>
#include <QVariant>
#include <QWidget>

#include "engine/modules/windowmodule.h"

WindowDialog::WindowDialog(QWidget* page, QString lfdfragenbogenentry, QString lfdgroup)
    : QObject(page),
      lfdfragenbogenentry(std::move(lfdfragenbogenentry)),
      lfdgroup(std::move(lfdgroup)) {
    setObjectName(QStringLiteral("WindowDialog"));
}

QWidget* WindowDialog::page() const {
    return static_cast<QWidget*>(parent());
}

QString WindowDialog::title() const {
    return page()->objectName();
}

namespace {

constexpr char kPageStyleSheet[] = "pageStyleSheet";

}  // namespace

// Call it once per page: a second call would store the sheet that is now empty over the held one.
void WindowDialog::HoldStyleSheet() {
    page()->setProperty(kPageStyleSheet, page()->styleSheet());
    page()->setStyleSheet(QString());
}

void WindowDialog::ApplyStyleSheet() {
    const QVariant held = page()->property(kPageStyleSheet);
    // Without an earlier HoldStyleSheet the property is invalid and the page keeps the sheet it
    // has.
    if (held.isValid()) {
        page()->setStyleSheet(held.toString());
    }
}

void WindowDialog::AddValue(WindowModule* module) {
    results.append(module);
    QWidget* root = module->root();
    // Skipped for a root already on the page, since QWidget::setParent hides the widget.
    if (root->parentWidget() != page()) {
        root->setParent(page());
    }
    if (auto* layout = qobject_cast<QBoxLayout*>(page()->layout())) {
        // Before the page's closing stretch, when it has one.
        const int last = layout->count() - 1;
        // With three items and a spacer at index 2, the module goes in at 2 and the spacer moves
        // to 3.
        const bool stretchLast = last >= 0 && layout->itemAt(last)->spacerItem() != nullptr;
        layout->insertWidget(stretchLast ? last : layout->count(), root);
    }
}
