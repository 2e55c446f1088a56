#include "link/tenantlist.h"

namespace {
// A member written as JSON text, without double quotes and surrounding white space.
QString plainText(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.dump()).remove(QLatin1Char('"')).trimmed();
}

void readSwitches(const nlohmann::ordered_json& formulare, size_t index, TenantList& list) {
    if (!formulare.is_array())
        return;
    for (const auto& form : formulare) {
        if (!form.is_object() || !form.contains("archivieren") || !form.contains("pdfspeichern"))
            continue;
        list.pdfspeichern[index] = plainText(form["pdfspeichern"]) == QLatin1String("j");
        list.archivieren[index] = plainText(form["archivieren"]) == QLatin1String("j");
    }
}
}  // namespace

TenantList TenantList::parse(const nlohmann::ordered_json& tenants) {
    TenantList list;
    if (!tenants.is_array())
        return list;
    list.archivieren.assign(tenants.size(), false);
    list.pdfspeichern.assign(tenants.size(), false);
    size_t index = 0;
    for (const auto& tenant : tenants) {
        if (!tenant.is_object() || !tenant.contains("mdid") || !tenant.contains("name"))
            continue;
        if (tenant.contains("formulare"))
            readSwitches(tenant["formulare"], index, list);
        list.tenants << Tenant{plainText(tenant["mdid"]), plainText(tenant["name"]),
                               list.archivieren[index], list.pdfspeichern[index]};
        ++index;
    }
    return list;
}

QString Tenant::caption() const {
    return number + QStringLiteral(" - ") + name;
}

QStringList TenantList::options() const {
    QStringList captions;
    for (const Tenant& tenant : tenants)
        captions << tenant.caption();
    return captions;
}

std::optional<QString> TenantList::mdidFromCaption(const QString& caption) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    if (dash <= 0)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = caption.left(dash - 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QString digits = QString::number(number);
    return number <= 9 ? QStringLiteral(" ") + digits : digits;
}
