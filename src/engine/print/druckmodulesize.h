#pragma once

class WindowModule;

// Sizes of the print layout's modules for the font size (23, 30 or 40): yes/no rows and their
// boxes, the referral, appointment-wish and care-level blocks; text modules get a
// LayoutHeightControl. `canvasWidth` is the width of the form area the pages sit in.
namespace druckmodulesize {

void SizeModule(WindowModule* module, int schriftgroesse, int canvasWidth);

}  // namespace druckmodulesize
