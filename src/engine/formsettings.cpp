#include "engine/formsettings.h"

#include "settings/lang.h"

// The table is built for the lookup: these texts are asked for only now and then.
QString FixedFormSettings::GetLStr(const QString& key) const {
    const Lang lang;
    return (english ? lang.languageMainEN : lang.languageMainDE).value(key);
}

QString FixedFormSettings::GetLMStr(const QString& key) const {
    const Lang lang;
    return (english ? lang.languageMessageEN : lang.languageMessageDE).value(key);
}
