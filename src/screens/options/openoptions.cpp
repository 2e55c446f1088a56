/*
 * Opens, closes and presets the options panel. CheckForPassword decides whether a password window
 * comes up, and which one. While a password exists, CallOptions does not show a closed panel
 * itself: OptionPassword does so after a correct entry and reports back through onOptionsOpened,
 * so that the switches follow the stored settings. The member label keeps the title of the screen
 * underneath, to be put back when the panel closes.
 */
#include "screens/options/openoptions.h"

#include "platform/softassert.h"
#include "platform/ui/elements/togglegroup.h"
#include "platform/ui/layout/coverparent.h"
#include "platform/ui/layout/stackinggrid.h"
#include "screens/options/optionpassword.h"
#include "settings/apptext.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "ui_optionen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The stored "schriftgroesse" of each size switch, small to large.
constexpr std::array<QLatin1String, 3> kSizes = {QLatin1String("23"), QLatin1String("30"),
                                                 QLatin1String("40")};

// An on/off switch of the dialog says what it is set to.
void captionFollowsState(QAbstractButton* toggle) {
    const auto caption = [toggle](bool on) {
        toggle->setText(
            AppText::Main(on ? QStringLiteral("switchOn") : QStringLiteral("switchOff")));
    };
    // toggled is sent only on a change, so the first caption has to be set by hand.
    caption(toggle->isChecked());
    // The toggle is also the context object, so the connection ends together with it.
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, caption);
}

// Only ever switches on; releasing the other switches of a group is left to ToggleGroup.
void switchOn(QAbstractButton* toggle) {
    if (toggle && !toggle->isChecked()) {
        toggle->setChecked(true);
    }
}

}  // namespace

OpenOptions::Form OpenOptions::buildPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    Ui::OptionenForm form;
    form.setupUi(panel);
    // The behaviour tells the size switches apart by these names; "ß" is no identifier for
    // the form compiler.
    form.gross->setObjectName(QStringLiteral("groß"));
    captionFollowsState(form.Unterschrift);
    captionFollowsState(form.Farbuebernahme);
    // On a narrow screen each setting's name goes above its switches.
    new StackingGrid(form.zeilen, form.OptionenScroll->viewport());
    CoverParent::install(panel);
    panel->hide();
    Form result;
    result.panel = panel;
    result.trelvoField = form.TrelvoNr;
    result.signature = form.Unterschrift;
    result.farbuebernahme = form.Farbuebernahme;
    result.schriftgroesse = {form.klein, form.mittel, form.gross};
    result.ansicht = {form.klassisch, form.druck};
    result.datenschutzBtn = form.DatenschutzButton;
    result.closeButton = form.Schliessen;
    result.saveButton = form.Speichern;
    result.quitButton = form.AppBeenden;
    return result;
}

// optionPw, text and halvoClientNrPanel stay null here. The constructor asserts the first two, so
// they have to be filled in before the parts are passed on.
OpenOptions::Parts OpenOptions::Parts::from(const Form& form) {
    Parts parts;
    parts.optionMenue = form.panel;
    parts.toggleSignature = form.signature;
    parts.trelvoField = form.trelvoField;
    parts.datenschutzBtn = form.datenschutzBtn;
    parts.schriftgroesse = form.schriftgroesse;
    parts.ansicht = form.ansicht;
    parts.closeButton = form.closeButton;
    return parts;
}

OpenOptions::OpenOptions(Parts parts, QObject* parent)
    : QObject(parent),
      parts(parts),
      schriftGroup(new ToggleGroup(this)),
      ansichtGroup(new ToggleGroup(this)) {
    setObjectName(QStringLiteral("OpenOptions"));
    SOFT_ASSERT(parts.optionMenue && parts.optionPw && parts.text && parts.trelvoField);
    // One size and one view have to stay chosen, so a click on the active switch may not turn it
    // off.
    schriftGroup->setAllowSwitchOff(false);
    ansichtGroup->setAllowSwitchOff(false);
    for (QAbstractButton* toggle : parts.schriftgroesse) {
        if (toggle) {
            schriftGroup->addToggle(toggle);
        }
    }
    for (QAbstractButton* toggle : parts.ansicht) {
        if (toggle) {
            ansichtGroup->addToggle(toggle);
        }
    }
    if (parts.toggleSignature) {
        parts.toggleSignature->setChecked(Global::ToggleSignature());
    }
    if (parts.optionPw) {
        // After a correct entry OptionPassword shows the panel without going through CallOptions,
        // so the switches are set from this hook as well.
        parts.optionPw->onOptionsOpened = [this] {
            SetSchriftgroesseToggle();
            setAnsichtToggle();
        };
    }
    if (parts.closeButton) {
        connect(parts.closeButton, &QAbstractButton::clicked, this, &OpenOptions::CloseOptions);
    }
}

OpenOptions::~OpenOptions() = default;

QString OpenOptions::Konfiguration() {
    return AppText::Main(QStringLiteral("optionsTitle"));
}

QString OpenOptions::AnamnesebogenAuswahl() {
    return AppText::Main(QStringLiteral("selectionTitle"));
}

bool OpenOptions::IsOpen() const {
    // isHidden() is the panel's own state: it counts as open even while a parent is not visible.
    return parts.optionMenue && !parts.optionMenue->isHidden();
}

void OpenOptions::CheckForPassword() {
    // The title has to be kept before a password is entered, because OptionPassword writes the
    // options title into the same line when it opens the panel.
    rememberLabel();
    if (parts.datenschutzBtn) {
        parts.datenschutzBtn->show();
    }
    parts.trelvoField->setText(Global::GetTrelvoID());
    OptionPassword& pw = *parts.optionPw;
    // CallOptions hides a panel that is open, so a call from the open options closes them.
    if (IsOpen() && !pw.CheckForAllWindowsActive()) {
        CallOptions();
        return;
    }
    if (!OptionPassword::HasOptionPassword()) {
        pw.SetWindow(OptionPassword::createAppPassword, true, true);
        return;
    }
    // With a password set, the check window toggles: the first call shows it with its backdrop,
    // the next one takes both away.
    if (!pw.CheckForActive(OptionPassword::passwordCheck)) {
        pw.SetWindow(OptionPassword::passwordCheck, true, true);
        return;
    }
    pw.SetWindow(OptionPassword::passwordCheck, false, false);
}

void OpenOptions::CallOptions() {
    if (parts.halvoClientNrPanel && !parts.halvoClientNrPanel->isHidden()) {
        parts.halvoClientNrPanel->hide();
    }
    rememberLabel();
    // Only opening asks for the password; a panel that is already open goes on to be hidden below.
    if (!IsOpen() && OptionPassword::HasOptionPassword()) {
        parts.optionPw->SetWindow(OptionPassword::passwordCheck, true, true);
        return;
    }
    setTitle(Konfiguration());
    SetSchriftgroesseToggle();
    setAnsichtToggle();
    if (!IsOpen()) {
        parts.optionMenue->show();
        parts.optionMenue->raise();
        return;
    }
    if (parts.optionPw->CheckForActive(OptionPassword::background)) {
        parts.optionPw->ActivateBackground(false);
    }
    parts.optionMenue->hide();
    setTitle(label);
}

void OpenOptions::SetSchriftgroesseToggle() {
    SetSchriftgroesseToggle(Global::Settings().Get(SettingsKeys::schriftgroesse));
}

void OpenOptions::SetSchriftgroesseToggle(const QString& schriftgroesse) {
    for (std::size_t i = 0; i < parts.schriftgroesse.size(); ++i) {
        // Both arrays share the index, and the stored text is compared as it stands: "30" turns on
        // the second switch, while a value like "35" matches none and leaves the group as it was.
        if (schriftgroesse == kSizes[i]) {
            switchOn(parts.schriftgroesse[i]);
        }
    }
}

void OpenOptions::setAnsichtToggle() {
    setAnsichtToggle(Global::Settings().Get(SettingsKeys::ansicht));
}

void OpenOptions::setAnsichtToggle(const QString& ansicht) {
    // A stored value that is neither of the two leaves the view switches unchanged.
    if (ansicht == SettingsKeys::ansichtKlassisch) {
        switchOn(parts.ansicht[0]);
    } else if (ansicht == SettingsKeys::ansichtDruck) {
        switchOn(parts.ansicht[1]);
    }
}

void OpenOptions::CloseOptions() {
    // Without this check a close with no panel open would overwrite the title of the screen that
    // is showing.
    if (!IsOpen()) {
        return;
    }
    // The title line goes back to what the screen under the options showed; a fixed
    // selection title would stay on every screen after it.
    setTitle(label.isEmpty() ? AnamnesebogenAuswahl() : label);
    parts.optionMenue->hide();
}

void OpenOptions::ResetText(QLineEdit* field) {
    if (field) {
        field->clear();
    }
}

void OpenOptions::ResetText() {
    setTitle(label);
}

void OpenOptions::rememberLabel() {
    // The options' own title is not kept. A call with the panel open would otherwise replace the
    // earlier title, and closing would leave the options title standing.
    if (parts.text && !parts.text->text().contains(Konfiguration())) {
        label = parts.text->text();
    }
}

void OpenOptions::setTitle(const QString& title) {
    if (parts.text) {
        parts.text->setText(title);
    }
}
