#pragma once

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "engine/model/forminput.h"
#include "engine/modules/windowdialog.h"
#include "engine/print/printsteps.h"

class FontRegistry;
class QLabel;
class TemplateRegistry;
struct QuestionnaireDocument;

// The print layout: the questionnaire as the practice's paper form on two long pages, the
// admission page ("Patientenaufnahmebogen": admission groups and every entry from 900 up)
// and the history page ("Anamnesebogen": the rest). It makes the pages and their text blocks,
// switches between them, and takes the print-only steps of the form builder's module creation.
class DruckBuilder : public QObject, public PrintSteps {
    Q_OBJECT
public:
    // The form area the pages go into unless a print view is set; also the canvas whose width
    // the admission rows follow.
    explicit DruckBuilder(QWidget* canvas, QObject* parent = nullptr);

    // The print view and the parent of its pages; unset, the pages go into the canvas.
    void setDruckScreen(QScrollArea* druckScreen, QWidget* druckViewportParent);
    // The page switches and the send button; any may be unset.
    void setButtons(QAbstractButton* left, QAbstractButton* right, QAbstractButton* sendButton);

    // What one build works from; set before the pages are created.
    struct Context {
        const TemplateRegistry* registry = nullptr;
        FontRegistry* fonts = nullptr;
        const QuestionnaireDocument* document = nullptr;
        FormInput patient;
        int schriftgroesse = 40;
    };
    void Begin(Context context);

    // Shows the print view.
    void ShowDruckScreen();
    // The two pages, admission page first; the history page hidden.
    QList<WindowDialog*> CreateNewDruckWindow();
    void AddBriefKopf();
    void AddPatientName();
    void AddEinleitungText();
    void AddTerminHinweisText();
    void AddHinweisText();
    void AddTitleText(const QString& lfdfragenbogenentry);

    void RightDruck();
    void LeftDruck();

    // After the form has been torn down: a new form gets the private-insurance title again,
    // and the empty desk is put away.
    void Reset();

    QScrollArea* druckScreen() const { return druckScreen_; }
    QWidget* druckViewportParent() const;
    WindowDialog* admissionPage() const { return druckwindows.value(0); }
    WindowDialog* historyPage() const { return druckwindows.value(1); }
    // The patient line of the history page, when it has been added.
    QLabel* patientLine() const { return patientLine_; }

    // Print steps of module creation.
    void PlaceHeading(WindowModule* module) override;
    void AppendAdmissionPunctuation(WindowModule* module) override;
    void SizeModule(WindowModule* module, int schriftgroesse) override;
    void PlaceTitles(WindowModule* module) override;
    WindowDialog* PageFor(WindowModule* module) override;

    QList<QPointer<WindowDialog>> druckwindows;
    // True while the private-insurance title has not been placed in this form.
    bool checkVersicherung = true;

signals:
    // The other page is shown now, in the same print view: it starts at its design size.
    void pageSwitched();

private:
    WindowDialog* CreatePage(const QString& name);
    QLabel* AddTextBlock(const QString& templateName, const QString& html, WindowDialog* page,
                         int pixelSize);
    void ShowPageInView(WindowDialog* shown, WindowDialog* hidden);
    void SetUsable(QAbstractButton* button, bool usable);
    int canvasWidth() const;
    int RowWidth() const;
    QWidget* Desk();

    QPointer<QWidget> canvas_;
    QPointer<QScrollArea> druckScreen_;
    QPointer<QWidget> druckViewportParent_;
    QPointer<QAbstractButton> left;
    QPointer<QAbstractButton> right;
    QPointer<QAbstractButton> sendButton;
    Context context_;
    QPointer<QLabel> patientLine_;
    // The pages lie centred on it, like sheets of paper on a desk.
    QPointer<QWidget> desk_;
};
