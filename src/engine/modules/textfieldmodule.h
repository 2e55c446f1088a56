#pragma once

#include <QString>

#include "engine/modules/modulekind.h"

// Text question ("e"); "933" and "947" hold dates, "941" to "949" are read-only.
class TextFieldModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
    void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const override;
    bool HasInvalidText(const WindowModule& module) const override;
    // The field by its question.
    void NameControls(const WindowModule& module) const override;

    bool isImportantField() const { return isImportantField_; }

private:
    bool isImportantField_ = false;
};
