#pragma once

// What the message overlay needs of the practice-server link. The link implements it; the
// composition root hands it to the overlay.
class LinkControl {
public:
    virtual ~LinkControl() = default;

    // Clears the link's last error text (errMsg).
    virtual void ClearErrorText() = 0;
    // Returns to the login screen after `delaySeconds`.
    virtual void BackToLoginScreen(double delaySeconds) = 0;
};
