/*
 * Fills both selection lists from one QuestionnaireList. CreateButtonList empties them, names the
 * patient at the top, adds a button per entry to the first list and, if there are earlier answers,
 * has SortButtons add the answered entries to the second. Each button carries a LoadAnamnesebogen
 * child with the entry's data; a click goes through it to AnamneseLogin::LadeAnamneseBogen. The
 * same child marks the buttons that ResetListe may delete.
 */
#include "screens/staffflow/createanamneseselection.h"

#include "platform/ui/layout/bestfitlabel.h"
#include "platform/ui/layout/growwithcaption.h"
#include "platform/ui/text/accessiblename.h"
#include "screens/practicelook/captionfont.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/loadanamnesebogen.h"
#include "ui_anamnesebutton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kPatientLine = QStringLiteral("AuswahlPatient");

// Counts only direct children that carry a LoadAnamnesebogen, so any other button in the container
// is left alone by ResetListe.
QList<QPushButton*> buttonsOf(QWidget* list) {
    QList<QPushButton*> buttons;
    if (!list)
        return buttons;
    for (QPushButton* button :
         list->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->findChild<LoadAnamnesebogen*>())
            buttons.append(button);
    return buttons;
}

// In the list's order, before the spacer that keeps the buttons at the top.
void place(QWidget* list, QPushButton* button) {
    auto* layout = qobject_cast<QBoxLayout*>(list->layout());
    // With the patient line and the spacer the count is 2, so the first button goes to index 1;
    // the count is then 3 and the second goes to index 2, still before the spacer. qMax keeps the
    // index at 0 for an empty layout.
    if (layout)
        layout->insertWidget(qMax(0, layout->count() - 1), button);
}

}  // namespace

CreateAnamneseSelection::CreateAnamneseSelection(QWidget* firstList, QWidget* anamVorhandenContent,
                                                 AnamneseLogin* login, QObject* parent)
    : QObject(parent),
      firstList(firstList),
      anamVorhandenContent(anamVorhandenContent),
      login(login) {}

void CreateAnamneseSelection::CreateButtonList(const QuestionnaireList& results) {
    ResetListe();
    // Read before the patient lines and buttons are made, as both use it; one list thus has one
    // size throughout.
    schriftgroesse = CaptionFont::StoredSize();
    // Several patients may share a name: both lists say whose questionnaires they offer.
    if (login) {
        const QString identity = login->PatientIdentity();
        for (QWidget* list : {firstList.data(), anamVorhandenContent.data()})
            NewPatientLine(list, identity);
    }
    for (const QuestionnaireListEntry& entry : results.entries) {
        NewButton(firstList, entry);
        if (entry.answers)
            antwortvorhanden = true;
    }
    if (antwortvorhanden)
        SortButtons(results);
}

// The answered ones are placed in the comparer's order, so the list shows the latest first.
void CreateAnamneseSelection::SortButtons(const QuestionnaireList& results) {
    // NewButton puts each button behind those already placed, so the order of this loop is the
    // order on screen.
    for (const QuestionnaireListEntry& entry : results.AnsweredNewestFirst())
        NewButton(anamVorhandenContent, entry);
}

QPushButton* CreateAnamneseSelection::NewButton(QWidget* list,
                                                const QuestionnaireListEntry& entry) {
    auto* button = new QPushButton(list);
    Ui::AnamneseButtonForm form;
    form.setupUi(button);
    button->setObjectName(entry.name());
    CaptionFont::Apply(form.Text, schriftgroesse);
    form.Text->setText(entry.name());
    new GrowWithCaption(button, form.Text);
    accessiblename::Set(button, entry.name());
    // A child of the button, so it goes when the button is deleted. Its fields are filled below,
    // before control returns to the event loop and a click can arrive.
    auto* behaviour = new LoadAnamnesebogen(button);
    connect(behaviour, &LoadAnamnesebogen::loadRequested, this,
            [this](const LoadAnamnesebogen& chosen) {
                // login is a QPointer: a click after the controller is gone does nothing.
                if (login)
                    login->LadeAnamneseBogen(chosen.lfdfragebogen, chosen.answers,
                                             chosen.anamDatum);
            });
    behaviour->lfdfragebogen = entry.lfdfragebogen;
    behaviour->answers = entry.answers;
    behaviour->anamDatum = entry.anamDatum;
    behaviour->date = entry.date;
    if (colorNewButton)
        colorNewButton(button);
    place(list, button);
    return button;
}

void CreateAnamneseSelection::ResetListe() {
    // Deleted at once, not with deleteLater(), so the new entries go into layouts already free of
    // the old ones. It must therefore not run from within a click of one of these buttons, whose
    // signal would still be in progress.
    for (QPushButton* button : FirstListButtons() + AnsweredButtons())
        delete button;
    // The patient line carries no LoadAnamnesebogen and is missed by the loop above. Without a
    // line this deletes a null pointer, which has no effect.
    for (QWidget* list : {firstList.data(), anamVorhandenContent.data()})
        delete PatientLine(list);
    antwortvorhanden = false;
}

void CreateAnamneseSelection::NewPatientLine(QWidget* list, const QString& identity) {
    auto* layout = list ? qobject_cast<QBoxLayout*>(list->layout()) : nullptr;
    if (!layout || identity.isEmpty())
        return;
    auto* line = new QLabel(identity, list);
    line->setObjectName(kPatientLine);
    // QLabel would otherwise guess the format, and a name containing something like "<b>" could be
    // shown as markup.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    QFont font = line->font();
    font.setBold(true);
    // setPixelSize() needs a value above zero; with 0 the label keeps its default size.
    if (schriftgroesse > 0)
        font.setPixelSize(schriftgroesse);
    line->setFont(font);
    layout->insertWidget(0, line);
}

QLabel* CreateAnamneseSelection::PatientLine(const QWidget* list) {
    return list ? list->findChild<QLabel*>(kPatientLine, Qt::FindDirectChildrenOnly) : nullptr;
}

QList<QPushButton*> CreateAnamneseSelection::FirstListButtons() const {
    return buttonsOf(firstList);
}

QList<QPushButton*> CreateAnamneseSelection::AnsweredButtons() const {
    return buttonsOf(anamVorhandenContent);
}
