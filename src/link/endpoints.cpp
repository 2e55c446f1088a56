/*
 * Supplies the four base addresses from build-time macros and picks one of them by the prefix of a
 * client number.
 */
#include "link/endpoints.h"

#include "link/endpointsconfig.h"

namespace {
// Removes repeated slashes too; an empty address stays empty.
QString withoutTrailingSlash(QString address) {
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
}  // namespace

Endpoints Endpoints::built() {
    return {withoutTrailingSlash(QStringLiteral(ANAMNESE_ENDPOINT_DEV)),
            withoutTrailingSlash(QStringLiteral(ANAMNESE_ENDPOINT_DEMO)),
            withoutTrailingSlash(QStringLiteral(ANAMNESE_ENDPOINT_TEST)),
            withoutTrailingSlash(QStringLiteral(ANAMNESE_ENDPOINT_PROD))};
}

QString Endpoints::choose(const QString& trelvoId, const QString& current) const {
    // The length is tested before the prefix: 91 alone keeps the current address, 912 selects
    // development. A prefix without a line of its own, such as 93, ends at production.
    if (trelvoId.size() < 3)
        return current;
    if (trelvoId.startsWith(QLatin1String("91")))
        return development;
    if (trelvoId.startsWith(QLatin1String("92")))
        return demonstration;
    if (trelvoId.startsWith(QLatin1String("94")))
        return test;
    return production;
}
