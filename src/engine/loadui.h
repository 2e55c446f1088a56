#pragma once

// The form builder: turns a questionnaire document into pages of question modules.
//
// API in short (everything on the UI thread; works offscreen):
//   LoadUI builder(viewportParent);          // pages become children of viewportParent (added
//                                            // to its box layout when it has one)
//   builder.setFormSettings(&settings);      // font size 23/30/40, practice colour
//                                            // (FixedFormSettings for tools and tests,
//                                            // GlobalFormSettings for the app)
//   builder.setTemplateRegistry(&registry);  // optional; the classic templates by default
//   builder.setPageCounter(&counter);        // optional; a no-op default otherwise
//   builder.setMessageOverlay(&overlay);     // optional; closed after a build
//   builder.setSender([](const nlohmann::ordered_json& payload) { ... });
//   auto built = builder.BuildForm(input);   // FormInput: document text, patient, numbers,
//                                            // layout, firstPageFirst. Result<findings>:
//                                            // fails when the text is no JSON object or the
//                                            // form would exceed kMaxFormModules
//   builder.InstantiateUI(json);             // the same from a parsed document
//   builder.ensureComplete();                // the rest of a firstPageFirst build, now;
//                                            // every accessor of the whole form calls it
//   builder.windows() / builder.pages()      // pages in order (WindowDialog / QWidget*)
//   builder.ShowPage(n);                     // 1-based: shows page n, hides the others
//   builder.FindModule(" 19");               // module of an entry number (exact string)
//   builder.PageOfEntry(" 19");              // 1-based page holding it, 0 for none
//   module->ja(), nein(), toggle, field, dropdown, wunschTag(), wunschZeit()
//   builder.pflichtantwort(); builder.pflichFehl();   // mandatory check, first missing
//                                            // page; also false for a date "933" that is no
//                                            // date (pflichtFehlIsDate, pflichtFehlEntry)
//   builder.pflichtFehlMessage(text);        // the reason and the question, for the overlay
//   builder.ShowMissingAnswer();             // scrolls to that question and marks it
//   builder.sessionid = ...; builder.signatureOn = true;  // before sending
//   builder.SendDialog(); builder.SendImageString(png64);
//   builder.ResetBoegenUI();
//   ReadQuestionnaireDocument(text)          // model/questionnairedocument.h: the reader
//   CleanPracticeText(text, form)            // model/textcleanup.h: einleitung, hinweis, ...
//   builder.SetPrintLayout(true);            // the run's layout ("ansicht" = "druck"):
//                                            // BuildForm builds the print form while it is on
//   builder.setDruckScreen(view, viewport);  // optional: the print view and its pages' parent
//                                            // (the pages go into viewportParent otherwise)
//   builder.setDruckButtons(left, right, send);  // optional: page switches, send button
//   builder.InstantiateDruckUI(json);        // the print form from a parsed document: two
//                                            // pages, "Patientenaufnahmebogen" (shown first)
//                                            // and "Anamnesebogen"
//   builder.RightDruck(); builder.LeftDruck();   // history page / admission page
//   builder.druck()                          // the print builder: its pages, text blocks
//   setPrintSteps(...)                       // other print-layout steps of module creation

#include <QByteArrayView>
#include <QColor>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/fontregistry.h"
#include "engine/forminput.h"
#include "engine/formsettings.h"
#include "engine/missinganswermark.h"
#include "engine/model/questionnairedocument.h"
#include "engine/pagecounter.h"
#include "engine/windowmodule.h"
#include "platform/result.h"

class DruckBuilder;
class FormRules;
class QAbstractButton;
class QScrollArea;
class MessageOverlay;
class PrintSteps;
class TemplateRegistry;
class ToggleGroup;
class VorsorgeControl;
class WindowDialog;

// Takes the answer payload to the practice server.
using AnswerSender = std::function<void(const nlohmann::ordered_json& payload)>;

class LoadUI : public QObject {
    Q_OBJECT
public:
    explicit LoadUI(QWidget* viewportParent, QObject* parent = nullptr);
    ~LoadUI() override;

    void setFormSettings(const FormSettings* settings);
    void setPageCounter(PageCounter* counter);
    void setMessageOverlay(MessageOverlay* overlay);
    void setSender(AnswerSender sender);
    // The print builder's own steps unless set otherwise.
    void setPrintSteps(PrintSteps* steps);
    // The layout of the run, fixed at start-up: while it is on, BuildForm builds the print
    // form whatever its input says.
    void SetPrintLayout(bool druck);
    bool IsPrintLayout() const { return printLayout_; }
    // Whether the form built last is the print form.
    bool IsDruckForm() const { return druckansicht; }
    // The print view (a vertical scroll view) and the parent of its pages; unset, the print
    // pages go into viewportParent.
    void setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent);
    void setDruckButtons(QAbstractButton* left, QAbstractButton* right,
                         QAbstractButton* sendButton);
    // Where the templates are found; by default the builder's own registry of the classic
    // templates.
    void setTemplateRegistry(const TemplateRegistry* registry);
    // Screen elements around the form; any may be left unset.
    void setPatientNameLabel(QLabel* label);
    void setNavigation(QWidget* navBottom, QWidget* optionBackToAnamAuswahl);

    // The one way from document text to form: reads, replaces the current form, builds.
    Result<std::vector<Finding>> BuildForm(const FormInput& input);
    // Classic build from a parsed document, for the patient of the last input. Always true:
    // what the form cannot show is listed in findings().
    bool InstantiateUI(const nlohmann::ordered_json& jsonObj);
    // Print build from a parsed document, likewise always true.
    bool InstantiateDruckUI(const nlohmann::ordered_json& jsonObj);
    // The print form's pages: the history page (send button usable) and the admission page.
    void RightDruck();
    void LeftDruck();
    DruckBuilder& druck() const { return *druck_; }
    QScrollArea* druckScreen() const;
    bool IsFormLoaded() const { return formLoaded; }
    // Whether every page has its modules; false only while a firstPageFirst build goes on.
    bool IsComplete() const { return pending_.empty(); }
    // Builds what a firstPageFirst build has not built yet.
    void ensureComplete();
    const std::vector<Finding>& findings();
    const FormInput& input() const { return input_; }
    const QuestionnaireDocument& document() const { return document_; }

    WindowDialog* CreateNewWindow(int pos);
    void CreateModule(const std::vector<const DocumentEntry*>& temp, int window);
    // A new copy of the template for a control code, or nullptr.
    QWidget* GetModule(const QString& control, const QString& lfdfragennr, QWidget* parent) const;
    static QString TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                                bool druckansicht);

    void ChangeEmpfehlerForFit();
    void ChangeFontSize();
    int schriftgroesse() const { return schriftgroesse_; }
    const std::array<QColor, 2>& fieldColors() const { return fieldColors_; }
    const QList<QPointer<QWidget>>& textSchriftgroesse();
    const QList<QPointer<QLabel>>& richtextSchriftgroesse();

    QStringList GetWindowsNames() const;
    int PageCount() const { return int(windows_.size()); }
    void ResetBoegenUI();

    // Answers.
    nlohmann::ordered_json CollectAnswers();
    bool pflichtantwort();
    // First page (1-based) with a missing mandatory answer or a date that is no date.
    int pflichFehl() const { return pflichFehl_; }
    // The entry that stopped the check, and whether it was a date that is no date.
    const QString& pflichtFehlEntry() const { return pflichtFehlEntry_; }
    bool pflichtFehlIsDate() const { return pflichtFehlIsDate_; }
    // The module that stopped the check last, while it exists.
    WindowModule* pflichtFehlModule() const { return pflichtFehlModule_; }
    // What the patient is told about it: the reason (a missing answer, or what is wrong with
    // the date) and, on a line of its own, the question.
    QString pflichtFehlMessage(const QString& missingText) const;
    // Brings the module that stopped the check into sight and marks it until it is answered;
    // in the print layout on its paper page.
    void ShowMissingAnswer();
    MissingAnswerMark* missingAnswerMark() const { return mark_; }
    const QStringList& pflichtCheck();
    nlohmann::ordered_json BuildPayload();
    void SendDialog();
    void SendImageString(const QString& image);
    // Set by the caller before sending.
    QString sessionid;
    bool signatureOn = false;

    // Finding the form's parts; each finishes the build first.
    const QList<WindowDialog*>& windows();
    QList<QWidget*> pages();
    void ShowPage(int number);
    WindowModule* FindModule(const QString& entry);
    int PageOfEntry(const QString& entry);

    // The rules that tie modules together.
    VorsorgeControl* vorsorgeControl() const;
    ToggleGroup* versichertGroup() const;
    ToggleGroup* tarifGroup() const;

signals:
    // Every page has its modules.
    void formCompleted();

private:
    // One page still to be filled.
    struct PendingPage {
        QPointer<WindowDialog> window;
        int index = 0;
        std::vector<const DocumentEntry*> entries;
        // What follows the page's modules.
        std::function<void()> then;
    };

    bool BuildParsed(const nlohmann::ordered_json& jsonObj);
    Status Build(DocumentRead read);
    Status PlanClassicPages(std::deque<PendingPage>& pages);
    Status PlanDruckPages(std::deque<PendingPage>& pages);
    Status Refuse(std::size_t modules);
    void AdoptPage(WindowDialog* window);
    bool RulesSpanPages(const std::deque<PendingPage>& pages) const;
    void BuildPendingPage();
    void BuildNextPage();
    void FinishBuild();
    void PrepareFieldColors();
    WindowModule* NewModule(QWidget* root, const DocumentEntry& entry);
    void SetUpQuestion(WindowModule* module, const DocumentEntry& entry, int index);
    void Place(WindowModule* module, int window);
    void SizePatientName();
    bool IsUnanswered(const WindowModule& module) const;
    int ReadSchriftgroesse() const;

    QWidget* viewportParent;
    const FormSettings* settings_;
    FixedFormSettings defaultSettings_;
    PageCounter* pageCounter_;
    PageCounter noPageCounter_;
    MessageOverlay* overlay_ = nullptr;
    AnswerSender sender_;
    DruckBuilder* druck_;
    PrintSteps* printSteps_;
    bool printLayout_ = false;
    QPointer<QLabel> patientenNameTextField;
    QPointer<QWidget> navBottom;
    QPointer<QWidget> optionBackToAnamAuswahl;
    std::unique_ptr<TemplateRegistry> ownRegistry_;
    const TemplateRegistry* registry_;
    FormRules* rules_;

    FormInput input_;
    // Copied from the input for the print layout.
    QString patientenName;
    QString patientenGebDatum;
    QString patientNName;
    QString patientVName;
    QString patID;
    QString lfdfragebogen;
    QString imgstring;

    QuestionnaireDocument document_;
    std::vector<Finding> findings_;
    QList<WindowDialog*> windows_;
    QStringList empfart;
    bool isEmpfart = false;
    bool hasResults = false;
    bool hasTerminHinweis = false;
    bool hasBriefKopf = false;
    bool threestate = false;
    bool druckansicht = false;
    std::array<QColor, 2> fieldColors_;
    FontRegistry fonts_;
    int schriftgroesse_ = 40;
    QStringList pflichtCheck_;
    // The mandatory list as a set: the answers look every module up in it.
    QSet<QString> pflichtSet_;
    int pflichFehl_ = 0;
    QString pflichtFehlEntry_;
    bool pflichtFehlIsDate_ = false;
    QPointer<WindowModule> pflichtFehlModule_;
    QPointer<MissingAnswerMark> mark_;

    bool formLoaded = false;
    std::deque<PendingPage> pending_;
    QTimer nextPage_;
};
