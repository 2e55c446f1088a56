/*
 * Turns the tenant list of a session answer into tenants with their two switches, and converts
 * between a tenant and its dropdown caption. parse() passes over entries that cannot be a tenant,
 * so an index counts the accepted ones and not the positions in the JSON array. options() gives
 * the captions in that same order, and mdidFromCaption() takes the number back out of a caption
 * built by caption().
 */
#include "link/tenantlist.h"

#include "link/plaintext.h"
#include "platform/json.h"

namespace {
bool isJ(const Json::Value* value) {
    return value && PlainText(*value) == QLatin1String("j");
}

void readSwitches(const Json::Value& formulare, size_t index, TenantList& list) {
    if (!formulare.is_array())
        return;
    // A form missing either switch is passed over. Each complete form overwrites both values, so
    // the last complete one decides for the tenant.
    for (const Json::Value& form : formulare) {
        const Json::Value* archivieren = Json::member(form, "archivieren");
        const Json::Value* pdfspeichern = Json::member(form, "pdfspeichern");
        if (!archivieren || !pdfspeichern)
            continue;
        list.pdfspeichern[index] = isJ(pdfspeichern);
        list.archivieren[index] = isJ(archivieren);
    }
}

// The tenant number and name of an entry; none for an entry that cannot be a tenant (no
// number, a number that is neither a string nor a number, no name, a name that is a list).
std::optional<Tenant> readTenant(const Json::Value& entry) {
    const Json::Value* number = Json::member(entry, "mdid");
    const Json::Value* name = Json::member(entry, "name");
    if (!number || !name || !(number->is_string() || number->is_number()))
        return std::nullopt;
    const std::optional<QString> nameText = PlainText(*name);
    if (!nameText)
        return std::nullopt;
    return Tenant{*PlainText(*number), *nameText, false, false};
}
}  // namespace

TenantList TenantList::parse(const nlohmann::ordered_json& tenants) {
    TenantList list;
    if (!tenants.is_array())
        return list;
    // Sized for the whole list up front, so readSwitches can write at the current index; places
    // left over by rejected entries stay false at the end.
    list.archivieren.assign(tenants.size(), false);
    list.pdfspeichern.assign(tenants.size(), false);
    size_t index = 0;
    for (const Json::Value& entry : tenants) {
        std::optional<Tenant> tenant = readTenant(entry);
        if (!tenant)
            continue;
        if (const Json::Value* formulare = Json::member(entry, "formulare"))
            readSwitches(*formulare, index, list);
        tenant->archivieren = list.archivieren[index];
        tenant->pdfspeichern = list.pdfspeichern[index];
        list.tenants << *tenant;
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
    // Leaves out the space before the dash: in "12 - Name" the dash is at 3 and left(2) gives
    // "12". From "7 - Name" comes 7, returned as " 7".
    const qlonglong number = caption.left(dash - 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QString digits = QString::number(number);
    return number <= 9 ? QStringLiteral(" ") + digits : digits;
}
