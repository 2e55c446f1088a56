#pragma once

#include <QString>

#include <functional>

// The settings written at start-up, in the order the link's start-up applies them: the layout
// is read first (so an absent layout means the classic one), then "schriftgroesse" = "40" and
// "ansicht" = "klassisch" are written where empty; stored values are handed to the options
// dialog's switches instead.
class StartupDefaults {
public:
    struct Hooks {
        std::function<void(const QString&)> schriftgroesseStored;
        std::function<void(const QString&)> ansichtStored;
    };
    using Read = std::function<QString(const QString& key)>;
    using Write = std::function<void(const QString& key, const QString& value)>;

    // Both steps in order; returns whether "ansicht" selected the print layout for this run.
    static bool apply(const Read& read, const Write& write, const Hooks& hooks = {});
    // The first step: true when the stored "ansicht" selects the print layout.
    static bool printLayoutSelected(const Read& read);
    // The second step: the font size and layout defaults, or the stored values to the hooks.
    static void writeDefaults(const Read& read, const Write& write, const Hooks& hooks = {});
};
