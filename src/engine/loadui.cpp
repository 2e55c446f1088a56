/*
 * Turns a questionnaire document into the current form and keeps the input for later builds.
 * BuildForm and BuildParsed each read the document and meet in Build, which stores the input,
 * replaces the form and lets the builder fill the new one. They differ on an unreadable document:
 * BuildForm returns the error and leaves the current form standing, while BuildParsed builds an
 * empty document with the error as its finding.
 */
#include "engine/loadui.h"

#include "engine/model/logging.h"
#include "engine/print/druckbuilder.h"

using nlohmann::ordered_json;

LoadUI::LoadUI(QWidget* viewportParent, QObject* parent)
    : QObject(parent), builder_(viewportParent) {
    setObjectName(QStringLiteral("LoadUI"));
    // form() dereferences form_, so an empty form has to exist before the first build.
    builder_.NewForm(form_);
    connect(&builder_, &FormBuilder::formCompleted, this, &LoadUI::formCompleted);
}

LoadUI::~LoadUI() {
    // The pages go before the builder that may still be filling them.
    form_.reset();
}

Result<std::vector<Finding>> LoadUI::BuildForm(const FormInput& input) {
    using R = Result<std::vector<Finding>>;
    auto read = input.document != nullptr ? ReadQuestionnaireDocument(*input.document)
                                          : ReadQuestionnaireDocument(input.documentText);
    if (!read) {
        return R::fail(read.error());
    }
    FormInput chosen = input;
    // Either the input or the builder can ask for the print layout.
    chosen.druckansicht = input.druckansicht || builder_.IsPrintLayout();
    // What the reading found; the form's own list would finish a first-page-first build.
    std::vector<Finding> findings = read->findings;
    const Status built = Build(std::move(chosen), std::move(read).value());
    if (!built) {
        return R::fail(built.error());
    }
    return R::ok(std::move(findings));
}

bool LoadUI::InstantiateUI(const ordered_json& jsonObj) {
    return BuildParsed(jsonObj, false);
}

bool LoadUI::InstantiateDruckUI(const ordered_json& jsonObj) {
    return BuildParsed(jsonObj, true);
}

bool LoadUI::BuildParsed(const ordered_json& jsonObj, bool druckansicht) {
    // Carries over the patient and the other values of the last input; only the layout is set
    // anew.
    FormInput input = lastInput_;
    input.druckansicht = druckansicht;
    auto read = ReadQuestionnaireDocument(jsonObj);
    if (!read) {
        qCWarning(lcEngine) << read.error();
        DocumentRead empty;
        empty.findings.push_back({QString(), read.error()});
        Build(input, std::move(empty));
        return true;
    }
    Build(input, std::move(read).value());
    return true;
}

Status LoadUI::Build(FormInput input, DocumentRead read) {
    // The document has been read by now. Dropping the text and the pointer keeps lastInput_ from
    // referring to a document the caller may since have freed.
    input.documentText.clear();
    input.document = nullptr;
    lastInput_ = input;
    ResetBoegenUI();
    const Status built = builder_.Build(*form_, input, std::move(read));
    formLoaded = built.isOk();
    return built;
}

void LoadUI::ResetBoegenUI() {
    builder_.NewForm(form_);
    payload_.Forget();
    formLoaded = false;
}

void LoadUI::ChangeFontSize() {
    if (formLoaded) {
        builder_.ChangeFontSize(*form_);
    }
}

void LoadUI::RightDruck() {
    // The form may still be filling its pages, so the build is finished before the print page
    // changes.
    form_->ensureComplete();
    builder_.druck().RightDruck();
}

void LoadUI::LeftDruck() {
    form_->ensureComplete();
    builder_.druck().LeftDruck();
}
