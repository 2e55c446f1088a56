#pragma once

#include "link/formrequest.h"
#include "link/questionnaireload.h"
#include "screens/formhost/navigationbar.h"

#include <QFrame>
#include <QPixmap>

#include <functional>

#include <memory>

class FormSettings;
class LoadUI;
class MessageOverlay;
class PageCounter;
class QLabel;
class QPushButton;
class QScrollArea;
class StackingBar;
class StaffPasswordPrompt;
class TemplateRegistry;
namespace Ui {
class AnamneseScreenForm;
class EinfuehrungsTextForm;
}  // namespace Ui

// The questionnaire form in the app's main window: the patient's name above, the page scroll
// view with the builder's viewport, the introduction panel over the first page, and the bottom
// bar with the way back to the selection (behind the staff password), the page arrows, dots and
// the send button, and the closing-text panel over the pages. Page navigation and sending
// hang on Navigation(), Abschluss(), PageScroll() and loadUI().
class AnamneseScreen : public QFrame {
    Q_OBJECT
public:
    struct Parts {
        MessageOverlay* overlay = nullptr;            // closed by the builder after a build
        const TemplateRegistry* templates = nullptr;  // optional: the builder's own otherwise
        const FormSettings* settings = nullptr;       // optional: fixed defaults otherwise
        std::function<bool(const QString&)> checkStaffPassword;
        std::function<QString()> staffName;
    };

    explicit AnamneseScreen(Parts parts, QWidget* parent = nullptr);
    ~AnamneseScreen() override;

    // The questionnaire answer's screen steps: patient name, practice texts and logo, the
    // introduction panel, the form. False when no form could be built.
    bool ShowForm(const FormRequest& request, const QuestionnaireLoad& load,
                  const QString& praxEinleitungText, const QString& praxAbschlussText,
                  bool druckansicht);
    // Tears the form down and empties everything of the patient; the practice texts and the
    // logo stay for the next form.
    void ResetForm();
    // Another practice: its logo and closing text go with it.
    void ForgetPractice();

    LoadUI& loadUI() { return *builder; }
    QScrollArea* PageScroll() const;
    QWidget* ViewportParent() const;
    QWidget* NavBottom() const;
    QPushButton* OptionBackToAnamAuswahl() const;
    QLabel* PatientenNameTextField() const;
    QLabel* SeitenTitel() const;
    QWidget* EinfuehrungsText() const;
    QLabel* EinfuhrungsTextFeld() const;
    QLabel* EinfuehrungLogo() const;
    // The closing text and its logo, for the completion dialog.
    QLabel* AbschlussTextFeld() const { return abschluss.abschlussTextFeld; }
    QLabel* HinweisLogo() const { return abschluss.hinweisLogo; }
    const AbschlussTextPanel& Abschluss() const { return abschluss; }
    // The arrows, counter, dots and send button inside NavBottom().
    const NavigationBar& Navigation() const { return navigation; }
    StaffPasswordPrompt& PasswordPrompt() const { return *prompt; }

    // Width of both logo elements.
    int logoScaling = 200;
    // The introduction's line length where the screen is wide enough, in average characters.
    static constexpr int kIntroductionLineCharacters = 64;

signals:
    // The staff member confirmed with the password: back to the selection.
    void backToSelection();
    // A new form is built and shown.
    void formShown();
    // The form and everything of the patient on it are gone (a new form, the way back, the
    // return to the login screen).
    void formTornDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TitleCounter;

    void AdoptLogo(const QString& base64);
    void ShowIntroduction(const QString& text);
    void CoverPages();
    void FitIntroductionText();
    int IntroductionBoxWidth() const;
    void FitClosingText();

    Parts parts;
    std::unique_ptr<Ui::AnamneseScreenForm> form;
    std::unique_ptr<Ui::EinfuehrungsTextForm> intro;
    QWidget* introPanel = nullptr;
    int introTextMinimum = 0;
    NavigationBar navigation;
    AbschlussTextPanel abschluss;
    StaffPasswordPrompt* prompt = nullptr;
    StackingBar* bottomBar = nullptr;  // owned by the bottom bar
    QPixmap praxLogo;
    QString classicPageSheet;
    std::unique_ptr<TitleCounter> titleCounter;
    std::unique_ptr<LoadUI> builder;
};
