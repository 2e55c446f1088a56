/*
 * Builds a questionnaire in memory as JSON for tests. A page becomes two neighbouring entries in
 * one flat array, the heading and then its question, tied together by the same lfdgroup.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

// A questionnaire of `pages` pages, each a heading with one yes/no question; the questions
// on the pages in `mandatory` are mandatory.
inline nlohmann::ordered_json PagesDocument(int pages, const std::vector<int>& mandatory = {}) {
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (int page = 1; page <= pages; ++page) {
        // Page 1 gives heading 101 and question 1, so entry numbers stay distinct up to 100 pages.
        const std::string group = std::to_string(100 + page);
        results.push_back({{"lfdfragebogenentry", group},
                           {"lfdgroup", group},
                           {"control", "g"},
                           {"fragetext", "Seite " + std::to_string(page)}});
        nlohmann::ordered_json question{{"lfdfragebogenentry", std::to_string(page)},
                                        {"lfdgroup", group},
                                        {"control", "a"},
                                        {"fragetext", "Frage " + std::to_string(page)},
                                        {"antwort", ""}};
        // An optional question has no "pflicht" key at all; page numbers outside 1 to `pages` have
        // no effect.
        if (std::find(mandatory.begin(), mandatory.end(), page) != mandatory.end()) {
            question["pflicht"] = "j";
        }
        results.push_back(question);
    }
    return {{"error", 0}, {"threestate", "j"}, {"result", results}};
}
