#pragma once

#include <functional>

class MessageOverlay;

// Runtime click handlers on the message overlay's button.
namespace OverlayButton {

void addHandler(MessageOverlay& overlay, std::function<void()> handler);

}  // namespace OverlayButton
