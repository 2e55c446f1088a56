#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The tenants of a practice-server installation, as the session answer lists them.
struct TenantList {
    QStringList options;  // "<tenant number> - <name>", one per usable entry
    // Per option index; one entry per element of the list, so they may be longer than options.
    std::vector<bool> archivieren;
    std::vector<bool> pdfspeichern;

    static TenantList parse(const nlohmann::ordered_json& tenants);

    // The tenant number that later commands carry, from an option's caption: numbers up to 9
    // get one space in front. None when the caption holds no number.
    static std::optional<QString> mdidFromCaption(const QString& caption);
};
