#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

struct LinkContext;

// The patient search: the command and the reading of its hits.
class PatientCommands {
public:
    explicit PatientCommands(LinkContext& context);

    // False when nothing was sent (busy, or no text).
    bool SearchPat(const QString& searchStr);
    void ReadSearchPatsResponse(const QByteArray& r);
    void ReadPatientSearchResults(const nlohmann::ordered_json& jsonResponse);

private:
    LinkContext& context;
};
