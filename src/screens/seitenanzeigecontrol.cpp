/*
 * Builds a row of page dots from a template and marks one of them as current. InitKugeln appends
 * the dots and marks the first, ControlKugeln moves the mark, and ResetKugelList deletes the dots.
 * InitKugeln does not clear older dots, so a rebuild needs ResetKugelList first.
 */
#include "screens/seitenanzeigecontrol.h"

#include "platform/logging.h"
#include "platform/ui/accessiblename.h"
#include "platform/ui/templateregistry.h"
#include "screens/kugelanzeige.h"
#include "screens/navigationtemplates.h"
#include "settings/apptext.h"

#include <QBoxLayout>
#include <QWidget>

namespace {

// What a screen reader says of a dot, and of the current page's dot besides.
QString SeiteVon(int seite, int seiten) {
    return AppText::Main(QStringLiteral("pageOf")).arg(seite).arg(seiten);
}
QString AktuelleSeite() {
    return AppText::Main(QStringLiteral("currentPage"));
}

}  // namespace

SeitenanzeigeControl::SeitenanzeigeControl(QWidget* row, const TemplateRegistry* registry,
                                           QObject* parent)
    : QObject(parent), row_(row), registry_(registry) {
    if (registry_ == nullptr) {
        // The fallback registry is owned here, so registry_ stays valid as long as this object
        // lives.
        ownRegistry_ = std::make_unique<TemplateRegistry>();
        navigationtemplates::Register(*ownRegistry_);
        registry_ = ownRegistry_.get();
    }
}

// The dots are children of the row, not of this object, and would otherwise outlive it.
SeitenanzeigeControl::~SeitenanzeigeControl() {
    ResetKugelList();
}

void SeitenanzeigeControl::InitKugeln(int maxSeitenanzahl) {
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
    if (!kugeln_.isEmpty()) {
        kugeln_.first()->SetColor(activeColor);
        kugeln_.first()->widget()->setAccessibleDescription(AktuelleSeite());
    }
}

// Reads the colour from a throwaway dot, so it works before the row has any. The probe widget owns
// that dot and destroys it on return; without a template the result is an invalid colour.
QColor SeitenanzeigeControl::inactiveColor() const {
    QWidget probe;
    QWidget* dot = registry_->create(navigationtemplates::kSeitenAnzahlPunkt, &probe);
    return dot != nullptr ? KugelAnzeige(dot).recordedColor() : QColor();
}

// Dots whose widgets are already destroyed are left out, so callers get no null pointers.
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
    // Each dot's behaviour is a child of its widget and goes with it.
    const QList<QPointer<KugelAnzeige>> gone = std::exchange(kugeln_, {});
    for (const QPointer<KugelAnzeige>& kugel : gone) {
        if (kugel) {
            delete kugel->widget();
        }
    }
}

void SeitenanzeigeControl::ControlKugeln(int seite) {
    const QList<KugelAnzeige*> dots = kugeln();
    // Every dot is reset first, so no earlier mark remains. Page 3 then marks index 2, and a page
    // outside the row, such as 0, leaves no dot marked.
    for (KugelAnzeige* kugel : dots) {
        kugel->ResetColor();
        kugel->widget()->setAccessibleDescription(QString());
    }
    if (seite >= 1 && seite <= dots.size()) {
        dots[seite - 1]->SetColor(activeColor);
        dots[seite - 1]->widget()->setAccessibleDescription(AktuelleSeite());
    }
}
