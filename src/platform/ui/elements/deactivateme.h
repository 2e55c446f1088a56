#pragma once

class QWidget;

// Switches a screen element off at start (deactivate false) or leaves it shown (true).
namespace DeactivateMe {

void Apply(QWidget* element, bool deactivate);

}  // namespace DeactivateMe
