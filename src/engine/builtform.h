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
#include <utility>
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
// While its builder still has pages to fill (a first-page-first build), a page is built when it
// is asked for: shown, or holding an entry looked up. Whatever needs the whole form (the
// answers, the mandatory check, the list of pages) finishes the build first, so an unvisited
// page answers as a built, untouched one would.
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
    // 1-based: page n's widget, built now if it was not; nullptr for none.
    QWidget* Page(int number);
    // The pages built so far, in order; builds nothing.
    QList<QWidget*> BuiltPages() const;
    // 1-based: shows page n, hides the others.
    void ShowPage(int number);
    // Builds the page the entry is on, no other.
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

    // `index`: 0-based place of the page in the form.
    void AdoptPage(WindowDialog* window, int index);
    void ReleaseBuilder();
    WindowDialog* BuiltWindow(int index) const;
    WindowDialog* BuildWindow(int index, bool neighboursNext);
    // The first page built so far that comes after `index`.
    WindowDialog* BuiltWindowAfter(int index) const;
    // The module of the entry and its page's 0-based index; -1 for none.
    std::pair<WindowModule*, int> Locate(const QString& entry);

    const FormSettings& settings_;
    FormBuilder* builder_;
    DruckBuilder* druck_;
    FormInput input_;
    QuestionnaireDocument document_;
    std::vector<Finding> findings_;
    QStringList titles_;
    // The pages built, in order, and the place of each in the form.
    QList<WindowDialog*> windows_;
    QList<int> windowIndexes_;
    bool druckansicht_ = false;
    std::array<QColor, 2> fieldColors_;
    FontRegistry fonts_;
    int schriftgroesse_ = 40;
    MandatoryCheck mandatory_;
};
