/*
 * Serves the form builder's settings from Global. Nothing is cached here, so each call reads the
 * value anew. Missing or unusable values fall back to font size 40, no practice colour and no
 * signature.
 */
#include "engine/globalformsettings.h"

#include "platform/ui/look/htmlcolor.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

int GlobalFormSettings::Schriftgroesse() const {
    const int size = Global::Settings().GetInt(SettingsKeys::schriftgroesse);
    // A stored 30 is returned as it is; 0 or a negative number gives 40.
    return size > 0 ? size : 40;
}

std::optional<QColor> GlobalFormSettings::PraxColor() const {
    if (Global::Settings().Get(SettingsKeys::praxColor).isEmpty() || !Global::WasUIColored()) {
        return std::nullopt;
    }
    // A colour the parser rejects is none: its failure value would hide the texts.
    if (!HtmlColor::parse(Global::Settings().Get(SettingsKeys::praxColor))) {
        return std::nullopt;
    }
    return Global::GetPraxColor();
}

QString GlobalFormSettings::GetLStr(const QString& key) const {
    return Global::GetLStr(key);
}

QString GlobalFormSettings::GetLMStr(const QString& key) const {
    return Global::GetLMStr(key);
}

bool GlobalFormSettings::SignatureOn() const {
    const Global* global = Global::Instance();
    // Without a Global instance the signature counts as off.
    return global != nullptr && global->signatureOn;
}
