#include "engine/builtform.h"

#include <QWidget>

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

void BuiltForm::AdoptPage(WindowDialog* window) {
    // The screen may tear the form area down before the form.
    connect(window, &QObject::destroyed, this, [this, window] { windows_.removeAll(window); });
    windows_.append(window);
}

bool BuiltForm::IsComplete() const {
    return builder_ == nullptr || !builder_->IsBuilding(this);
}

void BuiltForm::ensureComplete() {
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

void BuiltForm::ShowPage(int number) {
    ensureComplete();
    if (druckansicht_ && druck_ != nullptr && windows_.size() == 2 &&
        (number == 1 || number == 2)) {
        number == 1 ? druck_->LeftDruck() : druck_->RightDruck();
        return;
    }
    for (int i = 0; i < windows_.size(); ++i) {
        windows_[i]->page()->setVisible(i + 1 == number);
    }
}

WindowModule* BuiltForm::FindModule(const QString& entry) {
    for (const WindowDialog* window : windows()) {
        for (WindowModule* module : window->results) {
            if (module->lfdfragenbogenentry == entry) {
                return module;
            }
        }
    }
    return nullptr;
}

int BuiltForm::PageOfEntry(const QString& entry) {
    const QList<WindowDialog*>& all = windows();
    for (int i = 0; i < all.size(); ++i) {
        for (const WindowModule* module : all[i]->results) {
            if (module->lfdfragenbogenentry == entry) {
                return i + 1;
            }
        }
    }
    return 0;
}

ordered_json BuiltForm::CollectAnswers() {
    ordered_json data = ordered_json::array();
    for (const WindowDialog* window : windows()) {
        for (const WindowModule* module : window->results) {
            if (auto answer = module->GetJsonStringFromModule()) {
                data.push_back(std::move(*answer));
            }
        }
    }
    return data;
}
