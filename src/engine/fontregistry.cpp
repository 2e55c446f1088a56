/*
 * Sets the pixel size of a form's registered texts. On screen a text takes the font-size setting
 * itself and the module around it is then fitted to it; in print it takes a smaller size looked up
 * from the setting.
 */
#include "engine/fontregistry.h"

#include "engine/modulefonts.h"
#include "engine/windowmodule.h"

namespace {

// The module a text belongs to: the first one among its parents.
WindowModule* ModuleOf(const QWidget* text) {
    for (QObject* up = text->parent(); up != nullptr; up = up->parent()) {
        if (!up->isWidgetType()) {
            continue;
        }
        if (WindowModule* module = WindowModule::Of(static_cast<QWidget*>(up))) {
            return module;
        }
    }
    return nullptr;
}

}  // namespace

// Maps the setting to the print size, 40 to 25 for example; a setting outside the three listed
// gives 0.
int FontRegistry::PrintTextSize(int schriftgroesse) {
    switch (schriftgroesse) {
        case 40:
            return 25;
        case 30:
            return 20;
        case 23:
            return 17;
        default:
            return 0;
    }
}

void FontRegistry::Apply(int schriftgroesse, bool druckansicht) {
    // A deleted widget leaves a null pointer behind in the lists, so these are dropped before the
    // loops use them.
    textSchriftgroesse.removeAll(QPointer<QWidget>());
    richtextSchriftgroesse.removeAll(QPointer<QLabel>());
    const int printSize = PrintTextSize(schriftgroesse);
    for (const auto& text : std::as_const(textSchriftgroesse)) {
        if (druckansicht) {
            modulefonts::SetPixelSize(text, printSize);
            continue;
        }
        modulefonts::SetPixelSize(text, schriftgroesse);
        if (WindowModule* module = ModuleOf(text)) {
            module->FitToFontSize(schriftgroesse);
        }
    }
    for (const auto& label : std::as_const(richtextSchriftgroesse)) {
        modulefonts::SetPixelSize(label, druckansicht ? printSize : schriftgroesse);
    }
}

void FontRegistry::Clear() {
    textSchriftgroesse.clear();
    richtextSchriftgroesse.clear();
}
