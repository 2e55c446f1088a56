#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// Packaged templates by name. A factory creates the widget tree of one template, typically a
// uic-generated form (see formFactory), so a template is built at C++ speed and stays
// editable in Qt Designer. Each layer registers its templates at start-up.
class TemplateRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // A later registration under the same name replaces the earlier one.
    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const { return factories_.contains(name); }
    QStringList names() const;

    // A new copy of the template, or nullptr (and a log line) for an unknown name.
    QWidget* create(const QString& name, QWidget* parent = nullptr) const;

    // A factory for a uic form class: a new Base widget with the form set up on it.
    template <typename Form, typename Base>
    static Factory formFactory() {
        return [](QWidget* parent) -> QWidget* {
            auto* widget = new Base(parent);
            Form form;
            form.setupUi(widget);
            return widget;
        };
    }

    // uic turns the spaces of element names into underscores; behaviour finds elements by
    // the names with spaces. Renames `root` and its descendants by `spaced` (uic name ->
    // design name).
    static void RestoreSpacedNames(QObject* root, const QHash<QString, QString>& spaced);

private:
    QHash<QString, Factory> factories_;
};
