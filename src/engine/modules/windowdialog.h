#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;
class WindowModule;

// A page of the form: the widget it sits on is named after the heading (the page title) and
// holds the modules of the heading's group in the order they were added.
class WindowDialog : public QObject {
    Q_OBJECT
public:
    WindowDialog(QWidget* page, QString lfdfragenbogenentry, QString lfdgroup);

    QWidget* page() const;
    QString title() const;

    void AddValue(WindowModule* module);

    // The page's style sheet goes on once its modules are in place: under a style sheet every
    // font and text change of a module is matched against the sheet again, and fonts no
    // longer pass from a module to its controls. HoldStyleSheet takes the template's sheet
    // off, ApplyStyleSheet puts it on.
    void HoldStyleSheet();
    void ApplyStyleSheet();

    QList<WindowModule*> results;
    QString lfdfragenbogenentry;
    QString lfdgroup;
};
