#pragma once

class BestFitLabel;

// The caption size of the staff screens' list buttons: the stored font size ("schriftgroesse");
// above 30 the caption shrinks its text to fit the button. A stored size that is no positive
// number keeps the template's size.
namespace CaptionFont {

void Apply(BestFitLabel* caption, int schriftgroesse);
int StoredSize();

}  // namespace CaptionFont
