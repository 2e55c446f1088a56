/*
 * Finds the two toggles below the module's root and links their toggled signals, so a change made
 * by code counts as much as a tap.
 */
#include "engine/modules/togglecontrol.h"

#include <QAbstractButton>
#include <QWidget>

#include "engine/model/logging.h"

ToggleControl::ToggleControl(QWidget* moduleRoot) : QObject(moduleRoot) {
    setObjectName(QStringLiteral("ToggleControl"));
    ja_ = moduleRoot->findChild<QAbstractButton*>(QStringLiteral("Ja"));
    nein_ = moduleRoot->findChild<QAbstractButton*>(QStringLiteral("Nein"));
    if (!ja_ || !nein_) {
        qCWarning(lcEngine) << "Ja/Nein template without its two toggles";
        return;
    }
    // Switching the other toggle off emits its signal with false, which its handler ignores, so
    // the two cannot call each other endlessly.
    connect(ja_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            nein_->setChecked(false);
        }
    });
    connect(nein_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            ja_->setChecked(false);
        }
    });
}
