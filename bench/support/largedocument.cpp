/*
 * Generates a questionnaire as compact JSON text, group by group: a heading, then up to 24
 * questions that carry the heading's key as their group. Headings and questions draw on the same
 * budget of entries, so 80 entries give three full groups of 25 and a fourth with 4 questions.
 */
#include "support/largedocument.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using JsonValue = nlohmann::ordered_json;

QString Number(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char(' '));
}

}  // namespace

QByteArray LargeDocument() {
    return GeneratedDocument(1000);
}

QByteArray GeneratedDocument(int entries) {
    JsonValue result = JsonValue::array();
    int next = 1;
    const auto take = [&] {
        // Reserves 933 and 936 to 949: the numbers run 932, 934, 935, 950, so the 960 questions of
        // a 1,000-entry document end at 975.
        while (next == 933 || (next >= 936 && next <= 949)) {
            ++next;
        }
        return Number(next++).toStdString();
    };
    int left = entries;
    for (int group = 1; left > 0; ++group) {
        const std::string key =
            QStringLiteral("G%1").arg(group, 2, 10, QLatin1Char('0')).toStdString();
        result.push_back({{"lfdfragebogenentry", key},
                          {"lfdgroup", key},
                          {"control", "g"},
                          {"fragetext", "Abschnitt " + std::to_string(group)}});
        --left;
        for (int i = 0; i < 24 && left > 0; ++i, --left) {
            // The last question is tested first, since 23 % 6 is 5 as well; a full group has three
            // "e", at 5, 11 and 17.
            const char* control = i == 23 ? "c" : i % 6 == 5 ? "e" : "a";
            JsonValue entry = {{"lfdfragebogenentry", take()},
                               {"lfdgroup", key},
                               {"control", control},
                               {"fragetext", "Frage " + std::to_string(i + 1) + " im Abschnitt " +
                                                 std::to_string(group) + "?"},
                               {"antwort", ""}};
            if (i % 8 == 0) {
                entry["pflicht"] = "j";
            }
            result.push_back(entry);
        }
    }
    JsonValue doc = {
        {"error", 0}, {"threestate", "j"}, {"empfart", {"Homepage"}}, {"result", result}};
    return QByteArray::fromStdString(doc.dump());
}
