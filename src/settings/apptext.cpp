#include "settings/apptext.h"

#include "settings/global.h"
#include "settings/lang.h"

namespace AppText {

QString Main(const QString& key) {
    const QString text = Global::Instance() ? Global::GetLStr(key) : QString();
    return text.isEmpty() ? Lang::GermanMain(key) : text;
}

}  // namespace AppText
