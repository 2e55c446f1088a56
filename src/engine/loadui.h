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
//   builder.patID = ...; builder.lfdfragebogen = ...; builder.sessionid = ...;
//   auto built = builder.BuildForm(documentText);   // Result<std::vector<Finding>>: fails
//                                            // only when the text is no JSON object; the
//                                            // findings list what the form survived
//   builder.InstantiateUI(json);             // the same from a parsed document
//   builder.windows / builder.pages()        // pages in order (WindowDialog / QWidget*)
//   builder.ShowPage(n);                     // 1-based: shows page n, hides the others
//   builder.FindModule(" 19");               // module of an entry number (exact string)
//   builder.PageOfEntry(" 19");              // 1-based page holding it, 0 for none
//   module->ja(), nein(), toggle, field, dropdown, wunschTag(), wunschZeit()
//   builder.pflichtantwort(); builder.pflichFehl;   // mandatory check, first missing page;
//                                            // also false for a date "933" that is no
//                                            // date (pflichtFehlIsDate, pflichtFehlEntry)
//   builder.signatureOn = true;              // send the kept signature (unterschrift)
//   builder.SendDialog(); builder.SendImageString(png64);
//   builder.ResetBoegenUI();
//   ReadQuestionnaireDocument(text)          // questionnairedocument.h: the reader alone
//   CleanPracticeText(text, form)            // textcleanup.h: einleitung, hinweis, ...
//   setPrintSteps(...)                       // print-layout steps of module creation

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/formsettings.h"
#include "engine/model/questionnairedocument.h"
#include "engine/pagecounter.h"
#include "platform/result.h"

class TemplateRegistry;
class ToggleGroup;
class MessageOverlay;
class PrintSteps;
#include <QLabel>
#include <QWidget>

class VorsorgeControl;
class WindowDialog;
class WindowModule;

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
    void setPrintSteps(PrintSteps* steps);
    // Where the templates are found; by default the builder's own registry of the classic
    // templates.
    void setTemplateRegistry(const TemplateRegistry* registry);
    // Screen elements around the form; any may be left unset.
    void setPatientNameLabel(QLabel* label);
    void setNavigation(QWidget* navBottom, QWidget* optionBackToAnamAuswahl);

    // The one way from document text to form: reads, replaces the current form, builds.
    Result<std::vector<Finding>> BuildForm(QByteArrayView documentText);
    // Classic build from a parsed document. Always true: what the form cannot show is
    // listed in findings().
    bool InstantiateUI(const nlohmann::ordered_json& jsonObj);
    bool IsFormLoaded() const { return formLoaded; }
    const std::vector<Finding>& findings() const { return findings_; }

    WindowDialog* CreateNewWindow(int pos);
    void CreateModule(const std::vector<const DocumentEntry*>& temp, int window);
    // A new copy of the template for a control code, or nullptr.
    QWidget* GetModule(const QString& control, const QString& lfdfragennr, QWidget* parent) const;
    static QString TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                                bool druckansicht);

    void ChangeEmpfehlerForFit();
    void ChangeFontSize();
    QStringList GetWindowsNames() const;
    void ResetBoegenUI();

    // Answers.
    nlohmann::ordered_json CollectAnswers() const;
    bool pflichtantwort();
    nlohmann::ordered_json BuildPayload() const;
    void SendDialog();
    void SendImageString(const QString& image);

    // Finding the form's parts.
    QList<QWidget*> pages() const;
    void ShowPage(int number);
    WindowModule* FindModule(const QString& entry) const;
    int PageOfEntry(const QString& entry) const;

    // Set by the caller before a build.
    QString patientenName;
    QString patientenGebDatum;
    QString patientNName;
    QString patientVName;
    QString patID;
    QString lfdfragebogen;
    // Set by the caller before sending.
    QString sessionid;
    bool signatureOn = false;
    QString imgstring;

    QStringList pflichtCheck;
    // First page (1-based) with a missing mandatory answer or a date that is no date.
    int pflichFehl = 0;
    // The entry that stopped the check, and whether it was a date that is no date.
    QString pflichtFehlEntry;
    bool pflichtFehlIsDate = false;

    QuestionnaireDocument document;
    QList<WindowDialog*> windows;
    QStringList empfart;
    bool isEmpfart = false;
    bool hasResults = false;
    bool hasTerminHinweis = false;
    bool hasBriefKopf = false;
    bool threestate = false;
    bool druckansicht = false;
    bool checkVersicherung = true;
    std::array<QColor, 2> fieldColors;
    QList<QPointer<QWidget>> textSchriftgroesse;
    QList<QPointer<QLabel>> richtextSchriftgroesse;
    int schriftgroesse = 40;

    VorsorgeControl* vorsorgeControl = nullptr;
    ToggleGroup* versichertGroup = nullptr;
    ToggleGroup* tarifGroup = nullptr;

private:
    Status Build(DocumentRead read);
    void PrepareFieldColors();
    void ApplyRules(WindowModule* module);
    void ApplyReminderRule(WindowModule* module);
    void SizePatientName();
    int ReadSchriftgroesse() const;
    QWidget* viewportParent;

    const FormSettings* settings_;
    FixedFormSettings defaultSettings_;
    PageCounter* pageCounter_;
    PageCounter noPageCounter_;
    MessageOverlay* overlay_ = nullptr;
    AnswerSender sender_;
    PrintSteps* printSteps_ = nullptr;
    QPointer<QLabel> patientenNameTextField;
    QPointer<QWidget> navBottom;
    QPointer<QWidget> optionBackToAnamAuswahl;
    QObject* tarifHolder_ = nullptr;
    std::unique_ptr<TemplateRegistry> ownRegistry_;
    const TemplateRegistry* registry_;
    bool formLoaded = false;
    std::vector<Finding> findings_;
    // The mandatory list as a set: the answers look every module up in it.
    QSet<QString> pflichtSet_;
};
