#pragma once

class QWidget;

// Keeps `widget` covering the whole of its parent, now and after every resize of the parent:
// for panels that lie over a screen rather than in its layout.
namespace CoverParent {

void install(QWidget* widget);

}  // namespace CoverParent
