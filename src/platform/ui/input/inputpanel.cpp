/*
 * Anchors the abstract panel's destructor here; the keyboard's position comes from subclasses.
 */
#include "platform/ui/input/inputpanel.h"

InputPanel::~InputPanel() = default;
