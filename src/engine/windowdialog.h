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

    QList<WindowModule*> results;
    QString lfdfragenbogenentry;
    QString lfdgroup;
};
