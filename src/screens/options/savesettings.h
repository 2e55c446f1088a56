#pragma once

#include "screens/options/openoptions.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

// Stores the choices of the options dialog and acts on a changed client number.
class SaveSettings : public QObject {
    Q_OBJECT
public:
    // What saving needs of the practice-server link.
    struct Link {
        std::function<bool()> EServiceSessionOK;
        std::function<void(const QString& trelvoId)> GetHalvoUID;
        std::function<void()> ClearStartSessionConnection;
        // Tears the form down, forgets tenant and patient, returns to Login, reconnects.
        std::function<void(bool)> Relogin;
    };

    struct Parts {
        QLineEdit* trelvoid = nullptr;
        QWidget* optionPanel = nullptr;
        OpenOptions* options = nullptr;
        QAbstractButton* signature = nullptr;
        QAbstractButton* farbuebernahme = nullptr;
        QList<QAbstractButton*> schriftgroesse;  // told apart by "klein", "mittel", "groß"
        QList<QAbstractButton*> ansicht;         // told apart by "klassisch", "druck"
        QAbstractButton* saveButton = nullptr;   // optional
        Link link;
        // The completion dialog refreshes its send options (signature or not).
        std::function<void()> InitButton;
        // The form on screen takes the stored font size.
        std::function<void(int schriftgroesse)> ChangeFontSize;

        // The controls of the options panel; the root adds the link and the two hooks.
        static Parts from(const OpenOptions::Form& form, OpenOptions* options);
    };

    // A client number that only fills the field: saving it starts no lookup.
    static QString PlaceholderTrelvoID() { return QStringLiteral("1234567890"); }

    explicit SaveSettings(Parts parts, QObject* parent = nullptr);

    void SaveAllSettings();

private:
    bool saveTrelvoID();
    void saveSignature();
    void saveFarbuebernahme();
    void connectToPractice(const QString& entry, bool changed);
    void saveSchriftgroesse();
    void saveAnsicht();

    Parts parts;
};
