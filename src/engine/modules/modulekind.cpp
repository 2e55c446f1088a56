/*
 * Supplies the behaviour of a kind that overrides nothing: its question label counts as rich text,
 * its background is painted through the root's palette, and the other passes leave it alone.
 */
#include "engine/modules/modulekind.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "engine/modules/windowmodule.h"

void ModuleKind::AddTexts(const WindowModule& /*module*/,
                          QList<QPointer<QWidget>>& /*texts*/) const {}

void ModuleKind::AddRichTexts(const WindowModule& module, QList<QPointer<QLabel>>& texts) const {
    if (module.myRichText) {
        texts.append(module.myRichText);
    }
}

void ModuleKind::FitToFontSize(WindowModule& /*module*/, int /*schriftgroesse*/) const {}

void ModuleKind::SetColor(WindowModule& module, const QColor& colour) const {
    QPalette palette = module.root()->palette();
    palette.setColor(QPalette::Window, colour);
    module.root()->setPalette(palette);
    // A child widget does not fill its background by default, so the palette colour alone would
    // not show.
    module.root()->setAutoFillBackground(true);
}

void ModuleKind::ColorControls(WindowModule& /*module*/, const ModuleColors& /*colours*/) const {}

bool ModuleKind::HasInvalidText(const WindowModule& /*module*/) const {
    return false;
}

void ModuleKind::NameControls(const WindowModule& /*module*/) const {}
