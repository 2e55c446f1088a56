#pragma once

#include "engine/modules/modulekind.h"

// Referral question ("p"): the dropdown of the two fixed options and the practice's own
// sources, and the free-text name field beside it.
class EmpfehlerModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
    void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const override;
    void ColorControls(WindowModule& module, const ModuleColors& colours) const override;
    // Above 30 the caption shrinks to fit, up to the font size.
    void FitToFontSize(WindowModule& module, int schriftgroesse) const override;
    // The dropdown by the question, the name field by its placeholder and the question.
    void NameControls(const WindowModule& module) const override;
};
