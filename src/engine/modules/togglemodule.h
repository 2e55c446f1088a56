#pragma once

#include "engine/modules/modulekind.h"

// Yes/no question ("a"): a single tick box in the classic layout without three-state, a "Ja"
// and a "Nein" toggle otherwise.
class ToggleModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
    // "Ja: <question>" and "Nein: <question>"; the tick box by the question alone.
    void NameControls(const WindowModule& module) const override;
    void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const override;
    void ColorControls(WindowModule& module, const ModuleColors& colours) const override;
};
