#pragma once

#include <QLatin1String>

// Every key of the settings store and of the protected credential store, in one place. Code
// that reads or writes a setting names it from here, never as a literal.
namespace SettingsKeys {

inline constexpr QLatin1String trelvoid{"trelvoid"};
inline constexpr QLatin1String signature{"signature"};
inline constexpr QLatin1String farbuebernahme{"farbuebernahme"};
inline constexpr QLatin1String uiColored{"uiColored"};
inline constexpr QLatin1String praxColor{"PraxColor"};
inline constexpr QLatin1String schriftgroesse{"schriftgroesse"};
inline constexpr QLatin1String ansicht{"ansicht"};
// A whole number: the position of the last chosen tenant.
inline constexpr QLatin1String selectedMandant{"SelectedMandant"};
inline constexpr QLatin1String korviok{"korviok"};
inline constexpr QLatin1String showKorviConnect{"showKorviConnect"};
// Prefix of the options-password lockout's count and time of the next try.
inline constexpr QLatin1String optionPasswordLockout{"optionpasswordLockout"};

// Values of "ansicht".
inline constexpr QLatin1String ansichtKlassisch{"klassisch"};
inline constexpr QLatin1String ansichtDruck{"druck"};

// Protected credential store.
inline constexpr QLatin1String optionpassword{"optionpassword"};
inline constexpr QLatin1String korvipw{"korvipw"};

}  // namespace SettingsKeys
