#include "engine/globalformsettings.h"

#include "settings/global.h"

int GlobalFormSettings::Schriftgroesse() const {
    const int size = Global::GetSettingInt(QStringLiteral("schriftgroesse"));
    return size > 0 ? size : 40;
}

std::optional<QColor> GlobalFormSettings::PraxColor() const {
    if (Global::GetSetting(QStringLiteral("PraxColor")).isEmpty() || !Global::WasUIColored()) {
        return std::nullopt;
    }
    return Global::GetPraxColor();
}
