#include "engine/model/formplan.h"

#include <QHash>
#include <QString>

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
