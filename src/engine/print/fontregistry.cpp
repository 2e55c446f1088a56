/*
 * Keeps guarded pointers to the registered texts and sets their pixel size. Apply drops the
 * entries whose widget is gone and then sizes the full lists through ApplySince with an empty
 * mark. Since that can shorten the lists, a Mark taken before an Apply may no longer point at the
 * same place afterwards.
 */
#include "engine/print/fontregistry.h"

#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/druckfontsizes.h"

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

int FontRegistry::PrintTextSize(int schriftgroesse) {
    const auto sizes = DruckFontSizes::For(schriftgroesse);
    return sizes ? sizes->registeredTexts : 0;
}

void FontRegistry::Apply(int schriftgroesse, bool druckansicht) {
    // A QPointer whose widget was destroyed equals a null one, so this removes exactly the dead
    // entries.
    textSchriftgroesse.removeAll(QPointer<QWidget>());
    richtextSchriftgroesse.removeAll(QPointer<QLabel>());
    ApplySince({}, schriftgroesse, druckansicht);
}

void FontRegistry::ApplySince(const Mark& from, int schriftgroesse, bool druckansicht) {
    const int printSize = PrintTextSize(schriftgroesse);
    for (qsizetype i = from.texts; i < textSchriftgroesse.size(); ++i) {
        QWidget* text = textSchriftgroesse[i];
        // ApplySince does not prune the lists, so dead entries can turn up here.
        if (text == nullptr) {
            continue;
        }
        if (druckansicht) {
            modulefonts::SetPixelSize(text, printSize);
            continue;
        }
        modulefonts::SetPixelSize(text, schriftgroesse);
        // The module fits itself after its text has the new size, once for each text it
        // registered.
        if (WindowModule* module = ModuleOf(text)) {
            module->FitToFontSize(schriftgroesse);
        }
    }
    for (qsizetype i = from.richtexts; i < richtextSchriftgroesse.size(); ++i) {
        if (QLabel* label = richtextSchriftgroesse[i]) {
            modulefonts::SetPixelSize(label, druckansicht ? printSize : schriftgroesse);
        }
    }
}

void FontRegistry::Clear() {
    textSchriftgroesse.clear();
    richtextSchriftgroesse.clear();
}
