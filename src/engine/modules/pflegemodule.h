#pragma once

#include "engine/modules/modulekind.h"

// Care level ("c"): a dropdown whose options start with their index; it always answers.
class PflegeModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
    void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const override;
    void ColorControls(WindowModule& module, const ModuleColors& colours) const override;
    // The dropdown by the question its template shows.
    void NameControls(const WindowModule& module) const override;
};
