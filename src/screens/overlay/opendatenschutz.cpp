/*
 * Shows the privacy statement over its parent and hides it again. buildPanel makes the hidden
 * panel and fills in three of the parts; openButtons and lookupText stay empty for the caller to
 * set. The constructor then writes the text and connects the clicks once, so the parts must be
 * complete before it runs.
 */
#include "screens/overlay/opendatenschutz.h"

#include "platform/softassert.h"
#include "platform/ui/layout/coverparent.h"
#include "ui_datenschutz.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

OpenDatenschutz::Parts OpenDatenschutz::buildPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    // The form is only a set of pointers and may go out of scope; the widgets it creates belong to
    // the panel.
    Ui::DatenschutzForm form;
    form.setupUi(panel);
    CoverParent::install(panel);
    panel->hide();
    Parts parts;
    parts.datenschutzPanel = panel;
    parts.statement = form.DatenschutzText;
    parts.closeButton = form.DatenschutzSchliessen;
    return parts;
}

OpenDatenschutz::OpenDatenschutz(Parts parts, QObject* parent)
    : QObject(parent), parts(std::move(parts)) {
    setObjectName(QStringLiteral("OpenDatenschutz"));
    SOFT_ASSERT(this->parts.datenschutzPanel);
    if (this->parts.statement && this->parts.lookupText) {
        this->parts.statement->setText(this->parts.lookupText(QStringLiteral("datenschutzText")));
    }
    if (this->parts.closeButton) {
        connect(this->parts.closeButton, &QAbstractButton::clicked, this,
                &OpenDatenschutz::CloseDatenschutzerklaerung);
    }
    for (QAbstractButton* button : std::as_const(this->parts.openButtons)) {
        connect(button, &QAbstractButton::clicked, this,
                &OpenDatenschutz::OpenDatenschutzerklaerung);
    }
}

void OpenDatenschutz::OpenDatenschutzerklaerung() {
    QWidget* panel = parts.datenschutzPanel;
    // isHidden reads the panel's own flag, whereas isVisible would also be false while a parent is
    // not shown.
    if (panel && panel->isHidden()) {
        panel->show();
        panel->raise();
    }
}

void OpenDatenschutz::CloseDatenschutzerklaerung() {
    QWidget* panel = parts.datenschutzPanel;
    if (panel && !panel->isHidden()) {
        panel->hide();
    }
}
