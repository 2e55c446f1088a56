#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/formrules.h"
#include "engine/formsettings.h"
#include "engine/modules/windowmodule.h"
#include "engine/pagecounter.h"
#include "platform/result.h"

class BuiltForm;
class DruckBuilder;
class MessageOverlay;
class PrintSteps;
class QAbstractButton;
class QScrollArea;
class TemplateRegistry;
class WindowDialog;
struct DocumentEntry;
struct DocumentRead;
struct FormInput;

// Plans a questionnaire's pages and builds them into a BuiltForm: in one go, or the first page
// at once and each other page when it is asked for. A page shown has its neighbours built in
// the event-loop turns after it, so that turning to them finds them ready; a page nobody goes
// to is never built unless a step needs the whole form. The builder lives as long as the
// screen; it holds the screen parts around the form and the templates.
class FormBuilder : public QObject {
    Q_OBJECT
public:
    // The pages become children of viewportParent (added to its box layout when it has one).
    explicit FormBuilder(QWidget* viewportParent, QObject* parent = nullptr);
    ~FormBuilder() override;

    // Font size, practice colour and texts; fixed defaults unless set.
    void setFormSettings(const FormSettings* settings);
    const FormSettings& settings() const { return *settings_; }
    void setPageCounter(PageCounter* counter);
    void setMessageOverlay(MessageOverlay* overlay);
    // The print builder's own steps unless set otherwise.
    void setPrintSteps(PrintSteps* steps);
    // The layout of the run, fixed at start-up: while it is on, LoadUI::BuildForm builds the
    // print form whatever its input says.
    void SetPrintLayout(bool druck) { printLayout_ = druck; }
    bool IsPrintLayout() const { return printLayout_; }
    // The print view (a vertical scroll view) and the parent of its pages; unset, the print
    // pages go into viewportParent.
    void setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent);
    void setDruckButtons(QAbstractButton* left, QAbstractButton* right,
                         QAbstractButton* sendButton);
    // Where the templates are found; by default the builder's own registry of the classic
    // templates.
    void setTemplateRegistry(const TemplateRegistry* registry);
    // The screen gives the classic pages their template's style sheet from an ancestor (see
    // ClassicPageStyleSheet): the builder then leaves each page without a sheet of its own,
    // which spares restyling a page's modules once they are in place.
    void setClassicPagesStyledByScreen(bool styled) { pagesStyledByScreen_ = styled; }
    QString ClassicPageStyleSheet() const;
    // Screen elements around the form; any may be left unset.
    void setPatientNameLabel(QLabel* label);
    void setNavigation(QWidget* navBottom, QWidget* optionBackToAnamAuswahl);

    // Builds the read document into the empty `form`. Fails only when the form would exceed
    // kMaxFormModules; nothing is built then.
    Status Build(BuiltForm& form, const FormInput& input, DocumentRead read);
    bool IsBuilding(const BuiltForm* form) const;
    // The rest of a first-page-first build, now.
    void Complete(BuiltForm& form);
    // Page `index` (0-based) of a first-page-first build, now; for a page shown its
    // neighbours follow from the event loop.
    void BuildPage(BuiltForm& form, int index, bool neighboursNext);
    // Whether page `index`, not built yet, will hold the entry.
    bool Plans(const BuiltForm& form, int index, const QString& entry) const;
    // The form goes: what is left of its build is dropped.
    void Abandon(const BuiltForm* form);
    // Replaces `current` by a new empty form: the old one goes with its pages, and the screen
    // parts forget it (page counter, print view, rules).
    void NewForm(std::unique_ptr<BuiltForm>& current);
    // Reads the font size again and gives it to the form's texts.
    void ChangeFontSize(BuiltForm& form);

    DruckBuilder& druck() const { return *druck_; }
    const FormRules& rules() const { return *rules_; }
    static QString TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                                bool druckansicht);

signals:
    // Every page of the form has its modules.
    void formCompleted();

private:
    // One page of the plan; a classic page's widget is made when its modules are.
    struct PendingPage {
        std::size_t heading = 0;
        QPointer<WindowDialog> window;
        std::vector<const DocumentEntry*> entries;
        // What follows the page's modules.
        std::function<void()> then;
        bool built = false;
    };

    void Begin(BuiltForm& form, const FormInput& input, DocumentRead read);
    Status PlanClassicPages(BuiltForm& form, std::deque<PendingPage>& pages);
    Status PlanDruckPages(BuiltForm& form, std::deque<PendingPage>& pages);
    Status Refuse(BuiltForm& form, std::size_t modules);
    bool RulesSpanPages(const std::deque<PendingPage>& pages) const;
    void ShowFormParts(BuiltForm& form);
    void MakeWindows(std::size_t count);
    void BuildPendingPage(std::size_t index);
    // Pages first to last (0-based); the print form's in order from its first.
    void BuildLaterPages(std::size_t first, std::size_t last);
    void QueueNeighbours(std::size_t index);
    void BuildNextPage();
    void FinishBuild();
    void ForgetBuild();
    WindowDialog* CreateNewWindow(BuiltForm& form, std::size_t heading, int index);
    void CreateModule(const std::vector<const DocumentEntry*>& temp, WindowDialog* window);
    void SizePatientName(const BuiltForm& form);

    // The screen may tear the form area down while pages are still to be made.
    QPointer<QWidget> viewportParent;
    const FormSettings* settings_;
    FixedFormSettings defaultSettings_;
    PageCounter* pageCounter_;
    PageCounter noPageCounter_;
    MessageOverlay* overlay_ = nullptr;
    DruckBuilder* druck_;
    PrintSteps* printSteps_;
    bool printLayout_ = false;
    bool pagesStyledByScreen_ = false;
    QPointer<QLabel> patientenNameTextField;
    QPointer<QWidget> navBottom;
    QPointer<QWidget> optionBackToAnamAuswahl;
    std::unique_ptr<TemplateRegistry> ownRegistry_;
    const TemplateRegistry* registry_;
    FormRules* rules_;

    // The form being built, its plan page by page and how many of them are still to fill.
    BuiltForm* form_ = nullptr;
    std::deque<PendingPage> pending_;
    std::size_t unbuilt_ = 0;
    // Neighbours of the pages shown, built one an event-loop turn.
    std::deque<std::size_t> queued_;
    QTimer nextPage_;
};
