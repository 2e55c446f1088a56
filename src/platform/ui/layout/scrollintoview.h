#pragma once

class QWidget;

// Brings `widget` into sight of the scroll view it lies in, with at least `margin` pixels
// (and a quarter of the view) above and below where the view has room; nothing when it lies
// in none or is not shown. Layouts waiting to run (a page
// just shown, a line just added) run first, so that the widget's place is its real one.
namespace scrollintoview {

void Show(QWidget* widget, int margin);

}  // namespace scrollintoview
