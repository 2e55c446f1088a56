/*
 * Turns a read document into pages of modules. Build moves the document into the form, plans its
 * pages as a queue of pending entries, fills all of them or only the first, and then shows the
 * screen parts. What remains is filled on request or by a zero-interval timer that takes one
 * neighbouring page per turn. The form being built, the pending pages and the count of unfilled
 * ones are shared by these steps; once the count reaches zero they are cleared and formCompleted
 * is emitted. NewForm has to supply an empty form before each Build.
 */
#include "engine/formbuilder.h"

#include "settings/designtexts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "engine/builtform.h"
#include "engine/datefieldcheck.h"
#include "engine/formrules.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/forminput.h"
#include "engine/model/formplan.h"
#include "engine/model/korvidate.h"
#include "engine/model/logging.h"
#include "engine/model/questionnairedocument.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/modulekinds.h"
#include "engine/modules/pagecontrolnames.h"
#include "engine/modules/windowdialog.h"
#include "engine/modulesetup.h"
#include "engine/moduletemplates.h"
#include "engine/print/druckbuilder.h"
#include "engine/print/druckfontsizes.h"
#include "engine/print/drucktemplates.h"
#include "engine/print/printsteps.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/layout/bestfitlabel.h"
#include "settings/messageoverlay.h"

namespace {

// Size of the patient's name above a screen form, 40 giving 30 for example. The 0 for other
// settings means no fixed size, and SizePatientName then refits the label instead.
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

// The pointers start at the builder's own defaults, and the setters return to them on null, so
// settings, page counter, print steps and registry are used without a null check. The print steps
// are initialised from druck_, which therefore has to stay declared before them.
FormBuilder::FormBuilder(QWidget* viewportParent, QObject* parent)
    : QObject(parent),
      viewportParent(viewportParent),
      settings_(&defaultSettings_),
      pageCounter_(&noPageCounter_),
      druck_(new DruckBuilder(viewportParent, this)),
      printSteps_(druck_),
      ownRegistry_(std::make_unique<TemplateRegistry>()),
      registry_(ownRegistry_.get()),
      rules_(new FormRules(this)) {
    moduletemplates::Register(*ownRegistry_);
    drucktemplates::Register(*ownRegistry_);
    setObjectName(QStringLiteral("FormBuilder"));
    // Single shot with interval 0: each start gives one turn of the event loop, so input and
    // painting get their chance between two pages.
    nextPage_.setSingleShot(true);
    nextPage_.setInterval(0);
    connect(&nextPage_, &QTimer::timeout, this, &FormBuilder::BuildNextPage);
}

FormBuilder::~FormBuilder() {
    if (form_ != nullptr) {
        form_->ReleaseBuilder();
    }
}

void FormBuilder::setFormSettings(const FormSettings* settings) {
    settings_ = settings != nullptr ? settings : &defaultSettings_;
}

void FormBuilder::setPageCounter(PageCounter* counter) {
    pageCounter_ = counter != nullptr ? counter : &noPageCounter_;
}

void FormBuilder::setMessageOverlay(MessageOverlay* overlay) {
    overlay_ = overlay;
}

void FormBuilder::setPrintSteps(PrintSteps* steps) {
    printSteps_ = steps != nullptr ? steps : druck_;
}

void FormBuilder::setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent) {
    druck_->setDruckScreen(druckScreen, druckViewportParent);
}

void FormBuilder::setDruckButtons(QAbstractButton* left, QAbstractButton* right,
                                  QAbstractButton* sendButton) {
    druck_->setButtons(left, right, sendButton);
}

void FormBuilder::setTemplateRegistry(const TemplateRegistry* registry) {
    registry_ = registry != nullptr ? registry : ownRegistry_.get();
}

QString FormBuilder::ClassicPageStyleSheet() const {
    // A page without a parent is made just to read its style sheet and is deleted on return;
    // without a template the result is empty.
    const std::unique_ptr<QWidget> page(registry_->create(moduletemplates::kClassicPage));
    return page ? page->styleSheet() : QString();
}

void FormBuilder::setPatientNameLabel(QLabel* label) {
    patientenNameTextField = label;
}

void FormBuilder::setNavigation(QWidget* bottom, QWidget* backToSelection) {
    navBottom = bottom;
    optionBackToAnamAuswahl = backToSelection;
}

// Prepares the form for planning. The document has to be in the form before the plan is made,
// because the pending pages keep pointers to the entries in it.
void FormBuilder::Begin(BuiltForm& form, const FormInput& input, DocumentRead read) {
    // There is one set of build state, so an unfinished build of an earlier form is dropped before
    // this one takes over.
    Abandon(form_);
    form_ = &form;
    form.input_ = input;
    // The form owns the parsed document from here on, so its copy of the input keeps neither the
    // raw text nor the pointer to a document.
    form.input_.documentText.clear();
    form.input_.document = nullptr;
    form.druckansicht_ = input.druckansicht;
    form.document_ = std::move(read.document);
    form.findings_ = std::move(read.findings);
    form.schriftgroesse_ = settings_->Schriftgroesse();
    if (patientenNameTextField) {
        patientenNameTextField->setWordWrap(true);
        patientenNameTextField->setText(input.patientenName);
    }
}

Status FormBuilder::Build(BuiltForm& form, const FormInput& input, DocumentRead read) {
    Begin(form, input, std::move(read));
    std::deque<PendingPage> pages;
    const Status planned =
        form.druckansicht_ ? PlanDruckPages(form, pages) : PlanClassicPages(form, pages);
    if (!planned) {
        form_ = nullptr;
        return planned;
    }
    // The wish for the first page first yields to a rule that spans pages; then all pages are
    // filled in this call.
    const bool wholeFormFirst = !input.firstPageFirst || RulesSpanPages(pages);
    pending_ = std::move(pages);
    unbuilt_ = pending_.size();
    queued_.clear();
    // The pages are counted before their modules come: the counter shows the first page, and
    // the modules added to it then are laid out with the first frame. A form built in one go
    // has all its pages by then, a first-page-first build only its first.
    MakeWindows(wholeFormFirst ? pending_.size() : 1);
    if (!form.druckansicht_ && !form.titles_.isEmpty()) {
        pageCounter_->RefreshAnzahl();
    }
    // A plan without pages gives 0 here, so nothing is filled and the build counts as finished
    // below.
    const std::size_t now =
        wholeFormFirst ? pending_.size() : std::min<std::size_t>(1, pending_.size());
    for (std::size_t index = 0; index < now; ++index) {
        BuildPendingPage(index);
    }
    // Comes before FinishBuild, so the texts have their size and the progress text is closed by
    // the time formCompleted is emitted.
    ShowFormParts(form);
    if (unbuilt_ == 0) {
        FinishBuild();
    } else {
        QueueNeighbours(0);
    }
    return Status::ok();
}

void FormBuilder::ShowFormParts(BuiltForm& form) {
    if (navBottom) {
        navBottom->setVisible(true);
    }
    if (optionBackToAnamAuswahl) {
        optionBackToAnamAuswahl->setVisible(true);
    }
    if (!form.titles_.isEmpty()) {
        pageCounter_->SetWindowName(form.titles_.first());
    }
    form.fonts_.Apply(form.schriftgroesse_, form.druckansicht_);
    if (overlay_ != nullptr) {
        overlay_->CloseFortschrittText();
    }
    SizePatientName(form);
}

// Counted before any widget is made: a document that would build too many modules is refused
// as a whole.
Status FormBuilder::Refuse(BuiltForm& form, std::size_t modules) {
    const QString refusal = QStringLiteral(
                                "the form would have %1 modules, more than the %2 a form may have; "
                                "it is not built")
                                .arg(modules)
                                .arg(kMaxFormModules);
    qCWarning(lcEngine) << refusal;
    form.findings_.push_back({QString(), refusal});
    return Status::fail(refusal);
}

// Only the titles are known at once; a page's widget is made when its modules are.
Status FormBuilder::PlanClassicPages(BuiltForm& form, std::deque<PendingPage>& pages) {
    const FormPlan plan = PlanClassicForm(form.document_);
    if (plan.exceedsLimit()) {
        return Refuse(form, plan.modules);
    }
    // Checked once for the whole plan: without the template there are no titles and no pending
    // pages, and the build ends as an empty form, not as a failure.
    if (!plan.pages.empty() && !registry_->contains(moduletemplates::kClassicPage)) {
        qCWarning(lcEngine) << "no classic page template";
        return Status::ok();
    }
    for (const PlannedPage& planned : plan.pages) {
        const DocumentEntry& heading = form.document_.results[planned.heading];
        form.titles_.append(heading.fragetext);
        PendingPage& page = pages.emplace_back();
        page.heading = planned.heading;
        page.entries.reserve(planned.entries.size());
        for (const std::size_t index : planned.entries) {
            // Points into the form's own document, whose results must not be replaced or resized
            // until the build is over.
            page.entries.push_back(&form.document_.results[index]);
        }
    }
    return Status::ok();
}

// The print form: both pages with their text blocks first, then the modules of each page.
// The admission page is shown first; the history page can follow from the event loop.
Status FormBuilder::PlanDruckPages(BuiltForm& form, std::deque<PendingPage>& pages) {
    const QuestionnaireDocument& document = form.document_;
    const PrintPlan plan = PlanPrintForm(document);
    if (plan.exceedsLimit()) {
        return Refuse(form, plan.modules);
    }
    DruckBuilder::Context context;
    context.registry = registry_;
    context.fonts = &form.fonts_;
    context.document = &document;
    context.patient = form.input_;
    context.schriftgroesse = form.schriftgroesse_;
    druck_->Begin(std::move(context));
    druck_->ShowDruckScreen();
    for (WindowDialog* window : druck_->CreateNewDruckWindow()) {
        // The number of pages adopted so far is the place of the next one: 0 for the first, 1 for
        // the second.
        form.AdoptPage(window, int(form.windows_.size()));
        form.titles_.append(window->title());
    }
    // The steps below address the pages by index 0 and 1; with any other number no page is queued,
    // and the build ends with the pages as they were created.
    if (form.windows_.size() != 2) {
        return Status::ok();
    }
    if (document.hasBriefKopf) {
        druck_->AddBriefKopf();
    }
    druck_->AddPatientName();
    if (!document.einleitung.isEmpty()) {
        druck_->AddEinleitungText();
    }
    const auto entriesOf = [&document](const std::vector<std::size_t>& indexes) {
        std::vector<const DocumentEntry*> list;
        for (const std::size_t index : indexes) {
            list.push_back(&document.results[index]);
        }
        return list;
    };
    // The windows exist already, so the heading index stays 0 and is not read. The closing text is
    // a callback because it has to follow the page's modules, which may be made much later; it
    // refers to the form's document and goes with the pending page.
    pages.push_back({0, form.windows_[0], entriesOf(plan.admission), [this, &document] {
                         if (document.hasTerminHinweis) {
                             druck_->AddTerminHinweisText();
                         }
                     }});
    pages.push_back({0, form.windows_[1], entriesOf(plan.history), [this, &document] {
                         if (!document.hinweis.isEmpty()) {
                             druck_->AddHinweisText();
                         }
                     }});
    return Status::ok();
}

// A rule whose members sit on more than one page could be seen half applied while the later
// pages are still missing, so such a form is built in one go.
bool FormBuilder::RulesSpanPages(const std::deque<PendingPage>& pages) const {
    // Each group is checked by itself. Two members of one group on pages 0 and 2 give true, while
    // a member of the pair on page 0 and one of the trio on page 1 do not.
    for (const QStringList* members :
         {&entries::InsuranceStatusPair(), &entries::TariffTrio(), &entries::ReminderCluster()}) {
        int pageWithMembers = -1;
        for (int page = 0; page < int(pages.size()); ++page) {
            for (const DocumentEntry* entry : pages[std::size_t(page)].entries) {
                if (!entries::MayBeRuleMember(entry->lfdfragebogenentry) ||
                    !members->contains(entry->lfdfragebogenentry)) {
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

// Compares addresses only, so null or a form other than the current one simply gives false.
bool FormBuilder::IsBuilding(const BuiltForm* form) const {
    return form != nullptr && form == form_ && unbuilt_ > 0;
}

// The print pages are made with their plan.
void FormBuilder::MakeWindows(std::size_t count) {
    for (std::size_t i = 0; i < std::min(count, pending_.size()); ++i) {
        PendingPage& page = pending_[i];
        if (!page.window && !form_->druckansicht_) {
            page.window = CreateNewWindow(*form_, page.heading, int(i));
        }
    }
}

// Fills one pending page, at most once. The caller applies the font size afterwards and checks
// whether the build is complete.
void FormBuilder::BuildPendingPage(std::size_t index) {
    PendingPage& page = pending_[index];
    if (page.built) {
        return;
    }
    // Marked and counted before the work starts: a further call for this page returns at once, and
    // a page that gets no window still counts, so the build can reach its end.
    page.built = true;
    --unbuilt_;
    if (!page.window && !form_->druckansicht_) {
        page.window = CreateNewWindow(*form_, page.heading, int(index));
    }
    // Entries and callback are taken out of the plan, so a filled page holds on to neither.
    const std::vector<const DocumentEntry*> entries = std::exchange(page.entries, {});
    const std::function<void()> then = std::exchange(page.then, {});
    WindowDialog* window = page.window;
    if (window == nullptr) {
        return;
    }
    CreateModule(entries, window);
    if (then) {
        then();
    }
    pagecontrolnames::TellApart(window->page());
    // A classic page is created with its style sheet held back and gets it here, once its modules
    // and their names are in place. It stays without one when an ancestor on the screen supplies
    // the sheet.
    if (form_->druckansicht_ || !pagesStyledByScreen_) {
        window->ApplyStyleSheet();
    }
}

// A page built after the first frame takes the font size itself. The print pages share their
// text blocks, so they are filled in order.
void FormBuilder::BuildLaterPages(std::size_t first, std::size_t last) {
    // Marks the end of the registered texts, so that only those added by the pages below are sized
    // and earlier pages are left alone.
    const FontRegistry::Mark before = form_->fonts_.End();
    // Asking for page 1 of a print form also fills page 0 if it is still open; pages already
    // filled are skipped.
    for (std::size_t i = form_->druckansicht_ ? 0 : first; i <= last; ++i) {
        BuildPendingPage(i);
    }
    form_->fonts_.ApplySince(before, form_->schriftgroesse_, form_->druckansicht_);
    if (unbuilt_ == 0) {
        FinishBuild();
    }
}

bool FormBuilder::Plans(const BuiltForm& form, int index, const QString& entry) const {
    if (!IsBuilding(&form) || index < 0 || index >= int(pending_.size())) {
        return false;
    }
    const PendingPage& page = pending_[std::size_t(index)];
    // Answers for pages still to be filled only; a filled page has given up its entries and has to
    // be searched through its modules.
    return !page.built &&
           std::any_of(page.entries.begin(), page.entries.end(),
                       [&entry](const DocumentEntry* e) { return e->lfdfragebogenentry == entry; });
}

void FormBuilder::BuildPage(BuiltForm& form, int index, bool neighboursNext) {
    if (!IsBuilding(&form) || index < 0 || index >= int(pending_.size())) {
        return;
    }
    BuildLaterPages(std::size_t(index), std::size_t(index));
    // Asked again because filling this page may have been the last step, and the plan is then
    // already cleared.
    if (neighboursNext && IsBuilding(&form)) {
        QueueNeighbours(std::size_t(index));
    }
}

// The page after first: patients mostly turn forward. Neighbours of a page left before are
// no longer wanted.
void FormBuilder::QueueNeighbours(std::size_t index) {
    queued_.clear();
    // Page 3 of 6 queues 4 and then 2. For page 0 the unsigned index - 1 wraps to the largest
    // value, which the comparison with the size rejects.
    for (const std::size_t neighbour : {index + 1, index - 1}) {
        if (neighbour < pending_.size() && !pending_[neighbour].built) {
            queued_.push_back(neighbour);
        }
    }
    if (queued_.empty()) {
        nextPage_.stop();
    } else {
        nextPage_.start();
    }
}

void FormBuilder::BuildNextPage() {
    // Skips queued pages that were filled on request in the meantime and stops after filling one.
    while (form_ != nullptr && !queued_.empty()) {
        const std::size_t index = queued_.front();
        queued_.pop_front();
        if (!pending_[index].built) {
            BuildLaterPages(index, index);
            break;
        }
    }
    // The page just filled may have completed the build, which clears form_ and the queue;
    // otherwise the next neighbour gets its own turn.
    if (form_ != nullptr && !queued_.empty()) {
        nextPage_.start();
    }
}

// The state is cleared before the signal, so a receiver already finds IsBuilding false and can
// start another build.
void FormBuilder::FinishBuild() {
    ForgetBuild();
    emit formCompleted();
}

void FormBuilder::ForgetBuild() {
    nextPage_.stop();
    queued_.clear();
    pending_.clear();
    unbuilt_ = 0;
    form_ = nullptr;
}

void FormBuilder::Complete(BuiltForm& form) {
    if (IsBuilding(&form)) {
        // An unfinished build has at least one pending page, so size - 1 cannot wrap here.
        BuildLaterPages(0, pending_.size() - 1);
    }
}

// Drops the rest of the build without emitting formCompleted; a form that is not the current one
// leaves the state untouched.
void FormBuilder::Abandon(const BuiltForm* form) {
    if (form != nullptr && form == form_) {
        ForgetBuild();
    }
}

void FormBuilder::NewForm(std::unique_ptr<BuiltForm>& current) {
    // The pending pages point into the old form's document, so they have to go before it does.
    Abandon(current.get());
    // The rules let go of the modules before the pages go.
    rules_->Clear();
    const int schriftgroesse = current ? current->schriftgroesse_ : 40;
    // The new form is constructed first, and the assignment then destroys the old one; that is why
    // the old size is read beforehand.
    current = std::make_unique<BuiltForm>(*settings_, this, druck_);
    // Until a build reads the setting again, the size of the form before stays.
    current->schriftgroesse_ = schriftgroesse;
    if (pageCounter_->HasPages()) {
        pageCounter_->ClearPages();
    }
    druck_->Reset();
}

// Makes the empty widget of a classic page and registers it with the form. Returns nullptr when
// the form area is gone or the template yields no page; the page is then passed over.
WindowDialog* FormBuilder::CreateNewWindow(BuiltForm& form, std::size_t heading, int index) {
    if (!viewportParent) {
        return nullptr;
    }
    const DocumentEntry& entry = form.document_.results[heading];
    QWidget* page = registry_->create(moduletemplates::kClassicPage, viewportParent);
    if (page == nullptr) {
        qCWarning(lcEngine) << "no classic page template";
        return nullptr;
    }
    page->setObjectName(entry.fragetext);
    // The modules sit at the top above a stretch. An aligned layout would be given the height
    // its modules need at its preferred width, not at the width it has: on a narrow screen
    // the modules would be squeezed below their height.
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) {
        box->addStretch(1);
    } else if (page->layout() != nullptr) {
        page->layout()->setAlignment(Qt::AlignTop);
    }
    auto* window = new WindowDialog(page, entry.lfdfragebogenentry, entry.lfdgroup);
    window->HoldStyleSheet();
    form.AdoptPage(window, index);
    // Pages other than the first start hidden, before the layout takes them in, and wait for
    // ShowPage.
    if (index > 0) {
        page->hide();
    }
    // Pages come in any order: each takes its place before the next page made so far.
    if (auto* layout = qobject_cast<QBoxLayout*>(viewportParent->layout())) {
        const WindowDialog* next = form.BuiltWindowAfter(index);
        // With pages 0, 1 and 4 in place, page 2 goes in at the position of page 4. Without a
        // later page the index is -1, which appends.
        layout->insertWidget(next != nullptr ? layout->indexOf(next->page()) : -1, page);
    }
    return window;
}

void FormBuilder::CreateModule(const std::vector<const DocumentEntry*>& temp,
                               WindowDialog* window) {
    // A new setup for each page, so a registry, settings or print steps set during a build apply
    // from the next page on.
    ModuleSetup({registry_, settings_, printSteps_, rules_}, *form_).CreateModule(temp, window);
}

QString FormBuilder::TemplateName(const QString& control, const QString& lfdfragennr,
                                  bool threestate, bool druckansicht) {
    return ModuleSetup::TemplateName(control, lfdfragennr, threestate, druckansicht);
}

// The pages not built yet take the size when they are.
void FormBuilder::ChangeFontSize(BuiltForm& form) {
    form.schriftgroesse_ = settings_->Schriftgroesse();
    form.fonts_.Apply(form.schriftgroesse_, form.druckansicht_);
    SizePatientName(form);
}

void FormBuilder::SizePatientName(const BuiltForm& form) {
    if (!patientenNameTextField) {
        return;
    }
    const auto druckSizes = DruckFontSizes::For(form.schriftgroesse_);
    const int size = form.druckansicht_ ? (druckSizes ? druckSizes->patientNameLabel : 0)
                                        : PatientNameSize(form.schriftgroesse_);
    // Without a fixed size a best-fit label works out its own; any other label keeps the size it
    // has.
    if (size == 0) {
        if (auto* fitting = qobject_cast<BestFitLabel*>(patientenNameTextField.data())) {
            fitting->refit();
        }
        return;
    }
    modulefonts::SetPixelSize(patientenNameTextField, size);
}
