/*
 * Keeps a row of page dots in step with the page count, the current page and the width of the row.
 * InitKugeln starts a set and either builds it at once or leaves that to a zero-interval timer;
 * MakeKugeln then creates the dots, highlights the remembered page and fits them. From then on a
 * resize of the row refits the dots, and ControlKugeln moves the highlight. Building appends to
 * the list, so ResetKugelList has to run before InitKugeln is called again.
 */
#include "screens/formhost/seitenanzeigecontrol.h"

#include "platform/logging.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/text/accessiblename.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/navigationtemplates.h"
#include "settings/apptext.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// What a screen reader says of a dot, and of the current page's dot besides.
QString SeiteVon(int seite, int seiten) {
    return AppText::Main(QStringLiteral("dotPageOf")).arg(seite).arg(seiten);
}
QString AktuelleSeite() {
    return AppText::Main(QStringLiteral("currentPage"));
}

}  // namespace

SeitenanzeigeControl::SeitenanzeigeControl(QWidget* row, const TemplateRegistry* registry,
                                           QObject* parent)
    : QObject(parent), row_(row), registry_(registry) {
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, [this] { MakeKugeln(laterCount_); });
    // A registry passed in is only pointed to and has to outlive this object; the fallback belongs
    // to it.
    if (registry_ == nullptr) {
        ownRegistry_ = std::make_unique<TemplateRegistry>();
        navigationtemplates::Register(*ownRegistry_);
        registry_ = ownRegistry_.get();
    }
    if (!row_) {
        return;
    }
    // The row's width is what is left between the counter and the arrow; the dots adapt to it.
    row_->setSizePolicy(QSizePolicy::Ignored, row_->sizePolicy().verticalPolicy());
    if (QWidget* bar = row_->parentWidget()) {
        if (auto* barLayout = qobject_cast<QBoxLayout*>(bar->layout())) {
            barLayout->setStretchFactor(row_, 1);
        }
    }
    if (QLayout* layout = row_->layout()) {
        layout->setAlignment(Qt::AlignCenter);
        designSpacing_ = std::max(0, layout->spacing());
    }
    // The filter is what makes the dots follow later width changes; without it they would keep the
    // size fitted when they were made.
    row_->installEventFilter(this);
}

bool SeitenanzeigeControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == row_ && event->type() == QEvent::Resize) {
        FitKugeln();
    }
    return QObject::eventFilter(watched, event);
}

int SeitenanzeigeControl::DesignDotSize() const {
    const QList<KugelAnzeige*> dots = kugeln();
    return dots.isEmpty() ? 0 : dots.first()->DesignSize().width();
}

void SeitenanzeigeControl::FitKugeln() {
    const QList<KugelAnzeige*> dots = kugeln();
    QLayout* layout = row_ ? row_->layout() : nullptr;
    if (!row_ || dots.isEmpty() || layout == nullptr) {
        return;
    }
    const int count = int(dots.size());
    const int width = row_->contentsRect().width();
    const int design = DesignDotSize();
    // Full-size dots keep the design's gaps; shrunk ones touch, each keeping its own margin.
    const bool full = count * design + (count - 1) * designSpacing_ <= width;
    const int spacing = full ? designSpacing_ : 0;
    // With 20 dots of 24 pixels, gaps of 4 and a width of 300, the full row needs 556, so each dot
    // gets 300 / 20 = 15. With 40 dots the share is 7, below kSmallestDot, and the row goes
    // compact.
    const int size = full ? design : std::min(design, width / count);
    const bool compact = size < kSmallestDot;
    if (size == dotSize_ && compact == compact_) {
        return;
    }
    dotSize_ = size;
    compact_ = compact;
    layout->setSpacing(spacing);
    for (KugelAnzeige* kugel : dots) {
        if (!compact) {
            kugel->SetSize(QSizeF(size, size));
        }
        // Compact dots are hidden, not deleted, so a wider row can bring them back without
        // building them again.
        kugel->widget()->setVisible(!compact);
    }
}

// The dots are children of the row, not of this object, so they would stay on screen if they were
// not deleted here.
SeitenanzeigeControl::~SeitenanzeigeControl() {
    ResetKugelList();
}

void SeitenanzeigeControl::InitKugeln(int maxSeitenanzahl) {
    if (!row_) {
        return;
    }
    current_ = 1;
    // Dots too many for even the smallest to fit across the window are not shown: they are
    // made after the first frame, for the window that grows wide enough.
    if (maxSeitenanzahl * kSmallestDot > row_->window()->width()) {
        // DotsShown has to be false at once, before the timer fires. For example, 100 pages need
        // at least 1000 pixels, so an 800 pixel window comes this way.
        dotSize_ = 0;
        compact_ = true;
        laterCount_ = maxSeitenanzahl;
        later_.start();
        return;
    }
    MakeKugeln(maxSeitenanzahl);
}

void SeitenanzeigeControl::MakeKugeln(int maxSeitenanzahl) {
    if (!row_) {
        return;
    }
    auto* layout = qobject_cast<QBoxLayout*>(row_->layout());
    for (int i = 0; i < maxSeitenanzahl; ++i) {
        QWidget* dot = registry_->create(navigationtemplates::kSeitenAnzahlPunkt, row_);
        if (dot == nullptr) {
            return;
        }
        if (layout != nullptr) {
            layout->addWidget(dot);
        }
        dot->show();
        accessiblename::Set(dot, SeiteVon(i + 1, maxSeitenanzahl));
        kugeln_.append(new KugelAnzeige(dot, dot));
    }
    ControlKugeln(current_);
    // Zero size with compact off matches no result of FitKugeln, since a size of 0 is itself
    // compact; new dots therefore always get past its early return.
    dotSize_ = 0;
    compact_ = false;
    FitKugeln();
}

// Reads the colour from a throwaway dot, so it works before any dot exists and is not affected by
// the highlight. The dot dies with its parent, the probe; without a template the colour is
// invalid.
QColor SeitenanzeigeControl::inactiveColor() const {
    QWidget probe;
    QWidget* dot = registry_->create(navigationtemplates::kSeitenAnzahlPunkt, &probe);
    return dot != nullptr ? KugelAnzeige(dot).recordedColor() : QColor();
}

QList<KugelAnzeige*> SeitenanzeigeControl::kugeln() const {
    QList<KugelAnzeige*> living;
    for (const QPointer<KugelAnzeige>& kugel : kugeln_) {
        if (kugel) {
            living.append(kugel);
        }
    }
    return living;
}

void SeitenanzeigeControl::ResetKugelList() {
    // A build still pending would otherwise add dots for the old page count after the reset.
    later_.stop();
    // Each dot's behaviour is a child of its widget and goes with it.
    const QList<QPointer<KugelAnzeige>> gone = std::exchange(kugeln_, {});
    for (const QPointer<KugelAnzeige>& kugel : gone) {
        if (kugel) {
            delete kugel->widget();
        }
    }
}

void SeitenanzeigeControl::ControlKugeln(int seite) {
    // Stored even when there are no dots yet, because MakeKugeln highlights this page once it has
    // built them.
    current_ = seite;
    const QList<KugelAnzeige*> dots = kugeln();
    for (KugelAnzeige* kugel : dots) {
        kugel->ResetColor();
        kugel->widget()->setAccessibleDescription(QString());
    }
    // Pages count from 1 and the list from 0, so page 3 lights dots[2]. A page outside the range
    // leaves every dot in its plain colour.
    if (seite >= 1 && seite <= dots.size()) {
        dots[seite - 1]->SetColor(activeColor);
        dots[seite - 1]->widget()->setAccessibleDescription(AktuelleSeite());
    }
}
