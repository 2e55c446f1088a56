/*
 * Writes the choices of the options panel to the global settings and reconnects when the client
 * number has changed. SaveAllSettings runs the single savers in a fixed order: the client number
 * is stored first, because connectToPractice looks up the stored number and needs to know whether
 * it changed. The font size is stored before the form on screen is told to take it.
 */
#include "screens/options/savesettings.h"

#include "platform/softassert.h"
#include "screens/options/openoptions.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Translates a toggle's object name into the font size to store. An unknown name gives an empty
// string, which saveSchriftgroesse takes as nothing to store.
QString sizeOf(const QString& switchName) {
    if (switchName == u"klein") {
        return QStringLiteral("23");
    }
    if (switchName == u"mittel") {
        return QStringLiteral("30");
    }
    if (switchName == u"groß") {
        return QStringLiteral("40");
    }
    return QString();
}

}  // namespace

SaveSettings::Parts SaveSettings::Parts::from(const OpenOptions::Form& form, OpenOptions* options) {
    Parts parts;
    parts.trelvoid = form.trelvoField;
    parts.optionPanel = form.panel;
    parts.options = options;
    parts.signature = form.signature;
    parts.farbuebernahme = form.farbuebernahme;
    parts.schriftgroesse = {form.schriftgroesse.begin(), form.schriftgroesse.end()};
    parts.ansicht = {form.ansicht.begin(), form.ansicht.end()};
    parts.saveButton = form.saveButton;
    return parts;
}

SaveSettings::SaveSettings(Parts parts, QObject* parent)
    : QObject(parent), parts(std::move(parts)) {
    setObjectName(QStringLiteral("SaveSettings"));
    // The parameter hides the member of the same name and has been moved from, so the body must go
    // through `this->parts`.
    SOFT_ASSERT(this->parts.trelvoid && this->parts.options);
    if (this->parts.farbuebernahme) {
        // The switch starts at the stored value, because saveFarbuebernahme writes its state on
        // every save, touched or not.
        this->parts.farbuebernahme->setChecked(Global::GetFarbuebernahme());
    }
    if (this->parts.saveButton) {
        connect(this->parts.saveButton, &QAbstractButton::clicked, this,
                &SaveSettings::SaveAllSettings);
    }
}

void SaveSettings::SaveAllSettings() {
    // Taken before the field is cleared below; connectToPractice needs the typed text, not just
    // the stored number.
    const QString entry = parts.trelvoid ? parts.trelvoid->text() : QString();
    const bool changed = saveTrelvoID();
    if (parts.optionPanel && !parts.optionPanel->isHidden()) {
        parts.optionPanel->hide();
    }
    saveSignature();
    saveFarbuebernahme();
    connectToPractice(entry, changed);
    if (parts.trelvoid) {
        parts.trelvoid->clear();
    }
    saveSchriftgroesse();
    saveAnsicht();
    if (parts.ChangeFontSize)
        parts.ChangeFontSize(Global::Settings().GetInt(SettingsKeys::schriftgroesse));
    if (parts.options) {
        parts.options->ResetText();
    }
}

// Returns true only when a new number was stored. An empty field or the number already stored
// changes nothing, so saving other options causes no new login.
bool SaveSettings::saveTrelvoID() {
    const QString entry = parts.trelvoid ? parts.trelvoid->text() : QString();
    if (entry.isEmpty() || entry == Global::GetTrelvoID()) {
        return false;
    }
    Global::SetTrelvoID(entry);
    return true;
}

void SaveSettings::saveSignature() {
    // The setting is written and the send options refreshed only when the switch differs from the
    // stored value.
    if (parts.signature && parts.signature->isChecked() != Global::ToggleSignature()) {
        Global::Settings().Set(SettingsKeys::signature, flag(parts.signature->isChecked()));
        if (parts.InitButton)
            parts.InitButton();
    }
}

void SaveSettings::saveFarbuebernahme() {
    if (!parts.farbuebernahme) {
        return;
    }
    const bool on = parts.farbuebernahme->isChecked();
    Global::Settings().Set(SettingsKeys::farbuebernahme, flag(on));
    if (!on) {
        // Switching this off also switches uiColored off; switching it on leaves uiColored as it
        // was.
        Global::Settings().Set(SettingsKeys::uiColored, flag(false));
    }
}

// Without a practice every save looks it up again. Once one is known, any other number is
// another practice: the old one's session, tenant and form must go before the next login, so
// a changed number always logs in anew, whether or not a Korvi session is open.
void SaveSettings::connectToPractice(const QString& entry, bool changed) {
    const Link& link = parts.link;
    // A hook that is not set counts as no known practice, so the lookup branch is taken.
    if (!(link.EServiceSessionOK && link.EServiceSessionOK())) {
        // The test is on the typed text, the lookup on the stored number: an empty field still
        // looks up the number stored earlier, while typing the placeholder stores it without a
        // lookup.
        if (entry != PlaceholderTrelvoID()) {
            if (link.GetHalvoUID)
                link.GetHalvoUID(Global::GetTrelvoID());
        }
        return;
    }
    if (changed) {
        // The old session is cleared before the new login starts.
        if (link.ClearStartSessionConnection)
            link.ClearStartSessionConnection();
        if (link.Relogin)
            link.Relogin(false);
    }
}

void SaveSettings::saveSchriftgroesse() {
    for (const QAbstractButton* toggle : std::as_const(parts.schriftgroesse)) {
        const QString size = sizeOf(toggle->objectName());
        // If several toggles are checked, the last in the list wins; if none is, the stored size
        // stays.
        if (toggle->isChecked() && !size.isEmpty()) {
            Global::Settings().Set(SettingsKeys::schriftgroesse, size);
        }
    }
}

void SaveSettings::saveAnsicht() {
    for (const QAbstractButton* toggle : std::as_const(parts.ansicht)) {
        const QString name = toggle->objectName();
        // The object name itself is the stored value, so only the two known names may pass.
        if (toggle->isChecked() &&
            (name == SettingsKeys::ansichtKlassisch || name == SettingsKeys::ansichtDruck)) {
            Global::Settings().Set(SettingsKeys::ansicht, name);
        }
    }
}
