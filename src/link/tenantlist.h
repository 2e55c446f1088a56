#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// One tenant of a practice-server installation and its two questionnaire switches.
struct Tenant {
    QString number;  // the tenant number as the list writes it, trimmed
    QString name;
    bool archivieren = false;
    bool pdfspeichern = false;

    // "<tenant number> - <name>", as the tenant dropdown shows it.
    QString caption() const;
    bool operator==(const Tenant&) const = default;
};

// The tenants of a practice-server installation, as the session answer lists them.
struct TenantList {
    QList<Tenant> tenants;  // one per usable entry
    // Per tenant index; one entry per element of the list, so they may be longer than tenants.
    std::vector<bool> archivieren;
    std::vector<bool> pdfspeichern;

    static TenantList parse(const nlohmann::ordered_json& tenants);

    QStringList options() const;

    // The tenant number that later commands carry, from an option's caption: numbers up to 9
    // get one space in front. None when the caption holds no number.
    static std::optional<QString> mdidFromCaption(const QString& caption);
};
