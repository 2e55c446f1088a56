/*
 * Defines the destructor out of line; the class adds no state to release.
 */
#include "platform/ui/inputpanel.h"

InputPanel::~InputPanel() = default;
