#pragma once

class WindowDialog;
class WindowModule;

// The steps of module creation that only the print layout has. The print layout implements
// them; the classic build leaves them unset and skips them.
class PrintSteps {
public:
    virtual ~PrintSteps() = default;

    // A heading module: set up, placed on a print page and its text registered.
    virtual void PlaceHeading(WindowModule* module) = 0;
    // ":" or "?" after the question texts of the admission groups.
    virtual void AppendAdmissionPunctuation(WindowModule* module) = 0;
    // Module size for the font size.
    virtual void SizeModule(WindowModule* module, int schriftgroesse) = 0;
    // Titles before the private-insurance and appointment-wish entries.
    virtual void PlaceTitles(WindowModule* module) = 0;
    // The print page that takes the module (admission page from 900 up, else history page).
    virtual WindowDialog* PageFor(WindowModule* module) = 0;
};
