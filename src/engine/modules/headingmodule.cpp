/*
 * Takes the first label found below the module's root as the heading text and contributes no
 * answer.
 */
#include "engine/modules/headingmodule.h"

#include <QLabel>
#include <QWidget>

#include "engine/modules/windowmodule.h"

void HeadingModule::Setup(WindowModule& module) {
    module.label().Attach(module.root()->findChild<QLabel*>(), false);
}

std::optional<nlohmann::ordered_json> HeadingModule::Answer(const WindowModule& /*module*/) const {
    return std::nullopt;
}
