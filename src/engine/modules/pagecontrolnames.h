#pragma once

class QWidget;

// Once a page holds all its modules: the controls of several modules that would be announced
// alike (the three appointment wishes, each with "Bevorzugter Wochentag") are told apart by
// their question and place (accessiblename::TellApart). The texts shown stay as they are.
namespace pagecontrolnames {

void TellApart(QWidget* page);

}  // namespace pagecontrolnames
