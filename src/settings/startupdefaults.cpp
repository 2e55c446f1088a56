/*
 * Reads the layout choice, then fills in a missing font size and layout or passes the existing
 * values to optional hooks.
 */
#include "settings/startupdefaults.h"

#include "settings/settingskeys.h"

namespace {

// An empty text counts as missing. A default just written is not reported to the hook.
void writeDefault(const StartupDefaults::Read& read, const StartupDefaults::Write& write,
                  const QString& key, const QString& value,
                  const std::function<void(const QString&)>& stored) {
    const QString current = read(key);
    if (current.isEmpty())
        write(key, value);
    else if (stored)
        stored(current);
}

}  // namespace

bool StartupDefaults::printLayoutSelected(const Read& read) {
    return read(SettingsKeys::ansicht) == SettingsKeys::ansichtDruck;
}

void StartupDefaults::writeDefaults(const Read& read, const Write& write, const Hooks& hooks) {
    writeDefault(read, write, SettingsKeys::schriftgroesse, QStringLiteral("40"),
                 hooks.schriftgroesseStored);
    writeDefault(read, write, SettingsKeys::ansicht, SettingsKeys::ansichtKlassisch,
                 hooks.ansichtStored);
}

bool StartupDefaults::apply(const Read& read, const Write& write, const Hooks& hooks) {
    // Taken before the hooks run, so one that changes the layout cannot alter the result for this
    // run.
    const bool print = printLayoutSelected(read);
    writeDefaults(read, write, hooks);
    return print;
}
