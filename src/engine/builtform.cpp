/*
 * Holds the pages of one form while a builder may still be adding to them. Finished windows arrive
 * through AdoptPage and are kept in page order beside a parallel list of their indexes. Some
 * methods return only what is already built, others have a single page built on demand, and those
 * that need the whole form, such as CollectAnswers, call ensureComplete first. Page numbers at the
 * outside start at 1, indexes inside at 0.
 */
#include "engine/builtform.h"

#include <QWidget>

#include <algorithm>

#include "engine/formbuilder.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/druckbuilder.h"

using nlohmann::ordered_json;

BuiltForm::BuiltForm(const FormSettings& settings, FormBuilder* builder, DruckBuilder* druck,
                     QObject* parent)
    : QObject(parent),
      settings_(settings),
      builder_(builder),
      druck_(druck),
      fieldColors_{QColor(0xff, 0xff, 0xff), QColor(0xe6, 0xee, 0xf5)},
      mandatory_(*this, settings) {
    setObjectName(QStringLiteral("BuiltForm"));
}

// The builder is told first, so that it stops working on this form. The window list is emptied
// before the pages are deleted: the destroyed handlers from AdoptPage then find nothing to remove
// and leave both lists alone.
BuiltForm::~BuiltForm() {
    if (builder_ != nullptr) {
        builder_->Abandon(this);
    }
    fonts_.Clear();
    const QList<WindowDialog*> gone = std::exchange(windows_, {});
    for (WindowDialog* window : gone) {
        delete window->page();
    }
}

void BuiltForm::ReleaseBuilder() {
    builder_ = nullptr;
}

void BuiltForm::AdoptPage(WindowDialog* window, int index) {
    // The screen may tear the form area down before the form.
    connect(window, &QObject::destroyed, this, [this, window] {
        // The window is already being destroyed, so its address is only compared, never used. Both
        // lists lose the same position and stay parallel.
        const qsizetype at = windows_.indexOf(window);
        if (at >= 0) {
            windows_.removeAt(at);
            windowIndexes_.removeAt(at);
        }
    });
    // The insertion keeps the indexes ascending, whatever order the pages are built in. With 0, 2
    // and 5 present, index 3 goes to position 2 and gives 0, 2, 3, 5.
    const auto place = std::upper_bound(windowIndexes_.begin(), windowIndexes_.end(), index);
    const qsizetype at = place - windowIndexes_.begin();
    windows_.insert(at, window);
    windowIndexes_.insert(at, index);
}

WindowDialog* BuiltForm::BuiltWindow(int index) const {
    const qsizetype at = windowIndexes_.indexOf(index);
    return at >= 0 ? windows_[at] : nullptr;
}

WindowDialog* BuiltForm::BuildWindow(int index, bool neighboursNext) {
    if (builder_ != nullptr) {
        builder_->BuildPage(*this, index, neighboursNext);
    }
    return BuiltWindow(index);
}

// Gaps are skipped: with 0, 2 and 5 built, the window after 2 is that of 5, and after 5 there is
// none.
WindowDialog* BuiltForm::BuiltWindowAfter(int index) const {
    const auto next = std::upper_bound(windowIndexes_.begin(), windowIndexes_.end(), index);
    return next != windowIndexes_.end() ? windows_[next - windowIndexes_.begin()] : nullptr;
}

bool BuiltForm::IsComplete() const {
    return builder_ == nullptr || !builder_->IsBuilding(this);
}

void BuiltForm::ensureComplete() {
    // An incomplete form surely has a builder, as IsComplete is true without one.
    if (!IsComplete()) {
        builder_->Complete(*this);
    }
}

const std::vector<Finding>& BuiltForm::findings() {
    ensureComplete();
    return findings_;
}

const QList<WindowDialog*>& BuiltForm::windows() {
    ensureComplete();
    return windows_;
}

QList<QWidget*> BuiltForm::pages() {
    QList<QWidget*> list;
    for (const WindowDialog* window : windows()) {
        list.append(window->page());
    }
    return list;
}

FontRegistry& BuiltForm::fonts() {
    ensureComplete();
    return fonts_;
}

QWidget* BuiltForm::Page(int number) {
    if (number < 1 || number > PageCount()) {
        return nullptr;
    }
    const WindowDialog* window = BuildWindow(number - 1, true);
    return window != nullptr ? window->page() : nullptr;
}

QList<QWidget*> BuiltForm::BuiltPages() const {
    QList<QWidget*> list;
    for (const WindowDialog* window : windows_) {
        list.append(window->page());
    }
    return list;
}

void BuiltForm::ShowPage(int number) {
    // The whole form is needed before the windows are counted, since a half-built one could show
    // fewer than two.
    if (druckansicht_) {
        ensureComplete();
    }
    if (druckansicht_ && druck_ != nullptr && windows_.size() == 2 &&
        (number == 1 || number == 2)) {
        number == 1 ? druck_->LeftDruck() : druck_->RightDruck();
        return;
    }
    // A number out of range gives null here, which matches no page, so every built page is hidden.
    const QWidget* shown = Page(number);
    for (QWidget* page : BuiltPages()) {
        page->setVisible(page == shown);
    }
}

// The print layout places modules on its pages itself: there the whole form is searched.
std::pair<WindowModule*, int> BuiltForm::Locate(const QString& entry) {
    const auto inWindow = [&entry](const WindowDialog* window) -> WindowModule* {
        for (WindowModule* module : window->results) {
            if (module->lfdfragenbogenentry == entry) {
                return module;
            }
        }
        return nullptr;
    };
    if (druckansicht_) {
        const QList<WindowDialog*>& all = windows();
        for (int i = 0; i < all.size(); ++i) {
            if (WindowModule* module = inWindow(all[i])) {
                return {module, i};
            }
        }
        return {nullptr, -1};
    }
    for (int index = 0; index < PageCount(); ++index) {
        const WindowDialog* window = BuiltWindow(index);
        // Only a page on which the builder plans the entry is built for the search; the other
        // unbuilt pages stay unbuilt.
        if (window == nullptr && builder_ != nullptr && builder_->Plans(*this, index, entry)) {
            window = BuildWindow(index, false);
        }
        if (WindowModule* module = window != nullptr ? inWindow(window) : nullptr) {
            return {module, index};
        }
    }
    return {nullptr, -1};
}

WindowModule* BuiltForm::FindModule(const QString& entry) {
    return Locate(entry).first;
}

int BuiltForm::PageOfEntry(const QString& entry) {
    // An entry that is not found has index -1 and becomes 0, while index 2 becomes page 3, as
    // ShowPage counts.
    return Locate(entry).second + 1;
}

ordered_json BuiltForm::CollectAnswers() {
    ordered_json data = ordered_json::array();
    // Calling windows() completes the form first, so pages the patient never opened are included.
    // Modules without an answer add nothing to the array.
    for (const WindowDialog* window : windows()) {
        for (const WindowModule* module : window->results) {
            if (auto answer = module->GetJsonStringFromModule()) {
                data.push_back(std::move(*answer));
            }
        }
    }
    return data;
}
