#pragma once

#include <QString>

#include <cstddef>
#include <vector>

struct DocumentEntry;
struct QuestionnaireDocument;

// A form may have at most this many modules: five times the largest document the benchmark
// builds (1,000 entries) and fifty times a real questionnaire. A document whose headings
// repeat one group key multiplies its questions by its pages; beyond this it is refused
// before any widget is made, so that it cannot take the tablet's memory.
inline constexpr std::size_t kMaxFormModules = 5000;

// One page of the classic form: its heading and the entries of the heading's group.
struct PlannedPage {
    std::size_t heading = 0;           // index into the document's results
    std::vector<std::size_t> entries;  // the group's entries in document order, heading included
};

// The classic form of a document, worked out without a widget: every heading starts a page
// holding its group; two headings with one group key give two pages with the same entries.
struct FormPlan {
    std::vector<PlannedPage> pages;
    std::size_t modules = 0;  // the modules the build creates

    bool exceedsLimit() const { return modules > kMaxFormModules; }
};

FormPlan PlanClassicForm(const QuestionnaireDocument& document);

// The print form of a document: two long pages. Every heading's group key, in document order,
// brings its group's entries (heading included); entries numbered 900 and up and the
// admission headings ("b", "a", "c") go on the admission page, the rest on the history page.
// Within each page the entries stay in that order, so either page can be built on its own.
struct PrintPlan {
    std::vector<std::size_t> admission;  // indexes into the document's results
    std::vector<std::size_t> history;
    std::size_t modules = 0;

    bool exceedsLimit() const { return modules > kMaxFormModules; }
};

PrintPlan PlanPrintForm(const QuestionnaireDocument& document);
// Whether an entry of the print form goes on the admission page.
bool OnAdmissionPage(const DocumentEntry& entry);
// The headings of the admission groups.
bool IsAdmissionHeading(const QString& entry);
