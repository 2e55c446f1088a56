/*
 * Works out which entries go on which page of the classic and the print form, as indexes into the
 * document's results. Both planners first collect entries by group key, then count the modules all
 * headings would bring, and fill in the entries only if that count is within the limit. Callers
 * must therefore check exceedsLimit() before using a plan, since a refused one has no entries in
 * it.
 */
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

FormPlan PlanClassicForm(const QuestionnaireDocument& document) {
    const auto& results = document.results;
    QHash<QString, std::vector<std::size_t>> groups;
    QHash<QString, std::size_t> modulesOfGroup;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Every entry joins its group, even one with an unknown control; only those with a classic
        // module raise the count.
        groups[results[i].lfdgroup].push_back(i);
        if (HasClassicModule(results[i])) {
            ++modulesOfGroup[results[i].lfdgroup];
        }
    }
    FormPlan plan;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].isHeading()) {
            continue;
        }
        // Counted before the entries are copied: a refused document costs no more than this.
        plan.modules += modulesOfGroup.value(results[i].lfdgroup);
        // The entries stay empty until the limit is checked. Two headings sharing a group of 3
        // questions count 6 modules, because each page gets its own set.
        plan.pages.push_back({i, {}});
    }
    if (plan.exceedsLimit()) {
        return plan;
    }
    for (PlannedPage& page : plan.pages) {
        page.entries = groups.value(results[page.heading].lfdgroup);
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
