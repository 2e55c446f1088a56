#pragma once

// The questionnaire form of one screen: the builder, the form built last, and the answers'
// way to the link.
//
// API in short (everything on the UI thread; works offscreen):
//   LoadUI loadUI(viewportParent);           // pages become children of viewportParent (added
//                                            // to its box layout when it has one)
//   loadUI.builder().setFormSettings(&s);    // font size, practice colour, signature switch
//                                            // (FixedFormSettings for tools and tests,
//                                            // GlobalFormSettings for the app); the other
//                                            // screen parts likewise (FormBuilder)
//   loadUI.payload().setSender([](const nlohmann::ordered_json& payload) { ... });
//   auto built = loadUI.BuildForm(input);    // FormInput: the parsed document (or its text),
//                                            // patient, numbers, layout, firstPageFirst.
//                                            // Result<findings>: fails when the text is no
//                                            // JSON object or the form would exceed
//                                            // kMaxFormModules
//   loadUI.InstantiateUI(json);              // the same from a parsed document
//   loadUI.form()                            // the form built last (BuiltForm): its pages,
//                                            // modules, answers and mandatory check; a new
//                                            // object for every build
//   loadUI.ShowPage(n); FindModule(" 19"); PageOfEntry(" 19");
//   loadUI.pflichtantwort(); pflichFehl(); ShowMissingAnswer();   // MandatoryCheck
//   loadUI.payload().sessionid = ...;        // before sending
//   loadUI.SendDialog(); loadUI.SendImageString(png64);
//   loadUI.ResetBoegenUI();                  // an empty form in place of the last one
//   loadUI.InstantiateDruckUI(json);         // the print form from a parsed document: two
//                                            // pages, "Patientenaufnahmebogen" (shown first)
//                                            // and "Anamnesebogen"
//   loadUI.RightDruck(); loadUI.LeftDruck(); // history page / admission page

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/answerpayload.h"
#include "engine/builtform.h"
#include "engine/formbuilder.h"
#include "engine/model/forminput.h"
#include "platform/result.h"

class LoadUI : public QObject {
    Q_OBJECT
public:
    explicit LoadUI(QWidget* viewportParent, QObject* parent = nullptr);
    ~LoadUI() override;

    FormBuilder& builder() { return builder_; }
    BuiltForm& form() { return *form_; }
    AnswerPayload& payload() { return payload_; }

    // The one way from a questionnaire document to a form: reads it, replaces the current form
    // by a new one, builds.
    Result<std::vector<Finding>> BuildForm(const FormInput& input);
    // Classic build from a parsed document, for the patient of the last input. Always true:
    // what the form cannot show is listed in the form's findings().
    bool InstantiateUI(const nlohmann::ordered_json& jsonObj);
    // Print build from a parsed document, likewise always true.
    bool InstantiateDruckUI(const nlohmann::ordered_json& jsonObj);
    void ResetBoegenUI();
    bool IsFormLoaded() const { return formLoaded; }

    // Forwards to the form and its parts, where callers name them.
    void ShowPage(int number) { form_->ShowPage(number); }
    WindowModule* FindModule(const QString& entry) { return form_->FindModule(entry); }
    int PageOfEntry(const QString& entry) { return form_->PageOfEntry(entry); }
    nlohmann::ordered_json CollectAnswers() { return form_->CollectAnswers(); }
    bool pflichtantwort() { return form_->mandatory().pflichtantwort(); }
    int pflichFehl() const { return form_->mandatory().pflichFehl(); }
    void ShowMissingAnswer() { form_->mandatory().ShowMissingAnswer(); }
    nlohmann::ordered_json BuildPayload() { return payload_.BuildPayload(*form_); }
    void SendDialog() { payload_.SendDialog(*form_); }
    void SendImageString(const QString& image) { payload_.SendImageString(*form_, image); }
    void ChangeFontSize();
    void RightDruck();
    void LeftDruck();

signals:
    // Every page of the form built last has its modules.
    void formCompleted();

private:
    bool BuildParsed(const nlohmann::ordered_json& jsonObj, bool druckansicht);
    Status Build(FormInput input, DocumentRead read);

    FormBuilder builder_;
    std::unique_ptr<BuiltForm> form_;
    AnswerPayload payload_;
    FormInput lastInput_;
    bool formLoaded = false;
};
