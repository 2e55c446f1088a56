#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/mandatorycheck.h"
#include "engine/model/forminput.h"
#include "engine/model/questionnairedocument.h"
#include "engine/print/fontregistry.h"

class DruckBuilder;
class FormBuilder;
class FormSettings;
class WindowDialog;
class WindowModule;

// One questionnaire as built for one patient: its document, its pages and modules, and what
// is asked of them (a module by entry number, the page of an entry, the answers, the mandatory
// check). A new questionnaire gets a new object; this one goes with its pages.
//
// While its builder still has pages to fill (a first-page-first build), whatever needs the
// whole form finishes the build first.
class BuiltForm : public QObject {
    Q_OBJECT
public:
    BuiltForm(const FormSettings& settings, FormBuilder* builder, DruckBuilder* druck,
              QObject* parent = nullptr);
    ~BuiltForm() override;

    const FormInput& input() const { return input_; }
    // The settings the form was built with.
    const FormSettings& settings() const { return settings_; }
    const QuestionnaireDocument& document() const { return document_; }
    const std::vector<Finding>& findings();
    bool IsDruckForm() const { return druckansicht_; }
    bool IsThreestate() const { return document_.isThreestate(); }
    int schriftgroesse() const { return schriftgroesse_; }
    const std::array<QColor, 2>& fieldColors() const { return fieldColors_; }

    // Whether every page has its modules.
    bool IsComplete() const;
    void ensureComplete();

    // The pages in order; both finish the build first.
    const QList<WindowDialog*>& windows();
    QList<QWidget*> pages();
    // Known from the plan, before the pages exist.
    int PageCount() const { return int(titles_.size()); }
    const QStringList& GetWindowsNames() const { return titles_; }
    // 1-based: shows page n, hides the others.
    void ShowPage(int number);
    WindowModule* FindModule(const QString& entry);
    // 1-based page holding the entry, 0 for none.
    int PageOfEntry(const QString& entry);

    nlohmann::ordered_json CollectAnswers();
    MandatoryCheck& mandatory() { return mandatory_; }

    // The texts whose size follows the font-size setting; finish the build first.
    FontRegistry& fonts();
    const QList<QPointer<QWidget>>& textSchriftgroesse() { return fonts().textSchriftgroesse; }
    const QList<QPointer<QLabel>>& richtextSchriftgroesse() {
        return fonts().richtextSchriftgroesse;
    }

private:
    friend class FormBuilder;
    friend class ModuleSetup;

    void AdoptPage(WindowDialog* window);
    void ReleaseBuilder();

    const FormSettings& settings_;
    FormBuilder* builder_;
    DruckBuilder* druck_;
    FormInput input_;
    QuestionnaireDocument document_;
    std::vector<Finding> findings_;
    QStringList titles_;
    QList<WindowDialog*> windows_;
    bool druckansicht_ = false;
    std::array<QColor, 2> fieldColors_;
    FontRegistry fonts_;
    int schriftgroesse_ = 40;
    MandatoryCheck mandatory_;
};
