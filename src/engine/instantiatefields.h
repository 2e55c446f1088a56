#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TemplateRegistry;

// A tool of the screen design: each call adds a copy of its template under its parent;
// bound to a button of the design.
class InstantiateFields : public QObject {
    Q_OBJECT
public:
    InstantiateFields(const TemplateRegistry* registry, QString templateName, QWidget* parent);

    // The new copy, or nullptr when the template is unknown.
    QWidget* Instantiate();

protected:
    const TemplateRegistry* registry;
    QString templateName;
    QPointer<QWidget> target;
};

// The same, naming the copy's first plain text after the field ("Vorname:" unless set).
class InstantiateInputField : public InstantiateFields {
    Q_OBJECT
public:
    using InstantiateFields::InstantiateFields;

    QWidget* Instantiate();

    QString fieldName = QStringLiteral("Vorname:");
};
