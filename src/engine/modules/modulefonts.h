#pragma once

class QComboBox;
class QObject;
class QWidget;

// Font handling of the module texts: sizes are pixel sizes (23, 30, 40), so they read the
// same on every tablet.
namespace modulefonts {

void SetPixelSize(QWidget* widget, int pixelSize);

// Best fit for a dropdown's caption: its font shrinks until the chosen text fits, up to
// `maxPixelSize`, and follows every change of selection. Off keeps the font as it is.
void SetBestFit(QComboBox* dropdown, bool on, int maxPixelSize);
bool HasBestFit(const QComboBox* dropdown);

// The first child that is a widget (layouts are children too).
QWidget* FirstChildWidget(const QObject* parent);

}  // namespace modulefonts
