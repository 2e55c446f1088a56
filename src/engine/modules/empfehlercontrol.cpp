/*
 * Connects a dropdown with the text field beside it: the constructor looks for the field among the
 * direct children of the dropdown's parent, and each change of index runs UpdateField, which
 * decides by the chosen caption.
 */
#include "engine/modules/empfehlercontrol.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/model/answeroptions.h"
#include "engine/model/logging.h"
#include "platform/ui/text/choicevalue.h"

EmpfehlerControl::EmpfehlerControl(QComboBox* dropdown) : QObject(dropdown), dropdown_(dropdown) {
    setObjectName(QStringLiteral("EmpfehlerControl"));
    if (QObject* panel = dropdown->parent()) {
        field_ =
            panel->findChild<QLineEdit*>(QStringLiteral("Input Field"), Qt::FindDirectChildrenOnly);
    }
    if (!field_) {
        qCWarning(lcEngine) << "referral dropdown without its field";
    }
    // Setting the index it already has emits nothing, so the first state needs a real change.
    connect(dropdown, &QComboBox::currentIndexChanged, this, &EmpfehlerControl::UpdateField);
}

void EmpfehlerControl::UpdateField() {
    if (!dropdown_ || !field_) {
        return;
    }
    const QString caption = choicevalue::Current(dropdown_);
    field_->setVisible(caption == answeroptions::kReferredByCaption ||
                       caption == answeroptions::kPersonalCaption);
}
