#include "engine/print/druckbuilder.h"

#include <algorithm>

#include "settings/apptext.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QStringList>

#include "engine/model/entrynumbers.h"
#include "engine/model/formplan.h"
#include "engine/model/logging.h"
#include "engine/model/patientline.h"
#include "engine/model/questionnairedocument.h"
#include "engine/model/textcleanup.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/druckfontsizes.h"
#include "engine/print/druckmodulesize.h"
#include "engine/print/drucktemplates.h"
#include "engine/print/fontregistry.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/text/richtextmarkup.h"

namespace {

const QString kAdmissionPage = QStringLiteral("Patientenaufnahmebogen");
const QString kHistoryPage = QStringLiteral("Anamnesebogen");
const QColor kDesk(0xdf, 0xe3, 0xe7);

// A practice text as the classic layout shows it: the same clean-up, the same escape sequences
// read ("\t" a tab, "\r" nothing), so both layouts break its lines alike. Only then do the
// backslashes left over go, as the paper form has no use for them.
QString PracticeTextHtml(const QString& text) {
    // The order matters: in "a\tb" the escape is read as a tab first, whereas removing backslashes
    // first would leave "atb". The HTML conversion comes last, so it works on the finished text.
    QString shown =
        RichTextMarkup::interpretEscapes(CleanPracticeText(text, CleanupForm::Classic), false);
    shown.remove(u'\\');
    return RichTextMarkup::toHtml(shown);
}

QString LetterheadHtml(QString briefkopf) {
    briefkopf.remove(u'"');
    briefkopf.remove(u'\\');
    // Lines are converted one by one and joined with breaks afterwards, so the bold and break tags
    // added here do not pass through toHtml themselves.
    QStringList lines = briefkopf.split(u'\n');
    for (QString& line : lines) {
        line = RichTextMarkup::toHtml(line);
    }
    // The practice's name stands out, as on its letter paper.
    if (!lines.isEmpty() && !lines.first().isEmpty()) {
        lines.first() = QStringLiteral("<b>%1</b>").arg(lines.first());
    }
    return lines.join(QStringLiteral("<br>"));
}

// The member pointer picks which size to read. A setting without a size table, such as 35, gives
// 0.
int Size(int schriftgroesse, int DruckFontSizes::*which) {
    const auto sizes = DruckFontSizes::For(schriftgroesse);
    return sizes ? (*sizes).*which : 0;
}

}  // namespace

DruckBuilder::DruckBuilder(QWidget* canvas, QObject* parent) : QObject(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("DruckBuilder"));
}

void DruckBuilder::setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent) {
    druckScreen_ = druckScreen;
    druckViewportParent_ = druckViewportParent;
}

void DruckBuilder::setButtons(QAbstractButton* leftButton, QAbstractButton* rightButton,
                              QAbstractButton* send) {
    // The old buttons lose their connections first; otherwise setting the same button twice would
    // run LeftDruck or RightDruck twice per click. The send button is only enabled and disabled
    // here, so it has no connection to drop.
    for (QAbstractButton* old : {left.data(), right.data()}) {
        if (old != nullptr) {
            disconnect(old, nullptr, this, nullptr);
        }
    }
    left = leftButton;
    right = rightButton;
    sendButton = send;
    if (left) {
        connect(left, &QAbstractButton::clicked, this, &DruckBuilder::LeftDruck);
    }
    if (right) {
        connect(right, &QAbstractButton::clicked, this, &DruckBuilder::RightDruck);
    }
}

void DruckBuilder::Begin(Context context) {
    // The context holds plain pointers to the registry, fonts and document, so these must stay
    // alive for the whole build.
    context_ = std::move(context);
    druckwindows.clear();
    patientLine_ = nullptr;
}

QWidget* DruckBuilder::druckViewportParent() const {
    return druckViewportParent_ ? druckViewportParent_.data() : canvas_.data();
}

int DruckBuilder::canvasWidth() const {
    // A narrower area counts as not laid out: 120 in a window 1024 wide gives 1024, while 640
    // stays 640.
    constexpr int kLaidOut = 200;
    const QWidget* canvas = druckScreen_ ? druckScreen_->viewport() : druckViewportParent();
    if (canvas == nullptr) {
        return 0;
    }
    // A form area that has not been laid out yet is as wide as its window.
    return canvas->width() >= kLaidOut ? canvas->width() : canvas->window()->width();
}

void DruckBuilder::ShowDruckScreen() {
    if (druckScreen_) {
        druckScreen_->setVisible(true);
    }
    // Desk() returns the existing desk or makes one, and it has to be shown explicitly because
    // Reset may have hidden it.
    if (QWidget* desk = Desk()) {
        desk->show();
    }
}

void DruckBuilder::Reset() {
    checkVersicherung = true;
    if (desk_) {
        // The desk is hidden, not deleted, so that the next form can use it again.
        desk_->hide();
    }
}

QWidget* DruckBuilder::Desk() {
    QWidget* parent = druckViewportParent();
    if (desk_ && desk_->parentWidget() == parent) {
        return desk_;
    }
    if (parent == nullptr) {
        return nullptr;
    }
    desk_ = new QWidget(parent);
    desk_->setObjectName(QStringLiteral("Druckablage"));
    QPalette palette = desk_->palette();
    palette.setColor(QPalette::Window, kDesk);
    desk_->setPalette(palette);
    desk_->setAutoFillBackground(true);
    // Growing, it takes the height the scroll view works out for its width: the form area
    // aligns its content to the top, which would otherwise hold the desk at the height it
    // wants at its widest and squeeze a narrow page's wrapped texts.
    desk_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(desk_);
    constexpr int kMargin = 24;
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(0);
    // The pages take the width up to their largest; what is left stays either side.
    row->addStretch(1);
    row->addStretch(1);
    if (auto* layout = qobject_cast<QBoxLayout*>(parent->layout())) {
        layout->addWidget(desk_);
    }
    return desk_;
}

QList<WindowDialog*> DruckBuilder::CreateNewDruckWindow() {
    // The admission page is shown first, so only the way to the right is open. Sending stays
    // disabled until the history page has been reached.
    SetUsable(left, false);
    SetUsable(sendButton, false);
    SetUsable(right, true);
    druckwindows.clear();
    QList<WindowDialog*> pages;
    for (const QString& name : {kAdmissionPage, kHistoryPage}) {
        if (WindowDialog* page = CreatePage(name)) {
            pages.append(page);
            druckwindows.append(page);
        }
    }
    // Both pages start in the same row, and this call hides the history page. It needs both of
    // them, since it shows one and hides the other.
    if (druckwindows.size() == 2) {
        ShowPageInView(admissionPage(), historyPage());
    }
    return pages;
}

WindowDialog* DruckBuilder::CreatePage(const QString& name) {
    QWidget* parent = Desk();
    QWidget* page = context_.registry != nullptr
                        ? context_.registry->create(drucktemplates::kPage, parent)
                        : nullptr;
    if (page == nullptr) {
        qCWarning(lcEngine) << "no print page template";
        return nullptr;
    }
    page->setObjectName(name);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) {
        layout->setSpacing(Size(context_.schriftgroesse, &DruckFontSizes::pageSpacing));
    }
    auto* window = new WindowDialog(page, QString(), QString());
    window->HoldStyleSheet();
    if (auto* row = qobject_cast<QBoxLayout*>(parent ? parent->layout() : nullptr)) {
        constexpr int kPageStretch = 1000;
        // The paper stands at the top of the desk, as tall as its texts need at the width it
        // gets: aligned inside the page instead, its layout would keep the height it wants at
        // its widest and squeeze every wrapped text of a narrow page.
        row->insertWidget(row->count() - 1, page, kPageStretch, Qt::AlignTop);
    }
    return window;
}

// Returns null when the page, registry or template is missing, and also when the block contains no
// label, although that block is still placed on the page.
QLabel* DruckBuilder::AddTextBlock(const QString& templateName, const QString& html,
                                   WindowDialog* page, int pixelSize) {
    if (page == nullptr || context_.registry == nullptr) {
        return nullptr;
    }
    QWidget* block = context_.registry->create(templateName, page->page());
    if (block == nullptr) {
        return nullptr;
    }
    auto* label = block->findChild<QLabel*>();
    if (label != nullptr) {
        modulefonts::SetPixelSize(label, pixelSize);
        // Set explicitly because escaped text can contain entities without any tag, and automatic
        // detection would then show "&amp;" literally.
        label->setTextFormat(Qt::RichText);
        label->setText(html);
    }
    if (auto* layout = qobject_cast<QBoxLayout*>(page->page()->layout())) {
        layout->addWidget(block);
    }
    return label;
}

void DruckBuilder::AddBriefKopf() {
    // Begin must have supplied a document by now; the other practice texts need it as well.
    const QString html = LetterheadHtml(context_.document->briefkopf);
    const int size = Size(context_.schriftgroesse, &DruckFontSizes::textBlocks);
    for (WindowDialog* page : {admissionPage(), historyPage()}) {
        AddTextBlock(drucktemplates::kBriefKopf, html, page, size);
    }
}

void DruckBuilder::AddPatientName() {
    // The names come from the practice server: shown as they are, never read as markup.
    patientLine_ = AddTextBlock(
        drucktemplates::kPatientName,
        QStringLiteral("<b>%1 </b>")
                .arg(AppText::Main(QStringLiteral("printPatient")).toHtmlEscaped()) +
            patientline::Text(context_.patient, AppText::Main(QStringLiteral("printPatientBorn")))
                .toHtmlEscaped(),
        historyPage(), Size(context_.schriftgroesse, &DruckFontSizes::patientLine));
}

void DruckBuilder::AddEinleitungText() {
    const QString html = PracticeTextHtml(context_.document->einleitung);
    const int size = Size(context_.schriftgroesse, &DruckFontSizes::textBlocks);
    for (WindowDialog* page : {admissionPage(), historyPage()}) {
        AddTextBlock(drucktemplates::kEinleitungText, html, page, size);
    }
}

void DruckBuilder::AddTerminHinweisText() {
    // The closing block is appended like any other, so this belongs after the admission entries
    // have been placed.
    AddTextBlock(drucktemplates::kAbschlussText, PracticeTextHtml(context_.document->terminhinweis),
                 admissionPage(), Size(context_.schriftgroesse, &DruckFontSizes::textBlocks));
}

void DruckBuilder::AddHinweisText() {
    AddTextBlock(drucktemplates::kAbschlussText, PracticeTextHtml(context_.document->hinweis),
                 historyPage(), Size(context_.schriftgroesse, &DruckFontSizes::textBlocks));
}

void DruckBuilder::AddTitleText(const QString& lfdfragenbogenentry) {
    QString title;
    if (lfdfragenbogenentry == u"b") {
        title = AppText::Main(QStringLiteral("printStatutoryInsurance"));
    } else if (lfdfragenbogenentry == u"995" || lfdfragenbogenentry == u"994" ||
               lfdfragenbogenentry == u"993" || lfdfragenbogenentry == u"989") {
        if (!checkVersicherung) {
            return;
        }
        title = AppText::Main(QStringLiteral("printPrivateInsurance"));
        checkVersicherung = false;
    } else if (lfdfragenbogenentry == u"992") {
        title = AppText::Main(QStringLiteral("printAppointmentWish"));
    } else {
        return;
    }
    AddTextBlock(drucktemplates::kPatientName, title.toHtmlEscaped(), admissionPage(),
                 Size(context_.schriftgroesse, &DruckFontSizes::patientLine));
}

void DruckBuilder::RightDruck() {
    // With fewer than two pages there is nothing to switch to, and the buttons keep their state.
    if (druckwindows.size() < 2) {
        return;
    }
    ShowPageInView(historyPage(), admissionPage());
    SetUsable(right, false);
    SetUsable(left, true);
    SetUsable(sendButton, true);
}

void DruckBuilder::LeftDruck() {
    if (druckwindows.size() < 2) {
        return;
    }
    ShowPageInView(admissionPage(), historyPage());
    SetUsable(right, true);
    SetUsable(left, false);
    SetUsable(sendButton, false);
}

void DruckBuilder::ShowPageInView(WindowDialog* shown, WindowDialog* hidden) {
    if (shown == nullptr || hidden == nullptr) {
        return;
    }
    // Both pages lie in the same row, so hiding one before showing the other keeps them from
    // appearing side by side.
    hidden->page()->hide();
    shown->page()->show();
    // Directly connected receivers run before the scroll bar goes back to the top, so any resizing
    // they do is finished by then. The signal is also sent when a new form first shows its
    // admission page.
    emit pageSwitched();
    if (druckScreen_) {
        druckScreen_->verticalScrollBar()->setValue(0);
    }
}

void DruckBuilder::SetUsable(QAbstractButton* button, bool usable) {
    if (button != nullptr) {
        button->setEnabled(usable);
    }
}

void DruckBuilder::PlaceHeading(WindowModule* module) {
    // Headings are sorted by their own test, not by PageFor, which looks at entry numbers.
    WindowDialog* page =
        IsAdmissionHeading(module->lfdfragenbogenentry) ? admissionPage() : historyPage();
    if (page == nullptr) {
        return;
    }
    module->root()->setParent(page->page());
    if (auto* layout = qobject_cast<QBoxLayout*>(page->page()->layout())) {
        layout->addWidget(module->root());
    }
    if (context_.fonts != nullptr) {
        module->AddRichTextToList(context_.fonts->richtextSchriftgroesse);
    }
    // Runs after the heading has been added, so the title for statutory insurance stands below it.
    if (module->lfdfragenbogenentry == u"b") {
        AddTitleText(module->lfdfragenbogenentry);
    }
}

// Changes the question text itself, so it should run once per module: a second call would add
// another colon. In control "a" of group "b" the question mark is added only if missing, so
// "Raucher" becomes "Raucher?" and "Raucher?" stays.
void DruckBuilder::AppendAdmissionPunctuation(WindowModule* module) {
    const QString& group = module->lfdgroup;
    if (module->control == u"e" && (group == u"a" || group == u"c")) {
        module->fragetext += u':';
    } else if (module->control == u"a" && group == u"b" && !module->fragetext.endsWith(u'?')) {
        module->fragetext += u'?';
    }
}

void DruckBuilder::SizeModule(WindowModule* module, int schriftgroesse) {
    druckmodulesize::SizeModule(module, schriftgroesse, RowWidth());
}

// The rows are as wide as the paper page, which stops growing at its design's width: on a
// wide screen half the canvas would push Ja and Nein off the paper.
int DruckBuilder::RowWidth() const {
    const WindowDialog* page = admissionPage();
    const int paper = page != nullptr ? page->page()->maximumWidth() : QWIDGETSIZE_MAX;
    return std::min(canvasWidth(), paper);
}

// A title stands above its module only if this runs before the module is added to the page.
void DruckBuilder::PlaceTitles(WindowModule* module) {
    // The heading "b" places its own title.
    if (module->lfdfragenbogenentry != u"b") {
        AddTitleText(module->lfdfragenbogenentry);
    }
}

WindowDialog* DruckBuilder::PageFor(WindowModule* module) {
    // The result is null when the chosen page has not been created or is already destroyed.
    return entries::IsAdmissionEntry(module->lfdfragenbogenentry) ? admissionPage() : historyPage();
}
