#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class OptionPassword;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;
class ToggleGroup;

// Opens and closes the options dialog ("Konfiguration") behind its password, and sets the
// dialog's switches from the stored settings.
class OpenOptions : public QObject {
    Q_OBJECT
public:
    // The options panel from the screen design and its controls.
    struct Form {
        QWidget* panel = nullptr;
        QLineEdit* trelvoField = nullptr;
        QAbstractButton* signature = nullptr;
        QAbstractButton* farbuebernahme = nullptr;
        std::array<QAbstractButton*, 3> schriftgroesse{};  // "klein", "mittel", "groß"
        std::array<QAbstractButton*, 2> ansicht{};         // "klassisch", "druck"
        QAbstractButton* datenschutzBtn = nullptr;
        QAbstractButton* closeButton = nullptr;
        QAbstractButton* saveButton = nullptr;
        // Ends the app for the practice's IT; the options were opened with the password.
        QAbstractButton* quitButton = nullptr;
    };

    struct Parts {
        QWidget* optionMenue = nullptr;
        OptionPassword* optionPw = nullptr;
        QAbstractButton* toggleSignature = nullptr;
        QLabel* text = nullptr;  // the top bar's title line
        QLineEdit* trelvoField = nullptr;
        QWidget* halvoClientNrPanel = nullptr;  // optional
        QAbstractButton* datenschutzBtn = nullptr;
        std::array<QAbstractButton*, 3> schriftgroesse{};
        std::array<QAbstractButton*, 2> ansicht{};
        QAbstractButton* closeButton = nullptr;  // optional

        // Everything of `form`; the root adds the password windows and the title line.
        static Parts from(const Form& form);
    };

    // The options panel, hidden, covering `parent`.
    static Form buildPanel(QWidget* parent);

    explicit OpenOptions(Parts parts, QObject* parent = nullptr);
    ~OpenOptions() override;

    // The top bar's titles while the options are open and after they close.
    static QString Konfiguration();
    static QString AnamnesebogenAuswahl();

    bool IsOpen() const;

    void CheckForPassword();
    void CallOptions();
    void SetSchriftgroesseToggle();
    void SetSchriftgroesseToggle(const QString& schriftgroesse);
    void setAnsichtToggle();
    void setAnsichtToggle(const QString& ansicht);
    void CloseOptions();
    void ResetText(QLineEdit* field);
    void ResetText();

    QString label;

private:
    void rememberLabel();
    void setTitle(const QString& title);

    Parts parts;
    ToggleGroup* schriftGroup;
    ToggleGroup* ansichtGroup;
};
