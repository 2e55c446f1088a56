#pragma once

#include "engine/modules/modulekind.h"

// Heading ("g"): a heading block of the print layout; the classic layout makes it a page.
class HeadingModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
};
