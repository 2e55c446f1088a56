#include "engine/model/formplan.h"

#include <QHash>
#include <QString>

#include "engine/model/entrynumbers.h"
#include "engine/model/questionnairedocument.h"

namespace {

// The classic layout has no heading module: the heading is the page.
bool HasClassicModule(const DocumentEntry& entry) {
    return !entry.isHeading() && IsKnownControl(entry.control);
}

}  // namespace

// A group's entries and how many modules they make.
struct Group {
    std::vector<std::size_t> entries;
    std::size_t modules = 0;
    std::size_t headings = 0;
};

FormPlan PlanClassicForm(const QuestionnaireDocument& document) {
    const auto& results = document.results;
    QHash<QString, Group> groups;
    // The entries of a group mostly follow one another: the group of the entry before is
    // looked up again only when the key changes.
    Group* current = nullptr;
    const QString* currentKey = nullptr;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const QString& key = results[i].lfdgroup;
        if (currentKey == nullptr || *currentKey != key) {
            current = &groups[key];
            currentKey = &key;
        }
        current->entries.push_back(i);
        if (HasClassicModule(results[i])) {
            ++current->modules;
        }
        if (results[i].isHeading()) {
            ++current->headings;
        }
    }
    FormPlan plan;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].isHeading()) {
            continue;
        }
        // Counted before the entries are copied: a refused document costs no more than this.
        const auto group = groups.constFind(results[i].lfdgroup);
        plan.modules += group != groups.cend() ? group->modules : 0;
        plan.pages.push_back({i, {}});
    }
    if (plan.exceedsLimit()) {
        return plan;
    }
    for (PlannedPage& page : plan.pages) {
        // Every heading has its group: the first pass met the heading itself. The group's
        // last heading takes its entries, the ones before it a copy.
        Group& group = *groups.find(results[page.heading].lfdgroup);
        page.entries = --group.headings == 0 ? std::move(group.entries) : group.entries;
    }
    return plan;
}

bool IsAdmissionHeading(const QString& entry) {
    return entry == u"b" || entry == u"a" || entry == u"c";
}

bool OnAdmissionPage(const DocumentEntry& entry) {
    if (entry.isHeading()) {
        return IsAdmissionHeading(entry.lfdfragebogenentry);
    }
    return entries::IsAdmissionEntry(entry.lfdfragebogenentry);
}

PrintPlan PlanPrintForm(const QuestionnaireDocument& document) {
    const auto& results = document.results;
    QHash<QString, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (IsKnownControl(results[i].control)) {
            // Unlike the classic form, headings are not excluded here, so one with a known control
            // counts as a module too.
            groups[results[i].lfdgroup].push_back(i);
        }
    }
    PrintPlan plan;
    for (const DocumentEntry& entry : results) {
        if (entry.isHeading()) {
            plan.modules += groups.value(entry.lfdgroup).size();
        }
    }
    if (plan.exceedsLimit()) {
        return plan;
    }
    for (const DocumentEntry& heading : results) {
        if (!heading.isHeading()) {
            continue;
        }
        // Goes through the headings, not the entries, so a group without a heading is left out and
        // one with two headings is added twice.
        for (const std::size_t i : groups.value(heading.lfdgroup)) {
            (OnAdmissionPage(results[i]) ? plan.admission : plan.history).push_back(i);
        }
    }
    return plan;
}
