#include "engine/loadui.h"

#include "settings/designtexts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "engine/datefieldcheck.h"
#include "engine/formrules.h"
#include "engine/logging.h"
#include "engine/missinganswermark.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/formplan.h"
#include "engine/model/korvidate.h"
#include "engine/modulefonts.h"
#include "engine/modulekinds.h"
#include "engine/modules/pagecontrolnames.h"
#include "engine/moduletemplates.h"
#include "engine/print/druckbuilder.h"
#include "engine/print/druckfontsizes.h"
#include "engine/print/drucktemplates.h"
#include "engine/printsteps.h"
#include "engine/vorsorgecontrol.h"
#include "engine/windowdialog.h"
#include "engine/windowmodule.h"
#include "platform/json.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/layout/bestfitlabel.h"
#include "settings/messageoverlay.h"

using nlohmann::ordered_json;

namespace {

int PatientNameSize(int schriftgroesse) {
    switch (schriftgroesse) {
        case 40:
            return 30;
        case 30:
            return 25;
        case 23:
            return 20;
        default:
            return 0;
    }
}

}  // namespace

LoadUI::LoadUI(QWidget* viewportParent, QObject* parent)
    : QObject(parent),
      viewportParent(viewportParent),
      settings_(&defaultSettings_),
      pageCounter_(&noPageCounter_),
      druck_(new DruckBuilder(viewportParent, this)),
      printSteps_(druck_),
      ownRegistry_(std::make_unique<TemplateRegistry>()),
      registry_(ownRegistry_.get()),
      rules_(new FormRules(this)),
      fieldColors_{QColor(0xff, 0xff, 0xff), QColor(0xe6, 0xee, 0xf5)} {
    moduletemplates::Register(*ownRegistry_);
    drucktemplates::Register(*ownRegistry_);
    setObjectName(QStringLiteral("LoadUI"));
    nextPage_.setSingleShot(true);
    nextPage_.setInterval(0);
    connect(&nextPage_, &QTimer::timeout, this, &LoadUI::BuildNextPage);
}

LoadUI::~LoadUI() {
    ResetBoegenUI();
}

void LoadUI::setFormSettings(const FormSettings* settings) {
    settings_ = settings != nullptr ? settings : &defaultSettings_;
}

void LoadUI::setPageCounter(PageCounter* counter) {
    pageCounter_ = counter != nullptr ? counter : &noPageCounter_;
}

void LoadUI::setMessageOverlay(MessageOverlay* overlay) {
    overlay_ = overlay;
}

void LoadUI::setSender(AnswerSender sender) {
    sender_ = std::move(sender);
}

void LoadUI::setPrintSteps(PrintSteps* steps) {
    printSteps_ = steps != nullptr ? steps : druck_;
}

void LoadUI::SetPrintLayout(bool druck) {
    printLayout_ = druck;
}

void LoadUI::setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent) {
    druck_->setDruckScreen(druckScreen, druckViewportParent);
}

void LoadUI::setDruckButtons(QAbstractButton* left, QAbstractButton* right,
                             QAbstractButton* sendButton) {
    druck_->setButtons(left, right, sendButton);
}

QScrollArea* LoadUI::druckScreen() const {
    return druck_->druckScreen();
}

void LoadUI::RightDruck() {
    ensureComplete();
    druck_->RightDruck();
}

void LoadUI::LeftDruck() {
    ensureComplete();
    druck_->LeftDruck();
}

void LoadUI::setPatientNameLabel(QLabel* label) {
    patientenNameTextField = label;
}

void LoadUI::setTemplateRegistry(const TemplateRegistry* registry) {
    registry_ = registry != nullptr ? registry : ownRegistry_.get();
}

void LoadUI::setNavigation(QWidget* bottom, QWidget* backToSelection) {
    navBottom = bottom;
    optionBackToAnamAuswahl = backToSelection;
}

Result<std::vector<Finding>> LoadUI::BuildForm(const FormInput& input) {
    input_ = input;
    input_.druckansicht = input.druckansicht || printLayout_;
    // The text is read here and nowhere later.
    input_.documentText.clear();
    auto read = ReadQuestionnaireDocument(input.documentText);
    if (!read) {
        return Result<std::vector<Finding>>::fail(read.error());
    }
    const Status built = Build(std::move(read).value());
    if (!built) {
        return Result<std::vector<Finding>>::fail(built.error());
    }
    return Result<std::vector<Finding>>::ok(findings_);
}

bool LoadUI::InstantiateUI(const ordered_json& jsonObj) {
    input_.druckansicht = false;
    return BuildParsed(jsonObj);
}

bool LoadUI::InstantiateDruckUI(const ordered_json& jsonObj) {
    input_.druckansicht = true;
    return BuildParsed(jsonObj);
}

bool LoadUI::BuildParsed(const ordered_json& jsonObj) {
    auto read = ReadQuestionnaireDocument(jsonObj);
    if (!read) {
        qCWarning(lcEngine) << read.error();
        DocumentRead empty;
        empty.findings.push_back({QString(), read.error()});
        Build(std::move(empty));
        return true;
    }
    Build(std::move(read).value());
    return true;
}

Status LoadUI::Build(DocumentRead read) {
    if (formLoaded || !pending_.empty()) {
        ResetBoegenUI();
    }
    patientenName = input_.patientenName;
    patientenGebDatum = input_.patientenGebDatum;
    patientNName = input_.patientNName;
    patientVName = input_.patientVName;
    patID = input_.patID;
    lfdfragebogen = input_.lfdfragebogen;
    druckansicht = input_.druckansicht;
    document_ = std::move(read.document);
    findings_ = std::move(read.findings);
    if (patientenNameTextField) {
        patientenNameTextField->setWordWrap(true);
        patientenNameTextField->setText(patientenName);
    }
    windows_.clear();
    isEmpfart = document_.isEmpfart;
    hasResults = document_.hasResults;
    hasTerminHinweis = document_.hasTerminHinweis;
    hasBriefKopf = document_.hasBriefKopf;
    empfart = isEmpfart ? document_.empfart : QStringList();
    threestate = document_.isThreestate();
    schriftgroesse_ = ReadSchriftgroesse();

    std::deque<PendingPage> pages;
    const Status planned = druckansicht ? PlanDruckPages(pages) : PlanClassicPages(pages);
    if (!planned) {
        return planned;
    }
    const bool wholeFormFirst = !input_.firstPageFirst || RulesSpanPages(pages);
    pending_ = std::move(pages);
    if (wholeFormFirst) {
        while (!pending_.empty()) {
            BuildPendingPage();
        }
    } else if (!pending_.empty()) {
        BuildPendingPage();
    }

    if (navBottom) {
        navBottom->setVisible(true);
    }
    if (optionBackToAnamAuswahl) {
        optionBackToAnamAuswahl->setVisible(true);
    }
    if (!windows_.isEmpty()) {
        pageCounter_->SetWindowName(windows_.first()->title());
    }
    ChangeEmpfehlerForFit();
    if (overlay_ != nullptr) {
        overlay_->CloseFortschrittText();
    }
    SizePatientName();
    formLoaded = true;
    if (pending_.empty()) {
        emit formCompleted();
    } else {
        nextPage_.start();
    }
    return Status::ok();
}

// Counted before any widget is made: a document that would build too many modules is refused
// as a whole.
Status LoadUI::Refuse(std::size_t modules) {
    const QString refusal = QStringLiteral(
                                "the form would have %1 modules, more than the %2 a form may have; "
                                "it is not built")
                                .arg(modules)
                                .arg(kMaxFormModules);
    qCWarning(lcEngine) << refusal;
    findings_.push_back({QString(), refusal});
    return Status::fail(refusal);
}

Status LoadUI::PlanClassicPages(std::deque<PendingPage>& pages) {
    const FormPlan plan = PlanClassicForm(document_);
    if (plan.exceedsLimit()) {
        return Refuse(plan.modules);
    }
    for (const PlannedPage& planned : plan.pages) {
        WindowDialog* window = CreateNewWindow(int(planned.heading));
        if (window == nullptr) {
            continue;
        }
        PendingPage& page = pages.emplace_back();
        page.window = window;
        page.index = int(windows_.size()) - 1;
        for (const std::size_t index : planned.entries) {
            page.entries.push_back(&document_.results[index]);
        }
    }
    pageCounter_->RefreshAnzahl();
    return Status::ok();
}

// The print form: both pages with their text blocks first, then the modules of each page.
// The admission page is shown first; the history page can follow from the event loop.
Status LoadUI::PlanDruckPages(std::deque<PendingPage>& pages) {
    const PrintPlan plan = PlanPrintForm(document_);
    if (plan.exceedsLimit()) {
        return Refuse(plan.modules);
    }
    DruckBuilder::Context context;
    context.registry = registry_;
    context.fonts = &fonts_;
    context.document = &document_;
    context.patient = input_;
    context.schriftgroesse = schriftgroesse_;
    druck_->Begin(std::move(context));
    druck_->ShowDruckScreen();
    for (WindowDialog* window : druck_->CreateNewDruckWindow()) {
        AdoptPage(window);
    }
    if (windows_.size() != 2) {
        return Status::ok();
    }
    if (hasBriefKopf) {
        druck_->AddBriefKopf();
    }
    druck_->AddPatientName();
    if (!document_.einleitung.isEmpty()) {
        druck_->AddEinleitungText();
    }
    const auto entriesOf = [this](const std::vector<std::size_t>& indexes) {
        std::vector<const DocumentEntry*> list;
        for (const std::size_t index : indexes) {
            list.push_back(&document_.results[index]);
        }
        return list;
    };
    pages.push_back({windows_[0], 0, entriesOf(plan.admission), [this] {
                         if (hasTerminHinweis) {
                             druck_->AddTerminHinweisText();
                         }
                     }});
    pages.push_back({windows_[1], 1, entriesOf(plan.history), [this] {
                         if (!document_.hinweis.isEmpty()) {
                             druck_->AddHinweisText();
                         }
                     }});
    return Status::ok();
}

void LoadUI::AdoptPage(WindowDialog* window) {
    // The screen may tear the form area down before the builder.
    connect(window, &QObject::destroyed, this, [this, window] { windows_.removeAll(window); });
    windows_.append(window);
}

// A rule whose members sit on more than one page could be seen half applied while the later
// pages are still missing, so such a form is built in one go.
bool LoadUI::RulesSpanPages(const std::deque<PendingPage>& pages) const {
    for (const QStringList* members :
         {&entries::InsuranceStatusPair(), &entries::TariffTrio(), &entries::ReminderCluster()}) {
        int pageWithMembers = -1;
        for (int page = 0; page < int(pages.size()); ++page) {
            for (const DocumentEntry* entry : pages[std::size_t(page)].entries) {
                if (!members->contains(entry->lfdfragebogenentry)) {
                    continue;
                }
                if (pageWithMembers >= 0 && pageWithMembers != page) {
                    return true;
                }
                pageWithMembers = page;
            }
        }
    }
    return false;
}

void LoadUI::BuildPendingPage() {
    PendingPage page = std::move(pending_.front());
    pending_.pop_front();
    if (!page.window) {
        return;
    }
    // The screen may have destroyed pages since they were made.
    if (page.index >= windows_.size() || windows_[page.index] != page.window) {
        page.index = int(windows_.indexOf(page.window.data()));
    }
    CreateModule(page.entries, page.index);
    if (page.then) {
        page.then();
    }
    pagecontrolnames::TellApart(page.window->page());
    page.window->ApplyStyleSheet();
}

void LoadUI::BuildNextPage() {
    if (pending_.empty()) {
        return;
    }
    BuildPendingPage();
    if (pending_.empty()) {
        FinishBuild();
    } else {
        nextPage_.start();
    }
}

void LoadUI::FinishBuild() {
    nextPage_.stop();
    // The pages built after the first take the font size now, before anyone can see them.
    ChangeEmpfehlerForFit();
    emit formCompleted();
}

void LoadUI::ensureComplete() {
    if (pending_.empty()) {
        return;
    }
    nextPage_.stop();
    while (!pending_.empty()) {
        BuildPendingPage();
    }
    FinishBuild();
}

const std::vector<Finding>& LoadUI::findings() {
    ensureComplete();
    return findings_;
}

WindowDialog* LoadUI::CreateNewWindow(int pos) {
    const DocumentEntry& heading = document_.results[std::size_t(pos)];
    QWidget* page = registry_->create(moduletemplates::kClassicPage, viewportParent);
    if (page == nullptr) {
        qCWarning(lcEngine) << "no classic page template";
        return nullptr;
    }
    page->setObjectName(heading.fragetext);
    // The modules sit at the top above a stretch. An aligned layout would be given the height
    // its modules need at its preferred width, not at the width it has: on a narrow screen
    // the modules would be squeezed below their height.
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) {
        box->addStretch(1);
    } else if (page->layout() != nullptr) {
        page->layout()->setAlignment(Qt::AlignTop);
    }
    auto* window = new WindowDialog(page, heading.lfdfragebogenentry, heading.lfdgroup);
    window->HoldStyleSheet();
    AdoptPage(window);
    if (auto* layout =
            qobject_cast<QBoxLayout*>(viewportParent ? viewportParent->layout() : nullptr)) {
        layout->addWidget(page);
    }
    if (windows_.size() > 1) {
        page->hide();
    }
    return window;
}

void LoadUI::PrepareFieldColors() {
    const auto prax = settings_->PraxColor();
    if (prax && fieldColors_[1] != *prax) {
        QColor faint = *prax;
        faint.setAlphaF(0.25f);
        fieldColors_[1] = faint;
    }
}

void LoadUI::CreateModule(const std::vector<const DocumentEntry*>& temp, int window) {
    PrepareFieldColors();
    QWidget* page = window >= 0 && window < windows_.size() ? windows_[window]->page() : nullptr;
    for (int index = 0; index < int(temp.size()); ++index) {
        const DocumentEntry& entry = *temp[std::size_t(index)];
        QWidget* root = GetModule(entry.control, entry.lfdfragebogenentry, page);
        if (root == nullptr) {
            // The classic layout has no heading module: the heading is the page.
            if (!entry.isHeading()) {
                qCDebug(lcEngine) << "GO IS NULL";
            }
            continue;
        }
        WindowModule* module = NewModule(root, entry);
        if (entry.isHeading()) {
            if (printSteps_ != nullptr) {
                module->SetModuleValues();
                printSteps_->PlaceHeading(module);
            }
            continue;
        }
        SetUpQuestion(module, entry, index);
        Place(module, window);
    }
}

WindowModule* LoadUI::NewModule(QWidget* root, const DocumentEntry& entry) {
    // Sized while its texts are still empty: a rich text that is resized after it is set is
    // laid out twice.
    modulefonts::SetPixelSize(
        root, druckansicht ? FontRegistry::PrintTextSize(schriftgroesse_) : schriftgroesse_);
    auto* module = new WindowModule(root);
    module->lfdfragenbogenentry = entry.lfdfragebogenentry;
    module->lfdgroup = entry.lfdgroup;
    module->control = entry.control;
    module->fragetext = entry.fragetext.trimmed();
    module->druckansicht = druckansicht;
    return module;
}

void LoadUI::SetUpQuestion(WindowModule* module, const DocumentEntry& entry, int index) {
    const bool print = druckansicht && printSteps_ != nullptr;
    if (print) {
        printSteps_->AppendAdmissionPunctuation(module);
    }
    module->antwort = entry.antwort;
    if (entry.hasPflicht) {
        module->pflicht = entry.pflicht;
        if (module->isPflicht()) {
            pflichtCheck_.append(module->lfdfragenbogenentry);
            pflichtSet_.insert(module->lfdfragenbogenentry);
        }
    }
    if (module->lfdfragenbogenentry == entries::kDate && !module->antwort.isEmpty()) {
        module->antwort = korvidate::ToDisplay(module->antwort);
    }
    module->SetMandatoryList(&pflichtSet_);
    module->threestate = threestate;
    if (module->control == u"p" && isEmpfart) {
        module->SetEmpfart(empfart);
    }
    module->SetModuleValues();
    DateFieldCheck::Attach(module, settings_);
    if (!druckansicht) {
        module->SetModuleColor(fieldColors_[std::size_t(index % 2)], settings_->PraxColor());
    }
    module->AddTextToList(fonts_.textSchriftgroesse);
    module->AddRichTextToList(fonts_.richtextSchriftgroesse);
    if (print) {
        printSteps_->SizeModule(module, schriftgroesse_);
    }
    rules_->Apply(module, threestate || druckansicht);
    if (print) {
        printSteps_->PlaceTitles(module);
    }
    if (module->lfdfragenbogenentry == entries::kReferral && !druckansicht &&
        schriftgroesse_ == 40) {
        modulefonts::SetBestFit(module->dropdown, true, schriftgroesse_);
    }
}

void LoadUI::Place(WindowModule* module, int window) {
    if (druckansicht && printSteps_ != nullptr) {
        if (WindowDialog* page = printSteps_->PageFor(module)) {
            page->AddValue(module);
        }
    } else if (window >= 0 && window < windows_.size()) {
        windows_[window]->AddValue(module);
    }
}

QString LoadUI::TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                             bool druckansicht) {
    return modulekinds::TemplateName(control, lfdfragennr, threestate, druckansicht);
}

QWidget* LoadUI::GetModule(const QString& control, const QString& lfdfragennr,
                           QWidget* parent) const {
    const QString name = TemplateName(control, lfdfragennr, threestate, druckansicht);
    QWidget* copy = name.isEmpty() ? nullptr : registry_->create(name, parent);
    // The template's own captions speak the device's language; the practice's texts come later.
    DesignTexts::Translate(copy);
    return copy;
}

int LoadUI::ReadSchriftgroesse() const {
    return settings_->Schriftgroesse();
}

void LoadUI::ChangeEmpfehlerForFit() {
    fonts_.Apply(schriftgroesse_, druckansicht);
}

void LoadUI::ChangeFontSize() {
    if (!formLoaded) {
        return;
    }
    ensureComplete();
    schriftgroesse_ = ReadSchriftgroesse();
    ChangeEmpfehlerForFit();
    SizePatientName();
}

const QList<QPointer<QWidget>>& LoadUI::textSchriftgroesse() {
    ensureComplete();
    return fonts_.textSchriftgroesse;
}

const QList<QPointer<QLabel>>& LoadUI::richtextSchriftgroesse() {
    ensureComplete();
    return fonts_.richtextSchriftgroesse;
}

void LoadUI::SizePatientName() {
    if (!patientenNameTextField) {
        return;
    }
    const auto druckSizes = DruckFontSizes::For(schriftgroesse_);
    const int size = druckansicht ? (druckSizes ? druckSizes->patientNameLabel : 0)
                                  : PatientNameSize(schriftgroesse_);
    if (size == 0) {
        if (auto* fitting = qobject_cast<BestFitLabel*>(patientenNameTextField.data())) {
            fitting->refit();
        }
        return;
    }
    modulefonts::SetPixelSize(patientenNameTextField, size);
}

QStringList LoadUI::GetWindowsNames() const {
    QStringList names;
    for (const WindowDialog* window : windows_) {
        names.append(window->title());
    }
    return names;
}

void LoadUI::ResetBoegenUI() {
    nextPage_.stop();
    pending_.clear();
    rules_->Clear();
    pflichtCheck_.clear();
    pflichtSet_.clear();
    fonts_.Clear();
    const QList<WindowDialog*> gone = std::exchange(windows_, {});
    for (WindowDialog* window : gone) {
        delete window->page();
    }
    if (pageCounter_->HasPages()) {
        pageCounter_->ClearPages();
    }
    druck_->Reset();
    imgstring.clear();
    formLoaded = false;
}

const QStringList& LoadUI::pflichtCheck() {
    ensureComplete();
    return pflichtCheck_;
}

ordered_json LoadUI::CollectAnswers() {
    ensureComplete();
    ordered_json data = ordered_json::array();
    for (const WindowDialog* window : std::as_const(windows_)) {
        for (const WindowModule* module : window->results) {
            if (auto answer = module->GetJsonStringFromModule()) {
                data.push_back(std::move(*answer));
            }
        }
    }
    return data;
}

bool LoadUI::pflichtantwort() {
    ensureComplete();
    pflichtFehlEntry_.clear();
    pflichtFehlIsDate_ = false;
    pflichtFehlModule_ = nullptr;
    for (const WindowDialog* window : std::as_const(windows_)) {
        for (WindowModule* module : window->results) {
            if (IsUnanswered(*module)) {
                pflichtFehlModule_ = module;
                pflichtFehlEntry_ = module->lfdfragenbogenentry;
                pflichtFehlIsDate_ = module->HasInvalidDate();
                break;
            }
        }
        if (pflichtFehlModule_) {
            break;
        }
    }
    if (!pflichtFehlModule_) {
        return true;
    }
    const int page = PageOfEntry(pflichtFehlEntry_);
    if (page > 0) {
        pflichFehl_ = page;
    }
    return false;
}

// A date that is no date blocks the send as a missing mandatory answer does.
bool LoadUI::IsUnanswered(const WindowModule& module) const {
    if (module.HasInvalidDate()) {
        return true;
    }
    if (!pflichtSet_.contains(module.lfdfragenbogenentry)) {
        return false;
    }
    const auto answer = module.GetJsonStringFromModule();
    return answer && Json::member(*answer, "antwort") != nullptr &&
           Json::memberString(*answer, "antwort").isEmpty();
}

QString LoadUI::pflichtFehlMessage(const QString& missingText) const {
    const WindowModule* module = pflichtFehlModule_;
    if (module == nullptr) {
        return missingText;
    }
    QString reason = missingText;
    if (pflichtFehlIsDate_ && module->field) {
        reason = DateFieldCheck::Message(module->field->text(), *settings_);
    }
    const QString question = module->AccessibleQuestion();
    return question.isEmpty() ? reason : reason + u'\n' + question;
}

void LoadUI::ShowMissingAnswer() {
    WindowModule* module = pflichtFehlModule_;
    if (module == nullptr || module->root() == nullptr) {
        return;
    }
    if (druckansicht) {
        ShowPage(PageOfEntry(module->lfdfragenbogenentry));
    }
    delete mark_;
    const QPointer<WindowModule> watched(module);
    mark_ = new MissingAnswerMark(module, settings_->GetLStr(QStringLiteral("bitteBeantworten")),
                                  [this, watched] { return watched && IsUnanswered(*watched); });
    mark_->ScrollIntoView();
}

ordered_json LoadUI::BuildPayload() {
    ordered_json payload = ordered_json::object();
    payload["sessionid"] = sessionid.toStdString();
    payload["patnr"] = patID.toStdString();
    payload["fragebogenart"] = "a";
    payload["lfdfragebogen"] = lfdfragebogen.toStdString();
    if (!imgstring.isEmpty() && signatureOn) {
        payload["unterschrift"] = imgstring.toStdString();
    }
    payload["data"] = CollectAnswers();
    return payload;
}

void LoadUI::SendDialog() {
    const ordered_json payload = BuildPayload();
    fonts_.textSchriftgroesse.clear();
    if (!sender_) {
        qCWarning(lcEngine) << "no sender for the answers";
        return;
    }
    sender_(payload);
}

void LoadUI::SendImageString(const QString& image) {
    imgstring = image;
    SendDialog();
}

const QList<WindowDialog*>& LoadUI::windows() {
    ensureComplete();
    return windows_;
}

QList<QWidget*> LoadUI::pages() {
    QList<QWidget*> list;
    for (const WindowDialog* window : windows()) {
        list.append(window->page());
    }
    return list;
}

void LoadUI::ShowPage(int number) {
    ensureComplete();
    if (druckansicht && windows_.size() == 2 && (number == 1 || number == 2)) {
        number == 1 ? druck_->LeftDruck() : druck_->RightDruck();
        return;
    }
    for (int i = 0; i < windows_.size(); ++i) {
        windows_[i]->page()->setVisible(i + 1 == number);
    }
}

WindowModule* LoadUI::FindModule(const QString& entry) {
    for (const WindowDialog* window : windows()) {
        for (WindowModule* module : window->results) {
            if (module->lfdfragenbogenentry == entry) {
                return module;
            }
        }
    }
    return nullptr;
}

int LoadUI::PageOfEntry(const QString& entry) {
    const QList<WindowDialog*>& all = windows();
    for (int i = 0; i < all.size(); ++i) {
        for (const WindowModule* module : all[i]->results) {
            if (module->lfdfragenbogenentry == entry) {
                return i + 1;
            }
        }
    }
    return 0;
}

VorsorgeControl* LoadUI::vorsorgeControl() const {
    return rules_->vorsorgeControl();
}

ToggleGroup* LoadUI::versichertGroup() const {
    return rules_->versichertGroup();
}

ToggleGroup* LoadUI::tarifGroup() const {
    return rules_->tarifGroup();
}
