/*
 * Ties a page object to its widget as a child, so the widget owns it, and adds modules by
 * recording them in results and moving their roots to the end of the page's layout.
 */
#include "engine/windowdialog.h"

#include <QBoxLayout>
#include <QWidget>

#include "engine/windowmodule.h"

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

void WindowDialog::AddValue(WindowModule* module) {
    results.append(module);
    QWidget* root = module->root();
    if (root->parentWidget() != page()) {
        root->setParent(page());
    }
    // Without a box layout the root still becomes the page's child, but nothing arranges it.
    if (auto* layout = qobject_cast<QBoxLayout*>(page()->layout())) {
        layout->addWidget(root);
    }
}
