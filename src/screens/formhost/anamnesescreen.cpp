#include "screens/formhost/anamnesescreen.h"

#include "engine/loadui.h"
#include "engine/pagecounter.h"
#include "platform/ui/layout/stackingbar.h"
#include "platform/ui/text/richtextmarkup.h"
#include "screens/formhost/logoimage.h"
#include "screens/logging.h"
#include "screens/options/staffpasswordprompt.h"
#include "settings/global.h"
#include "ui_anamnesescreen.h"
#include "ui_einfuehrungstext.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

// Until page navigation counts the pages, the page title is all the top bar shows of them.
class AnamneseScreen::TitleCounter : public PageCounter {
public:
    explicit TitleCounter(QLabel* title) : title(title) {}
    void SetWindowName(const QString& name) override { title->setText(name); }

private:
    QLabel* title;
};

AnamneseScreen::AnamneseScreen(Parts parts, QWidget* parent)
    : QFrame(parent),
      parts(std::move(parts)),
      form(std::make_unique<Ui::AnamneseScreenForm>()),
      intro(std::make_unique<Ui::EinfuehrungsTextForm>()) {
    form->setupUi(this);
    form->viewportLayout->setAlignment(Qt::AlignTop);
    form->optionBackToAnamAuswahl->setText(Global::GetLStr(QStringLiteral("backToSelection")));
    form->PatientenName->setTextFormat(Qt::PlainText);

    // The introduction lies over the page scroll view, outside the layout.
    auto* panel = new QFrame(this);
    intro->setupUi(panel);
    introPanel = panel;
    intro->einfuehrungWeiter->setText(Global::GetLStr(QStringLiteral("introContinue")));
    connect(intro->einfuehrungWeiter, &QPushButton::clicked, introPanel, &QWidget::hide);
    introPanel->hide();

    // Shown by the completion dialog over the pages, like the introduction; kept here so that
    // a questionnaire's closing text is in place as soon as it arrives.
    abschluss = AbschlussTextPanel::build(this);
    abschluss.weiter->setText(Global::GetLStr(QStringLiteral("introContinue")));
    abschluss.panel->setParent(this);

    // The page counter, the send caption and the closing text at the form's reading size.
    setStyleSheet(
        styleSheet() +
        QStringLiteral(
            "\n#SeitenAnzahl { font-size: 20pt; font-weight: bold; color: #2f5d7c; }"
            "\n#SeitenVon { font-size: 20pt; color: #2f5d7c; }"
            "\n#SendButton { font-size: 20pt; font-weight: bold; }"
            "\n#AbschlussText { background-color: white; }"
            "\n#AbschlussTextFeld { font-size: 20pt; color: #202020; padding: 24px 48px; }"
            "\n#AbschlussWeiter { font-size: 20pt; font-weight: bold; min-height: 72px; "
            "margin: 0 24px 24px 24px; }"));
    // The arrows, dots and the send button share the bottom bar with the way back.
    navigation = NavigationBar::build(form->navBottom);
    navigation.bar->setObjectName(QStringLiteral("SeitenNavigation"));
    // The bar's own layout goes (with its spacer); the arrangement below replaces it.
    form->navBottomLayout = nullptr;
    form->navBottomMitte = nullptr;
    bottomBar = new StackingBar(form->navBottom, form->optionBackToAnamAuswahl, navigation.bar,
                                navigation.send);
    navigation.send->setEnabled(false);

    prompt = new StaffPasswordPrompt(this->parts.checkStaffPassword, this);
    connect(form->optionBackToAnamAuswahl, &QPushButton::clicked, this,
            [this] { prompt->Ask(this->parts.staffName ? this->parts.staffName() : QString()); });
    connect(prompt, &StaffPasswordPrompt::confirmed, this, &AnamneseScreen::backToSelection);

    titleCounter = std::make_unique<TitleCounter>(form->SeitenTitel);
    builder = std::make_unique<LoadUI>(form->viewportParent);
    builder->builder().setPageCounter(titleCounter.get());
    builder->builder().setMessageOverlay(this->parts.overlay);
    builder->builder().setTemplateRegistry(this->parts.templates);
    builder->builder().setFormSettings(this->parts.settings);
    builder->builder().setPatientNameLabel(form->PatientenName);
    builder->builder().setNavigation(form->navBottom, form->optionBackToAnamAuswahl);
    // The print pages lie in the same scroll view as the classic ones.
    builder->builder().setDruckScreen(form->Seiten, form->viewportParent);
    // All classic pages lie in the page view: it carries their template's sheet once.
    classicPageSheet = builder->builder().ClassicPageStyleSheet();
    builder->builder().setClassicPagesStyledByScreen(true);
    form->Seiten->installEventFilter(this);
    form->OberesPanel->installEventFilter(this);
    introTextMinimum = intro->einfuehrungScroll->minimumHeight();
    introPanel->installEventFilter(this);
    abschluss.panel->installEventFilter(this);
    abschluss.abschlussTextFeld->installEventFilter(this);
    intro->einfuhrungsTextFeld->installEventFilter(this);
    intro->einfuehrungLogo->installEventFilter(this);
    abschluss.hinweisLogo->installEventFilter(this);
    // The practice look gives a logo its picture's size: it stands centred over its text.
    intro->einfuehrungBoxLayout->setAlignment(intro->einfuehrungLogo, Qt::AlignHCenter);
    abschluss.contentLayout->setAlignment(abschluss.hinweisLogo, Qt::AlignHCenter);
    // A gutter on the right, so a line that fills the width keeps its last glyph's edge.
    intro->einfuhrungsTextFeld->setContentsMargins(0, 0, 2, 0);
    form->viewportParent->hide();
    form->optionBackToAnamAuswahl->hide();
    form->navBottom->hide();
}

AnamneseScreen::~AnamneseScreen() {
    // The pages belong to the viewport; the builder lets go of them first.
    builder.reset();
}

bool AnamneseScreen::ShowForm(const FormRequest& request, const QuestionnaireLoad& load,
                              const QString& praxEinleitungText, const QString& praxAbschlussText,
                              bool druckansicht) {
    ResetForm();
    if (!druckansicht) {
        // The last closing text of this run, as the link keeps it for a form without one.
        abschluss.abschlussTextFeld->setText(RichTextMarkup::toHtml(praxAbschlussText));
        if (load.logo)
            AdoptLogo(*load.logo);
        if (!praxEinleitungText.isEmpty() && introPanel->isHidden())
            ShowIntroduction(praxEinleitungText);
    }
    const bool print = druckansicht || builder->builder().IsPrintLayout();
    const QString pageSheet = print ? QString() : classicPageSheet;
    if (form->Seiten->styleSheet() != pageSheet)
        form->Seiten->setStyleSheet(pageSheet);
    FormInput input;
    // The document as the link parsed it.
    input.document = &load.document;
    input.patientenName = request.patientName;
    input.patientenGebDatum = request.patient.gebDat;
    input.patientNName = request.patient.lastName;
    input.patientVName = request.patient.firstName;
    input.patID = request.patient.id;
    input.lfdfragebogen = request.lfdfragebogen;
    input.druckansicht = druckansicht;
    input.firstPageFirst = true;
    const Result<std::vector<Finding>> built = builder->BuildForm(input);
    if (!built) {
        qCWarning(lcScreens).noquote() << "form not built:" << built.error();
        ResetForm();
        return false;
    }
    // Shown after the build: pages added to a hidden viewport appear with it at once, not
    // one event loop later. Put aside by the page navigation, it would lie over the page.
    if (form->Seiten->widget() == form->viewportParent)
        form->viewportParent->show();
    emit formShown();
    return true;
}

void AnamneseScreen::ResetForm() {
    prompt->Cancel();
    builder->ResetBoegenUI();
    // The page navigation showed one page as the scroll view's content; the pages are gone
    // now and the viewport takes its place again.
    if (form->Seiten->widget() != form->viewportParent) {
        if (QWidget* page = form->Seiten->takeWidget())
            page->deleteLater();
        form->Seiten->setWidget(form->viewportParent);
    }
    introPanel->hide();
    intro->einfuhrungsTextFeld->clear();
    abschluss.panel->hide();
    abschluss.abschlussTextFeld->clear();
    form->PatientenName->clear();
    form->SeitenTitel->clear();
    form->viewportParent->hide();
    form->optionBackToAnamAuswahl->hide();
    navigation.send->setEnabled(false);
    navigation.counter->clear();
    form->navBottom->hide();
    emit formTornDown();
}

void AnamneseScreen::ForgetPractice() {
    ResetForm();
    praxLogo = QPixmap();
    for (QLabel* logo : {intro->einfuehrungLogo, abschluss.hinweisLogo})
        logo->clear();
    abschluss.abschlussTextFeld->clear();
}

// The one place the practice logo is decoded and set: `logoScaling` wide with the image's
// proportions. An unreadable logo leaves the one shown before.
void AnamneseScreen::AdoptLogo(const QString& base64) {
    const std::optional<QImage> image = LogoImage::Decode(base64);
    if (!image)
        return;
    const QSize size = LogoImage::FittedSize(image->size(), logoScaling);
    if (size.isEmpty())
        return;
    praxLogo =
        QPixmap::fromImage(image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (QLabel* logo : {intro->einfuehrungLogo, abschluss.hinweisLogo}) {
        logo->setPixmap(praxLogo);
        logo->setFixedSize(size);
        logo->show();
    }
}

void AnamneseScreen::ShowIntroduction(const QString& text) {
    intro->einfuehrungLogo->setVisible(!praxLogo.isNull());
    intro->einfuhrungsTextFeld->setText(RichTextMarkup::toHtml(text));
    CoverPages();
    FitIntroductionText();
    introPanel->show();
    introPanel->raise();
    intro->einfuehrungScroll->verticalScrollBar()->setValue(0);
}

bool AnamneseScreen::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == form->Seiten || watched == form->OberesPanel) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        CoverPages();
    if ((watched == introPanel || watched == intro->einfuhrungsTextFeld) &&
        event->type() == QEvent::Resize)
        FitIntroductionText();
    if ((watched == abschluss.panel || watched == abschluss.abschlussTextFeld) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        FitClosingText();
    // The practice look shows a logo when it adopts one; whether there is room for it is
    // decided here, once the event that shows it is over.
    if ((watched == intro->einfuehrungLogo || watched == abschluss.hinweisLogo) &&
        event->type() == QEvent::Show)
        QMetaObject::invokeMethod(
            this,
            [this] {
                FitIntroductionText();
                FitClosingText();
            },
            Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

// The introduction's text area is as tall as its text where the panel has room, so a short
// text is read without scrolling; only a text longer than the screen scrolls. On a short
// screen the logo gives way to the text rather than lying over it. Everything is measured
// from the box's own parts: the layouts may not have caught up with the last change yet.
void AnamneseScreen::FitIntroductionText() {
    QLabel* text = intro->einfuhrungsTextFeld;
    QScrollArea* scroll = intro->einfuehrungScroll;
    QLabel* logo = intro->einfuehrungLogo;
    if (introPanel->width() <= 0 || introPanel->height() <= 0)
        return;
    const QMargins box = intro->einfuehrungBoxLayout->contentsMargins();
    const QMargins inner = intro->einfuehrungInhaltLayout->contentsMargins();
    const int textWidth =
        IntroductionBoxWidth() - box.left() - box.right() - inner.left() - inner.right();
    if (textWidth <= 0)
        return;
    const int wanted = text->heightForWidth(textWidth) + inner.top() + inner.bottom();
    const QMargins outer = introPanel->layout()->contentsMargins();
    const int spacing = intro->einfuehrungBoxLayout->spacing();
    QPushButton* weiter = intro->einfuehrungWeiter;
    const int besides = outer.top() + outer.bottom() + box.top() + box.bottom() + spacing +
                        std::max(weiter->minimumHeight(), weiter->sizeHint().height());
    const int logoPart = praxLogo.height() + spacing;
    const bool showLogo = !praxLogo.isNull() && introPanel->height() - besides - logoPart >= wanted;
    if (logo->isHidden() == showLogo)
        logo->setVisible(showLogo);
    const int room = introPanel->height() - besides - (showLogo ? logoPart : 0);
    const int height = std::max(0, std::min(std::max(introTextMinimum, wanted), room));
    if (scroll->minimumHeight() != height)
        scroll->setMinimumHeight(height);
}

// The introduction's box is as wide as a comfortable line where the screen allows it: a box
// only as wide as its text's guess would make a short greeting scroll on a short screen.
int AnamneseScreen::IntroductionBoxWidth() const {
    const QMargins outer = introPanel->layout()->contentsMargins();
    const int room = introPanel->width() - outer.left() - outer.right();
    const QMargins box = intro->einfuehrungBoxLayout->contentsMargins();
    const QMargins inner = intro->einfuehrungInhaltLayout->contentsMargins();
    const int line =
        intro->einfuhrungsTextFeld->fontMetrics().averageCharWidth() * kIntroductionLineCharacters;
    const int wanted = line + box.left() + box.right() + inner.left() + inner.right();
    return std::max(0, std::min(room, wanted));
}

// The closing text is read whole where the panel has room for it: on a short screen its logo
// gives way first, and only a text longer than the panel scrolls.
void AnamneseScreen::FitClosingText() {
    QLabel* text = abschluss.abschlussTextFeld;
    QLabel* logo = abschluss.hinweisLogo;
    QWidget* panel = abschluss.panel;
    if (text->width() <= 0 || panel->height() <= 0 || praxLogo.isNull())
        return;
    const int spacing = abschluss.contentLayout->spacing();
    const QMargins inner = abschluss.contentLayout->contentsMargins();
    const QMargins outer = panel->layout()->contentsMargins();
    const int button = abschluss.weiter->sizeHint().height() + panel->layout()->spacing();
    const int textHeight = text->heightForWidth(text->width());
    const int withLogo = outer.top() + outer.bottom() + inner.top() + inner.bottom() + button +
                         praxLogo.height() + spacing + textHeight;
    const bool showLogo = withLogo <= panel->height();
    if (logo->isHidden() == showLogo)
        logo->setVisible(showLogo);
}

// The greeting comes before the first page and takes the page title's strip as well: on a
// short screen that strip is what lets it be read without scrolling.
void AnamneseScreen::CoverPages() {
    QRect greeting = form->Seiten->geometry();
    greeting.setTop(std::min(greeting.top(), form->OberesPanel->geometry().top()));
    introPanel->setGeometry(greeting);
    // Set before the panel's layout places the box, so the text is measured at its width.
    const int width = IntroductionBoxWidth();
    if (intro->einfuehrungBox->minimumWidth() != width ||
        intro->einfuehrungBox->maximumWidth() != width)
        intro->einfuehrungBox->setFixedWidth(width);
    abschluss.panel->setGeometry(form->Seiten->geometry());
}

QScrollArea* AnamneseScreen::PageScroll() const {
    return form->Seiten;
}

QWidget* AnamneseScreen::ViewportParent() const {
    return form->viewportParent;
}

QWidget* AnamneseScreen::NavBottom() const {
    return form->navBottom;
}

QPushButton* AnamneseScreen::OptionBackToAnamAuswahl() const {
    return form->optionBackToAnamAuswahl;
}

QLabel* AnamneseScreen::PatientenNameTextField() const {
    return form->PatientenName;
}

QLabel* AnamneseScreen::SeitenTitel() const {
    return form->SeitenTitel;
}

QWidget* AnamneseScreen::EinfuehrungsText() const {
    return introPanel;
}

QLabel* AnamneseScreen::EinfuhrungsTextFeld() const {
    return intro->einfuhrungsTextFeld;
}

QLabel* AnamneseScreen::EinfuehrungLogo() const {
    return intro->einfuehrungLogo;
}
