#include "engine/loadui.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "engine/model/entrynumbers.h"
#include "engine/model/formplan.h"
#include "engine/model/korvidate.h"
#include "engine/modulefonts.h"
#include "engine/moduletemplates.h"
#include "engine/printsteps.h"
#include "engine/vorsorgecontrol.h"
#include "engine/windowdialog.h"
#include "engine/windowmodule.h"
#include "platform/logging.h"
#include "platform/ui/bestfitlabel.h"
#include "platform/ui/templateregistry.h"
#include "platform/ui/togglegroup.h"
#include "settings/messageoverlay.h"

using nlohmann::ordered_json;

namespace {

constexpr char kPageStyleSheet[] = "pageStyleSheet";

// Size of the print layout's texts for a font-size setting; other values leave it.
int PrintTextSize(int schriftgroesse) {
    switch (schriftgroesse) {
        case 40:
            return 25;
        case 30:
            return 20;
        case 23:
            return 17;
        default:
            return 0;
    }
}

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
      fieldColors{QColor(0xff, 0xff, 0xff), QColor(0xe6, 0xee, 0xf5)},
      viewportParent(viewportParent),
      settings_(&defaultSettings_),
      pageCounter_(&noPageCounter_),
      ownRegistry_(std::make_unique<TemplateRegistry>()),
      registry_(ownRegistry_.get()) {
    moduletemplates::Register(*ownRegistry_);
    setObjectName(QStringLiteral("LoadUI"));
    vorsorgeControl = new VorsorgeControl(this);
    vorsorgeControl->Clear();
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
    printSteps_ = steps;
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

Result<std::vector<Finding>> LoadUI::BuildForm(QByteArrayView documentText) {
    auto read = ReadQuestionnaireDocument(documentText);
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
    if (formLoaded) {
        ResetBoegenUI();
    }
    document = std::move(read.document);
    findings_ = std::move(read.findings);
    if (patientenNameTextField) {
        patientenNameTextField->setWordWrap(true);
        patientenNameTextField->setText(patientenName);
    }
    windows.clear();
    empfart.clear();
    isEmpfart = document.isEmpfart;
    hasResults = document.hasResults;
    hasTerminHinweis = document.hasTerminHinweis;
    hasBriefKopf = document.hasBriefKopf;
    if (isEmpfart) {
        empfart = document.empfart;
    }
    threestate = document.isThreestate();
    schriftgroesse = ReadSchriftgroesse();

    // Counted before any widget is made: a document that would build too many modules is
    // refused as a whole.
    const FormPlan plan = PlanClassicForm(document);
    if (plan.exceedsLimit()) {
        const QString refusal =
            QStringLiteral(
                "the form would have %1 modules, more than the %2 a form may have; "
                "it is not built")
                .arg(plan.modules)
                .arg(kMaxFormModules);
        qCWarning(lcEngine) << refusal;
        findings_.push_back({QString(), refusal});
        return Status::fail(refusal);
    }
    const auto& results = document.results;
    std::vector<std::vector<const DocumentEntry*>> groups;
    for (const PlannedPage& planned : plan.pages) {
        if (CreateNewWindow(int(planned.heading)) == nullptr) {
            continue;
        }
        std::vector<const DocumentEntry*>& group = groups.emplace_back();
        for (const std::size_t index : planned.entries) {
            group.push_back(&results[index]);
        }
    }
    pageCounter_->RefreshAnzahl();
    for (int window = 0; window < int(groups.size()); ++window) {
        CreateModule(groups[std::size_t(window)], window);
    }

    for (const WindowDialog* window : std::as_const(windows)) {
        window->page()->setStyleSheet(window->page()->property(kPageStyleSheet).toString());
    }
    if (navBottom) {
        navBottom->setVisible(true);
    }
    if (optionBackToAnamAuswahl) {
        optionBackToAnamAuswahl->setVisible(true);
    }
    if (!windows.isEmpty()) {
        pageCounter_->SetWindowName(windows.first()->title());
    }
    ChangeEmpfehlerForFit();
    if (overlay_ != nullptr) {
        overlay_->CloseFortschrittText();
    }
    SizePatientName();
    formLoaded = true;
    return Status::ok();
}

WindowDialog* LoadUI::CreateNewWindow(int pos) {
    const DocumentEntry& heading = document.results[pos];
    QWidget* page = registry_->create(moduletemplates::kClassicPage, viewportParent);
    if (page == nullptr) {
        qCWarning(lcEngine) << "no classic page template";
        return nullptr;
    }
    page->setObjectName(heading.fragetext);
    // The page's style sheet goes on once its modules are in place: under a style sheet every
    // font and text change of a module is matched against the sheet again, and fonts no
    // longer pass from a module to its controls.
    page->setProperty(kPageStyleSheet, page->styleSheet());
    page->setStyleSheet(QString());
    if (page->layout() != nullptr) {
        page->layout()->setAlignment(Qt::AlignTop);
    }
    auto* window = new WindowDialog(page, heading.lfdfragebogenentry, heading.lfdgroup);
    // The screen may tear the form area down before the builder.
    connect(window, &QObject::destroyed, this, [this, window] { windows.removeAll(window); });
    windows.append(window);
    if (auto* layout =
            qobject_cast<QBoxLayout*>(viewportParent ? viewportParent->layout() : nullptr)) {
        layout->addWidget(page);
    }
    if (windows.size() > 1) {
        page->hide();
    }
    return window;
}

void LoadUI::PrepareFieldColors() {
    const auto prax = settings_->PraxColor();
    if (prax && fieldColors[1] != *prax) {
        QColor faint = *prax;
        faint.setAlphaF(0.25f);
        fieldColors[1] = faint;
    }
}

void LoadUI::CreateModule(const std::vector<const DocumentEntry*>& temp, int window) {
    PrepareFieldColors();
    QWidget* page = window >= 0 && window < windows.size() ? windows[window]->page() : nullptr;
    for (int index = 0; index < int(temp.size()); ++index) {
        const DocumentEntry& entry = *temp[index];
        QWidget* root = GetModule(entry.control, entry.lfdfragebogenentry, page);
        if (root == nullptr) {
            // The classic layout has no heading module: the heading is the page.
            if (!entry.isHeading()) {
                qCDebug(lcEngine) << "GO IS NULL";
            }
            continue;
        }
        // Sized while its texts are still empty: a rich text that is resized after it is set
        // is laid out twice.
        modulefonts::SetPixelSize(root,
                                  druckansicht ? PrintTextSize(schriftgroesse) : schriftgroesse);
        auto* module = new WindowModule(root);
        module->lfdfragenbogenentry = entry.lfdfragebogenentry;
        module->lfdgroup = entry.lfdgroup;
        module->control = entry.control;
        module->fragetext = entry.fragetext.trimmed();
        module->druckansicht = druckansicht;
        if (entry.isHeading()) {
            if (printSteps_ != nullptr) {
                module->SetModuleValues();
                printSteps_->PlaceHeading(module);
            }
            continue;
        }
        if (druckansicht && printSteps_ != nullptr) {
            printSteps_->AppendAdmissionPunctuation(module);
        }
        module->antwort = entry.antwort;
        if (entry.hasPflicht) {
            module->pflicht = entry.pflicht;
            if (module->pflicht == u"j") {
                pflichtCheck.append(module->lfdfragenbogenentry);
                pflichtSet_.insert(module->lfdfragenbogenentry);
            }
        }
        if (module->lfdfragenbogenentry == entries::kDate && !module->antwort.isEmpty()) {
            module->antwort = korvidate::ToDisplay(module->antwort);
        }
        module->pflichtCheck = &pflichtSet_;
        module->threestate = threestate;
        if (module->control == u"p" && isEmpfart) {
            module->empfart = empfart;
        }
        module->SetModuleValues();
        if (!druckansicht) {
            module->SetModuleColor(fieldColors[index % 2], settings_->PraxColor());
        }
        module->AddTextToList(textSchriftgroesse);
        module->AddRichTextToList(richtextSchriftgroesse);
        if (druckansicht && printSteps_ != nullptr) {
            printSteps_->SizeModule(module, schriftgroesse);
        }
        ApplyRules(module);
        if (druckansicht && printSteps_ != nullptr) {
            printSteps_->PlaceTitles(module);
        }
        if (module->lfdfragenbogenentry == entries::kReferral && !druckansicht &&
            schriftgroesse == 40) {
            modulefonts::SetBestFit(module->dropdown, true, schriftgroesse);
        }
        if (druckansicht && printSteps_ != nullptr) {
            root->setParent(printSteps_->PageFor(module));
        } else if (page != nullptr) {
            windows[window]->AddValue(module);
        }
    }
}

QString LoadUI::TemplateName(const QString& control, const QString& lfdfragennr, bool threestate,
                             bool druckansicht) {
    const auto number = entries::ParseEntryNumber(lfdfragennr);
    const bool admission = number && *number >= 900;
    if (control == u"a") {
        if (druckansicht) {
            return admission ? QStringLiteral("Druck_ToggleGroup_jn_C")
                             : QStringLiteral("Druck_ToggleGroup_jn");
        }
        return threestate ? QStringLiteral("ToggleGroup_jn") : QStringLiteral("Toggle Custom_2");
    }
    if (control == u"e") {
        if (druckansicht) {
            return admission ? QStringLiteral("Druck_Input_Field_Person Custom")
                             : QStringLiteral("Druck_Input_Field Custom");
        }
        return QStringLiteral("Input_Field Custom");
    }
    if (control == u"p") {
        return druckansicht ? QStringLiteral("Druck_Empfehler") : QStringLiteral("Empfehler");
    }
    if (control == u"t") {
        return druckansicht ? QStringLiteral("Druck_Zeit Auswahl Drop Down")
                            : QStringLiteral("Zeit Auswahl Drop Down");
    }
    if (control == u"c") {
        return druckansicht ? QStringLiteral("Druck_Pflegegrad") : QStringLiteral("Pflegegrad");
    }
    if (control == u"g" && druckansicht) {
        return QStringLiteral("Druck_Heading");
    }
    return QString();
}

QWidget* LoadUI::GetModule(const QString& control, const QString& lfdfragennr,
                           QWidget* parent) const {
    const QString name = TemplateName(control, lfdfragennr, threestate, druckansicht);
    return name.isEmpty() ? nullptr : registry_->create(name, parent);
}

void LoadUI::ApplyRules(WindowModule* module) {
    const QString& entry = module->lfdfragenbogenentry;
    QAbstractButton* first = module->toggles.isEmpty() ? nullptr : module->toggles.first();
    if (entries::IsInsuranceStatus(entry) && first != nullptr) {
        if (versichertGroup == nullptr) {
            versichertGroup = new ToggleGroup(this);
        }
        versichertGroup->addToggle(first);
    }
    if (entries::IsTariff(entry) && first != nullptr) {
        if (tarifGroup == nullptr) {
            tarifHolder_ = new QObject(this);
            tarifGroup = new ToggleGroup(tarifHolder_);
        }
        tarifGroup->addToggle(first);
    }
    if (entries::IsReminder(entry) && module->isToggle) {
        ApplyReminderRule(module);
    }
}

void LoadUI::ApplyReminderRule(WindowModule* module) {
    if (threestate || druckansicht) {
        vorsorgeControl->AddToggleGroup(module->toggleGroup(), module->root());
    } else {
        vorsorgeControl->AddToggle(module->toggle, module->root());
    }
    if (module->lfdfragenbogenentry != entries::kReminderLast) {
        return;
    }
    const auto loaded = [this](qsizetype member) {
        const auto& members = vorsorgeControl->members();
        const WindowModule* module =
            member < members.size() ? WindowModule::Of(members[member]) : nullptr;
        return module != nullptr ? module->antwort : QString();
    };
    vorsorgeControl->ApplyLoadedAnswers(loaded(0), loaded(1));
    vorsorgeControl->implementLogic();
}

int LoadUI::ReadSchriftgroesse() const {
    return settings_->Schriftgroesse();
}

void LoadUI::ChangeEmpfehlerForFit() {
    textSchriftgroesse.removeAll(QPointer<QWidget>());
    richtextSchriftgroesse.removeAll(QPointer<QLabel>());
    const int printSize = PrintTextSize(schriftgroesse);
    for (const auto& text : textSchriftgroesse) {
        if (druckansicht) {
            modulefonts::SetPixelSize(text, printSize);
            continue;
        }
        modulefonts::SetPixelSize(text, schriftgroesse);
        for (QObject* up = text->parent(); up != nullptr; up = up->parent()) {
            const WindowModule* module =
                up->isWidgetType() ? WindowModule::Of(static_cast<QWidget*>(up)) : nullptr;
            if (module == nullptr) {
                continue;
            }
            if (module->isEmpfehler) {
                modulefonts::SetBestFit(module->dropdown, schriftgroesse > 30, schriftgroesse);
            }
            break;
        }
    }
    for (const auto& label : richtextSchriftgroesse) {
        modulefonts::SetPixelSize(label, druckansicht ? printSize : schriftgroesse);
    }
}

void LoadUI::ChangeFontSize() {
    if (!formLoaded) {
        return;
    }
    schriftgroesse = ReadSchriftgroesse();
    ChangeEmpfehlerForFit();
    SizePatientName();
}

void LoadUI::SizePatientName() {
    if (!patientenNameTextField) {
        return;
    }
    const int size = PatientNameSize(schriftgroesse);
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
    for (const WindowDialog* window : windows) {
        names.append(window->title());
    }
    return names;
}

void LoadUI::ResetBoegenUI() {
    vorsorgeControl->Clear();
    pflichtCheck.clear();
    pflichtSet_.clear();
    textSchriftgroesse.clear();
    richtextSchriftgroesse.clear();
    const QList<WindowDialog*> gone = std::exchange(windows, {});
    for (WindowDialog* window : gone) {
        delete window->page();
    }
    if (pageCounter_->HasPages()) {
        pageCounter_->ClearPages();
    }
    checkVersicherung = true;
    formLoaded = false;
}

ordered_json LoadUI::CollectAnswers() const {
    ordered_json data = ordered_json::array();
    for (const WindowDialog* window : windows) {
        for (const WindowModule* module : window->results) {
            if (auto answer = module->GetJsonStringFromModule()) {
                data.push_back(std::move(*answer));
            }
        }
    }
    return data;
}

bool LoadUI::pflichtantwort() {
    pflichtFehlEntry.clear();
    pflichtFehlIsDate = false;
    for (const WindowDialog* window : std::as_const(windows)) {
        for (const WindowModule* module : window->results) {
            if (module->HasInvalidDate()) {
                pflichtFehlEntry = module->lfdfragenbogenentry;
                pflichtFehlIsDate = true;
                break;
            }
            const auto answer = module->GetJsonStringFromModule();
            if (answer && pflichtSet_.contains(module->lfdfragenbogenentry) &&
                answer->contains("antwort") && (*answer)["antwort"].get<std::string>().empty()) {
                pflichtFehlEntry = module->lfdfragenbogenentry;
                break;
            }
        }
        if (!pflichtFehlEntry.isEmpty() || pflichtFehlIsDate) {
            break;
        }
    }
    if (pflichtFehlEntry.isEmpty() && !pflichtFehlIsDate) {
        return true;
    }
    const int page = PageOfEntry(pflichtFehlEntry);
    if (page > 0) {
        pflichFehl = page;
    }
    return false;
}

ordered_json LoadUI::BuildPayload() const {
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
    textSchriftgroesse.clear();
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

QList<QWidget*> LoadUI::pages() const {
    QList<QWidget*> list;
    for (const WindowDialog* window : windows) {
        list.append(window->page());
    }
    return list;
}

void LoadUI::ShowPage(int number) {
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->page()->setVisible(i + 1 == number);
    }
}

WindowModule* LoadUI::FindModule(const QString& entry) const {
    for (const WindowDialog* window : windows) {
        for (WindowModule* module : window->results) {
            if (module->lfdfragenbogenentry == entry) {
                return module;
            }
        }
    }
    return nullptr;
}

int LoadUI::PageOfEntry(const QString& entry) const {
    for (int i = 0; i < windows.size(); ++i) {
        for (const WindowModule* module : windows[i]->results) {
            if (module->lfdfragenbogenentry == entry) {
                return i + 1;
            }
        }
    }
    return 0;
}
