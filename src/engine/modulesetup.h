#pragma once

#include <QString>

#include <vector>

class BuiltForm;
class FormRules;
class FormSettings;
class PrintSteps;
class QWidget;
class TemplateRegistry;
class WindowDialog;
class WindowModule;
struct DocumentEntry;

// Makes the modules of one page of a form: copies each entry's template, sets the module up
// (answer, mandatory flag, colours, font sizes, rules, print steps) and places it on its page.
class ModuleSetup {
public:
    struct Parts {
        const TemplateRegistry* registry = nullptr;
        const FormSettings* settings = nullptr;
        PrintSteps* printSteps = nullptr;  // the print layout's steps, or none
        FormRules* rules = nullptr;
    };

    ModuleSetup(Parts parts, BuiltForm& form);

    void CreateModule(const std::vector<const DocumentEntry*>& temp, WindowDialog* window);
    // A new copy of the template for a control code, or nullptr.
    QWidget* GetModule(const QString& control, const QString& lfdfragennr, bool threestate,
                       bool druckansicht, QWidget* parent) const;
    static QString TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                                bool druckansicht);

private:
    void PrepareFieldColors();
    WindowModule* NewModule(QWidget* root, const DocumentEntry& entry);
    void SetUpQuestion(WindowModule* module, const DocumentEntry& entry, int index);
    void Place(WindowModule* module, WindowDialog* window);

    Parts parts_;
    BuiltForm& form_;
};
