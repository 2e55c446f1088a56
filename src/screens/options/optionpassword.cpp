/*
 * Guards the options with a password and runs the windows around it. An entry goes from
 * OpenOptionWindow through CheckInBackground to ApplyCheck, which opens the panel or counts a
 * failure. The way round a forgotten password goes from ShowPassword to CheckForKorviPW, whose
 * success sets korviConfirmed_; CreateNewPassword requires that flag, and SavePassword does when a
 * password already exists. Both ways share lockout_, so failures in one also block the other.
 * Windows are switched through SetWindow, which keeps the backdrop, the layer and the focus in
 * step.
 */
#include "screens/options/optionpassword.h"

#include "settings/apptext.h"

#include "platform/credentialstore.h"
#include "platform/frameloop.h"
#include "platform/passwordhash.h"
#include "platform/softassert.h"
#include "platform/ui/layout/coverparent.h"
#include "screens/logging.h"
#include "settings/global.h"
#include "settings/messageoverlay.h"
#include "settings/settingskeys.h"
#include "ui_optionpassword.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <future>

namespace {

void setShown(QWidget* widget, bool shown) {
    // isHidden() is the widget's own state whatever its parents do, so a window can be switched
    // while the layer around it is still hidden.
    if (widget && widget->isHidden() == shown) {
        widget->setVisible(shown);
    }
}

bool isShown(const QWidget* widget) {
    return widget && !widget->isHidden();
}

}  // namespace

OptionPassword::Parts OptionPassword::buildWindows(QWidget* parent) {
    auto* layer = new QWidget(parent);
    Ui::OptionPasswordForm form;
    form.setupUi(layer);
    CoverParent::install(layer);
    Parts parts;
    parts.layer = layer;
    // SetWindow and CheckForActive index this array with the window constants, so its order has to
    // follow theirs.
    parts.windows = {form.PasswortHintergrund, form.PasswortAbfrage, form.PasswortErstellen,
                     form.PasswortAnzeigen};
    parts.appPassword = form.AppPasswort;
    parts.errorText = form.FehlerText;
    parts.waitText = form.Wartezeit;
    parts.confirmButton = form.AbfrageBestaetigen;
    parts.forgotButton = form.PasswortVergessen;
    parts.cancelCheckButton = form.AbfrageAbbrechen;
    parts.password = form.NeuesPasswort;
    parts.passwordRepeat = form.PasswortWiederholen;
    parts.savePasswordButton = form.ErstellenSpeichern;
    parts.cancelCreateButton = form.ErstellenAbbrechen;
    parts.showPasswordText = form.PasswortAnzeigeText;
    parts.closeShowButton = form.AnzeigenSchliessen;
    parts.newPasswordButton = form.PasswortNeuVergeben;
    parts.tippPanel = form.TippPanel;
    parts.korviConfirmButton = form.KorviBestaetigen;
    parts.korviPasswordPanel = form.KorviPasswortPanel;
    parts.korviPasswordInput = form.KorviPasswort;
    parts.korviCheckButton = form.KorviPruefen;
    parts.korviErrorText = form.KorviFehler;
    for (QWidget* hidden :
         {static_cast<QWidget*>(form.FehlerText), static_cast<QWidget*>(form.Wartezeit),
          static_cast<QWidget*>(form.TippPanel), static_cast<QWidget*>(form.KorviPasswortPanel),
          static_cast<QWidget*>(form.KorviFehler)}) {
        hidden->hide();
    }
    // Hiding the layer alone would not do: all four windows would count as shown, and would appear
    // together as soon as the layer does.
    for (QWidget* window : parts.windows) {
        window->hide();
    }
    layer->hide();
    return parts;
}

QString OptionPassword::Konfiguration() {
    return AppText::Main(QStringLiteral("optionsTitle"));
}

OptionPassword::OptionPassword(Parts parts, QObject* parent)
    : QObject(parent), parts(std::move(parts)) {
    setObjectName(QStringLiteral("OptionPassword"));
    for (QWidget* window : this->parts.windows) {
        childWindows.append(window);
    }
    comeFromTipp = false;
    SOFT_ASSERT(this->parts.loop && this->parts.appPassword && this->parts.password &&
                this->parts.passwordRepeat);
    if (this->parts.loop) {
        lockout_.AttachTo(Global::settingsStore(), SettingsKeys::optionPasswordLockout,
                          this->parts.loop->now());
    }
    connectButtons();
}

OptionPassword::~OptionPassword() = default;

void OptionPassword::connectButtons() {
    // A button missing from the parts is skipped, so a caller may leave one out.
    const auto onClick = [this](QAbstractButton* button, void (OptionPassword::*action)()) {
        if (button) {
            connect(button, &QAbstractButton::clicked, this, action);
        }
    };
    onClick(parts.confirmButton, &OptionPassword::OpenOptionWindow);
    onClick(parts.forgotButton, &OptionPassword::showTipp);
    onClick(parts.cancelCheckButton, &OptionPassword::hideCheckWindow);
    onClick(parts.savePasswordButton, &OptionPassword::SavePassword);
    onClick(parts.cancelCreateButton, &OptionPassword::cancelCreate);
    onClick(parts.closeShowButton, &OptionPassword::CloseWindow);
    onClick(parts.newPasswordButton, &OptionPassword::CreateNewPassword);
    onClick(parts.korviConfirmButton, &OptionPassword::ShowPassword);
    onClick(parts.korviCheckButton, &OptionPassword::CheckForKorviPW);
    if (parts.appPassword) {
        // Enter takes the same path as the button, so a running check or a lock stops it as well.
        connect(parts.appPassword, &QLineEdit::returnPressed, this,
                &OptionPassword::OpenOptionWindow);
    }
    if (parts.korviPasswordInput) {
        connect(parts.korviPasswordInput, &QLineEdit::returnPressed, this,
                &OptionPassword::CheckForKorviPW);
    }
}

bool OptionPassword::HasOptionPassword() {
    CredentialStore* store = Global::credentialStore();
    // A missing credential store reads the same as no password set.
    return store && store->has(SettingsKeys::optionpassword);
}

void OptionPassword::SetWindow(int window, bool activateWindow, bool activateBackground) {
    // The backdrop is switched even when the window number is out of range; only the steps after
    // it need a valid index.
    ActivateBackground(activateBackground);
    if (window < 0 || window >= int(parts.windows.size())) {
        return;
    }
    QWidget* target = parts.windows[std::size_t(window)];
    setShown(target, activateWindow);
    // Closing the check window takes the hint and the Korvi panel with it; left open, they would
    // still be there the next time it appears.
    if (window == passwordCheck && !activateWindow) {
        setShown(parts.tippPanel, false);
        setShown(parts.korviPasswordPanel, false);
    }
    // Comes before the focus, so that the layer is already shown and in front when a field
    // receives it.
    syncLayer();
    if (activateWindow && window == passwordCheck && parts.appPassword) {
        parts.appPassword->setFocus();
    } else if (activateWindow && window == createAppPassword && parts.password) {
        parts.password->setFocus();
    }
}

bool OptionPassword::CheckForActive(int window) const {
    return window >= 0 && window < int(parts.windows.size()) &&
           isShown(parts.windows[std::size_t(window)]);
}

void OptionPassword::ActivateBackground(bool on) {
    setShown(parts.windows[background], on);
    syncLayer();
}

bool OptionPassword::CheckForAllWindowsActive() const {
    for (int window = background; window <= showPassword; ++window) {
        if (!CheckForActive(window)) {
            return false;
        }
    }
    return true;
}

void OptionPassword::OpenOptionWindow() {
    QLineEdit* entry = parts.appPassword;
    // checking_ keeps a second Enter or click from starting another hash before the first verdict
    // has been counted.
    if (!entry || checking_) {
        return;
    }
    // A wait carried over from before a restart shows itself at the first try.
    if (lockout_.IsLocked(parts.loop->now())) {
        lock();
        return;
    }
    const QString entered = entry->text();
    CredentialStore* store = Global::credentialStore();
    // An empty entry is no guess: it is refused without counting.
    if (entered.isEmpty() || store == nullptr) {
        ApplyCheck(entered, false);
        return;
    }
    // The slow hash runs beside the interface, which shows that it waits.
    checking_ = true;
    ShowChecking(true);
    parts.loop->start(CheckInBackground(store->get(SettingsKeys::optionpassword), entered), this);
}

// The strings are taken by value, since the coroutine runs on after the caller's locals are gone;
// the thread gets copies of its own for the same reason.
Task OptionPassword::CheckInBackground(QString record, QString entered) {
    std::future<bool> verdict = std::async(std::launch::async, [record, entered] {
        // An empty record matches nothing, whatever was entered.
        return !record.isEmpty() && PasswordHash::verify(record, entered);
    });
    // Asking with a zero wait once per frame keeps the interface drawing; calling get() straight
    // away would block it until the hash is done.
    while (verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_await parts.loop->nextFrame();
    }
    checking_ = false;
    // The controls are enabled before ApplyCheck runs. A disabled field could not take the focus
    // it sets, and enabling them afterwards would undo a lock it has just put on.
    ShowChecking(false);
    ApplyCheck(entered, verdict.get());
}

void OptionPassword::ShowChecking(bool on) {
    for (QWidget* control :
         {static_cast<QWidget*>(parts.appPassword), static_cast<QWidget*>(parts.confirmButton)}) {
        if (control) {
            control->setEnabled(!on);
        }
    }
    if (!parts.overlay) {
        return;
    }
    if (on) {
        parts.overlay->SetText(mainText(QStringLiteral("passwordChecking")), false);
    } else if (parts.overlay->IsOpen()) {
        parts.overlay->CloseFortschrittText();
    }
}

void OptionPassword::ApplyCheck(const QString& entered, bool matches) {
    QLineEdit* entry = parts.appPassword;
    if (matches) {
        lockout_.RecordSuccess();
        if (parts.optionMenue && parts.optionMenue->isHidden()) {
            // Once the last window is hidden, syncLayer hides the layer too, so nothing of it lies
            // over the panel shown next.
            for (int window = showPassword; window >= background; --window) {
                SetWindow(window, false, false);
            }
            parts.optionMenue->show();
            parts.optionMenue->raise();
            if (onOptionsOpened)
                onOptionsOpened();
            setShown(parts.errorText, false);
            if (parts.text) {
                parts.text->setText(Konfiguration());
            }
        }
    } else {
        if (!entered.isEmpty()) {
            lockout_.RecordFailure(parts.loop->now());
        }
        setShown(parts.errorText, true);
        // Asked again after counting, as this very failure may start the wait. lock() then hides
        // the error text shown just above and puts the countdown in its place.
        if (lockout_.IsLocked(parts.loop->now())) {
            lock();
        }
    }
    // setText, not clear(): clear() would keep the password in the field's undo history.
    entry->setText(QString());
    entry->setFocus();
}

void OptionPassword::SavePassword() {
    const QString entered = parts.password->text();
    // Both this refusal and the one for an empty entry leave the window open and the fields as
    // typed, for another try.
    if (entered != parts.passwordRepeat->text()) {
        if (parts.overlay) {
            parts.overlay->SetText(message(QStringLiteral("passwordMismatch")), true);
        }
        return;
    }
    // An empty password would silently remove the guard.
    if (entered.isEmpty()) {
        if (parts.overlay) {
            parts.overlay->SetText(message(QStringLiteral("emptyOptionPassword")), true);
        }
        return;
    }
    // Only a confirmed Korvi login replaces an existing password.
    if (HasOptionPassword() && !korviConfirmed_) {
        qCWarning(lcScreens) << "options password not replaced: no confirmed Korvi login";
        return;
    }
    CredentialStore* store = Global::credentialStore();
    if (!SOFT_ASSERT(store)) {
        return;
    }
    store->remove(SettingsKeys::optionpassword);
    if (const Status stored = store->set(SettingsKeys::optionpassword, entered); !stored) {
        qCWarning(lcScreens).noquote() << "options password not stored:" << stored.error();
    }
    parts.password->setText(QString());
    parts.passwordRepeat->setText(QString());
    comeFromTipp = false;
    // A confirmation is good for one new password; the next change needs the Korvi login again.
    korviConfirmed_ = false;
    if (CheckForActive(createAppPassword)) {
        SetWindow(createAppPassword, false, CheckForActive(background));
    }
    if (CheckForActive(background)) {
        ActivateBackground(false);
    }
}

void OptionPassword::CreateNewPassword() {
    if (!korviConfirmed_) {
        qCWarning(lcScreens) << "a new options password needs a confirmed Korvi login first";
        return;
    }
    comeFromTipp = true;
    setShown(parts.tippPanel, false);
    if (CheckForActive(passwordCheck)) {
        // The backdrop stays on while the check and show windows go, so the screen behind is not
        // uncovered before the create window comes.
        SetWindow(passwordCheck, false, true);
    }
    if (CheckForActive(showPassword)) {
        SetWindow(showPassword, false, true);
    }
    if (!CheckForActive(createAppPassword)) {
        SetWindow(createAppPassword, true, true);
    }
}

// Shows no password: it opens the entry for the Korvi password. The window that follows a correct
// one is opened by CheckForKorviPW.
void OptionPassword::ShowPassword() {
    // The hint has been read; the small screens need its room.
    setShown(parts.tippPanel, false);
    if (parts.korviPasswordPanel && parts.korviPasswordPanel->isHidden()) {
        parts.korviPasswordPanel->show();
    }
    if (parts.korviPasswordInput) {
        parts.korviPasswordInput->setFocus();
    }
}

void OptionPassword::CheckForKorviPW() {
    QLineEdit* entry = parts.korviPasswordInput;
    if (!entry || lockout_.IsLocked(parts.loop->now())) {
        return;
    }
    const QString entered = entry->text();
    // The field is emptied before the entry is judged, so each way out below leaves no password
    // standing in it.
    entry->setText(QString());
    if (entered.isEmpty()) {
        showKorviError(message(QStringLiteral("korviPasswordWrong")));
        return;
    }
    // Has three outcomes: right, wrong, or no value when there is nothing to compare with. The
    // last is reported as unavailable and not counted as a failure. The session's check is asked
    // only when Global holds no login password.
    std::optional<bool> confirmed;
    if (!Global::GetKorviLoginPW().isEmpty()) {
        confirmed = Global::KorviLoginPWMatches(entered);
    } else if (parts.sessionLoginMatches) {
        confirmed = parts.sessionLoginMatches(entered);
    }
    if (!confirmed) {
        showKorviError(message(QStringLiteral("korviPasswordUnavailable")));
        return;
    }
    if (!*confirmed) {
        // The same counter as the check window: this way round is no way to guess either.
        lockout_.RecordFailure(parts.loop->now());
        showKorviError(message(QStringLiteral("korviPasswordWrong")));
        if (lockout_.IsLocked(parts.loop->now())) {
            lock();
        }
        return;
    }
    lockout_.RecordSuccess();
    korviConfirmed_ = true;
    setShown(parts.korviErrorText, false);
    // Takes the hint and the Korvi panel away with the check window, but keeps the backdrop for
    // the window opened below.
    SetWindow(passwordCheck, false, true);
    if (parts.showPasswordText) {
        // The entry is checked against a hash, so this window can only show a notice, not the
        // password.
        parts.showPasswordText->setText(mainText(QStringLiteral("passwordNotShown")));
    }
    SetWindow(showPassword, true, true);
}

void OptionPassword::CloseWindow() {
    if (CheckForActive(showPassword)) {
        SetWindow(showPassword, false, CheckForActive(background));
    }
    // Closing the window without choosing a new password gives the confirmation up.
    korviConfirmed_ = false;
    // Nothing left in front of the backdrop: it would only block the screen.
    if (!CheckForActive(passwordCheck) && !CheckForActive(createAppPassword)) {
        ActivateBackground(false);
    }
}

void OptionPassword::OpenCreateAppPassword() {
    if (HasOptionPassword()) {
        return;
    }
    // Never over a patient's form: the next session start asks again.
    if (parts.loginScreenShown && !parts.loginScreenShown()) {
        return;
    }
    SetWindow(createAppPassword, true, true);
}

void OptionPassword::showTipp() {
    setShown(parts.tippPanel, true);
}

void OptionPassword::hideCheckWindow() {
    // Turns the backdrop off as well; a lock that is running goes on with the window closed.
    SetWindow(passwordCheck, false, false);
}

void OptionPassword::cancelCreate() {
    // Neither the typed passwords nor the Korvi confirmation may be left for the next time the
    // window opens.
    parts.password->setText(QString());
    parts.passwordRepeat->setText(QString());
    comeFromTipp = false;
    korviConfirmed_ = false;
    SetWindow(createAppPassword, false, false);
}

void OptionPassword::lock() {
    // Covers the controls of both ways in, the options password and the Korvi password, because
    // they share one counter.
    for (QWidget* control :
         {static_cast<QWidget*>(parts.appPassword), static_cast<QWidget*>(parts.confirmButton),
          static_cast<QWidget*>(parts.korviPasswordInput),
          static_cast<QWidget*>(parts.korviCheckButton)}) {
        if (control) {
            control->setEnabled(false);
        }
    }
    setShown(parts.errorText, false);
    showCountdown(lockout_.SecondsLeft(parts.loop->now()));
    // A call during a running wait refreshes the number shown but starts no second countdown.
    if (countdownTask == 0 || !parts.loop->isRunning(countdownTask)) {
        countdownTask = parts.loop->start(countdown(), this);
    }
}

Task OptionPassword::countdown() {
    for (;;) {
        // Read from the lockout each round and not counted down here, so a late wake-up or a
        // changed wait still gives the right number.
        const double left = lockout_.SecondsLeft(parts.loop->now());
        if (left <= 0.0) {
            break;
        }
        // With 4.3 seconds left the text says 5 and the pause is 4.3 - 5 + 1 = 0.3 seconds, up to
        // 4.0. With exactly 4.0 left it says 4 and the pause is a full second.
        showCountdown(left);
        // Wake when the whole number shown changes.
        co_await parts.loop->seconds(left - std::ceil(left) + 1.0);
    }
    endLock();
}

void OptionPassword::showCountdown(double secondsLeft) {
    if (!parts.waitText) {
        return;
    }
    // Rounded up, so 0.2 seconds left still reads as 1 and not as 0.
    const int shown = int(std::ceil(secondsLeft));
    parts.waitText->setText(message(QStringLiteral("optionPasswordLocked")).arg(shown));
    setShown(parts.waitText, true);
}

void OptionPassword::endLock() {
    // The countdown calls this as its last step and may still count as running, so its id is
    // cleared by hand; the next lock() then starts a new one.
    countdownTask = 0;
    for (QWidget* control :
         {static_cast<QWidget*>(parts.appPassword), static_cast<QWidget*>(parts.confirmButton),
          static_cast<QWidget*>(parts.korviPasswordInput),
          static_cast<QWidget*>(parts.korviCheckButton)}) {
        if (control) {
            control->setEnabled(true);
        }
    }
    setShown(parts.waitText, false);
    // Disabling the field took its focus away. It gets it back only if the check window is still
    // open.
    if (CheckForActive(passwordCheck) && parts.appPassword) {
        parts.appPassword->setFocus();
    }
}

void OptionPassword::showKorviError(const QString& text) {
    if (parts.korviErrorText) {
        parts.korviErrorText->setText(text);
        setShown(parts.korviErrorText, true);
    }
}

void OptionPassword::syncLayer() {
    if (!parts.layer) {
        return;
    }
    bool any = false;
    for (const QWidget* window : parts.windows) {
        any = any || isShown(window);
    }
    // The layer covers its parent, so it has to go with the last window or it would lie over the
    // screen with nothing on it. While a window is shown, raise() puts it above panels that were
    // raised in the meantime.
    setShown(parts.layer, any);
    if (any) {
        parts.layer->raise();
    }
}

QString OptionPassword::mainText(const QString& key) const {
    // Without a lookup the text is empty; the key itself does not reach the screen.
    return parts.lookupText ? parts.lookupText(key) : QString();
}

QString OptionPassword::message(const QString& key) const {
    return parts.lookupMessage ? parts.lookupMessage(key) : QString();
}
