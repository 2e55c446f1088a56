#include "settings/apptext.h"

#include "settings/global.h"
#include "settings/lang.h"

namespace AppText {

QString Main(const QString& key) {
    const QString text = Global::Instance() ? Global::GetLStr(key) : QString();
    return text.isEmpty() ? Lang::GermanMain(key) : text;
}

bool German() {
    // "send" is worded differently in the two tables; the active one tells by it.
    const QString key = QStringLiteral("send");
    return Main(key) == Lang::GermanMain(key);
}

}  // namespace AppText
