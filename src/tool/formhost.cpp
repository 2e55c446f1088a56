/*
 * Sets up a patient screen of fixed size and lets a LoadUI build the form into its scrolling area.
 * The constructor connects settings, title, patient name and navigation to the builder, so all of
 * them are in place before Load. ShowPage then turns the pages, and Grab or PaintNow makes an
 * image of the screen. Load, ShowPage and Grab process waiting events, so that layouts have
 * settled when the caller looks; PaintNow delivers only what is already posted.
 */
#include "tool/formhost.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/pagecounter.h"

class FormHost::TitleCounter : public PageCounter {
public:
    // Borrows the label, which belongs to the top bar and so to the screen.
    explicit TitleCounter(QLabel* title) : title_(title) {}
    void SetWindowName(const QString& name) override { title_->setText(name); }

private:
    QLabel* title_;
};

namespace {

// Hands the two labels back through its parameters. They are children of the bar, which in turn
// gets its parent from the layout it is added to.
QWidget* TopBar(QLabel*& patientName, QLabel*& title) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("Oberes Panel"));
    auto* layout = new QHBoxLayout(bar);
    patientName = new QLabel(bar);
    title = new QLabel(bar);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(24);
    title->setFont(titleFont);
    layout->addWidget(patientName);
    layout->addStretch();
    layout->addWidget(title);
    return bar;
}

QWidget* NavigationBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("navBottom"));
    bar->setMinimumHeight(48);
    // Showing the screen does not show a child that was hidden explicitly, so the bar stays hidden
    // until something shows it.
    bar->hide();
    return bar;
}

}  // namespace

FormHost::FormHost(const FormHostOptions& options)
    : options_(options),
      settings_(options.fontSize, options.praxColor),
      screen_(std::make_unique<QWidget>()) {
    screen_->setObjectName(QStringLiteral("Anamnesebogen"));
    screen_->setFixedSize(options.size);
    auto* layout = new QVBoxLayout(screen_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* patientName = nullptr;
    layout->addWidget(TopBar(patientName, title_));
    scroll_ = new QScrollArea;
    // Lets the form area follow the width of the scroll area; otherwise it would keep a size of
    // its own.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    viewport_ = new QWidget;
    viewport_->setObjectName(QStringLiteral("viewportParent"));
    auto* pages = new QVBoxLayout(viewport_);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setAlignment(Qt::AlignTop);
    scroll_->setWidget(viewport_);
    layout->addWidget(scroll_, 1);
    QWidget* navigation = NavigationBar();
    layout->addWidget(navigation);

    counter_ = std::make_unique<TitleCounter>(title_);
    builder_ = std::make_unique<LoadUI>(viewport_);
    // The builder gets plain pointers to the settings, the counter and the widgets, so all of them
    // must outlive it. Members are destroyed in reverse order of declaration, and `builder_` is
    // declared last.
    builder_->builder().setFormSettings(&settings_);
    builder_->builder().setPageCounter(counter_.get());
    builder_->builder().setPatientNameLabel(patientName);
    builder_->builder().setNavigation(navigation, nullptr);
    // Without this no widget on the screen would count as visible, and the visibility checks in
    // FormDriver would fail.
    screen_->show();
}

FormHost::~FormHost() {
    // The pages belong to the viewport; the builder must let go of them first.
    builder_.reset();
}

Result<std::vector<Finding>> FormHost::Load(QByteArrayView documentText) {
    FormInput input;
    // Makes a copy of the text, so the input does not depend on the buffer behind the view.
    input.documentText = QByteArray(documentText.data(), documentText.size());
    input.patID = options_.patID;
    input.lfdfragebogen = options_.lfdfragebogen;
    Result<std::vector<Finding>> built = builder_->BuildForm(input);
    QApplication::processEvents();
    return built;
}

int FormHost::pageCount() const {
    return builder_->form().PageCount();
}

void FormHost::ShowPage(int number) {
    builder_->ShowPage(number);
    // Guards the access by index: of three pages, page 3 reads index 2, while 0 or 4 sets no title
    // here.
    if (number >= 1 && number <= pageCount()) {
        title_->setText(builder_->form().windows().at(number - 1)->title());
    }
    QApplication::processEvents();
}

QImage FormHost::PaintNow() {
    // Delivers posted events such as layout requests, but runs no timers and reads no sockets.
    QCoreApplication::sendPostedEvents();
    return screen_->grab().toImage();
}

QImage FormHost::Grab(bool wholePage) {
    QApplication::processEvents();
    if (!wholePage) {
        return screen_->grab().toImage();
    }
    // A page longer than the screen is shown as if the patient had the whole of it in view:
    // the screen grows by what the form area would have to scroll.
    const QSize screenSize = screen_->size();
    const int width = scroll_->viewport()->width();
    // Wrapped text gets taller as the area gets narrower, so the height is asked for at the width
    // actually shown.
    const int needed = viewport_->hasHeightForWidth() ? viewport_->heightForWidth(width)
                                                      : viewport_->sizeHint().height();
    // For example, 1100 needed and 700 visible make 400, and a screen 800 high grows to 1200 for
    // the image.
    const int overflow = needed - scroll_->viewport()->height();
    if (overflow > 0) {
        screen_->setFixedSize(screenSize.width(), screenSize.height() + overflow);
        // The new size must pass through the layouts before the grab, or the image would show the
        // old arrangement.
        QApplication::processEvents();
    }
    const QImage image = screen_->grab().toImage();
    // Puts the fixed size back, so the next page is measured against the normal screen.
    screen_->setFixedSize(screenSize);
    QApplication::processEvents();
    return image;
}
