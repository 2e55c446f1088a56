#pragma once

#include <QList>
#include <QPointer>

#include <nlohmann/json.hpp>
#include <optional>

class QColor;
struct ModuleColors;
class QLabel;
class QWidget;
class WindowModule;

// What one kind of module does with its template copy: finds and sets up its controls, turns
// them into the answer and takes part in the font and colour passes. WindowModule holds the
// entry and the controls the behaviour names; a kind adds only what is its own.
class ModuleKind {
public:
    virtual ~ModuleKind() = default;

    // Finds the kind's controls in the module's template copy and sets them from the answer.
    virtual void Setup(WindowModule& module) = 0;
    // The answer object {"lfdfragebogenentry", "antwort"}, or nothing.
    virtual std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const = 0;

    // Plain texts whose size follows the font size.
    virtual void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const;
    // Rich texts likewise; the question label unless the kind has others.
    virtual void AddRichTexts(const WindowModule& module, QList<QPointer<QLabel>>& texts) const;
    // After the classic layout has sized one of the module's plain texts.
    virtual void FitToFontSize(WindowModule& module, int schriftgroesse) const;
    // Background colour of the module.
    virtual void SetColor(WindowModule& module, const QColor& colour) const;
    // The controls inside, while the interface wears the practice colour.
    virtual void ColorControls(WindowModule& module, const ModuleColors& colours) const;
    // A text the patient typed that must not be sent as it stands (a date that is no date).
    virtual bool HasInvalidText(const WindowModule& module) const;
    // Names the controls for screen readers after what they answer.
    virtual void NameControls(const WindowModule& module) const;
};
