#pragma once

#include "platform/result.h"
#include "tool/fillaction.h"

#include <functional>

class FormHost;
class LoadUI;

// Performs the actions of a fill on a built form: shows the page that holds the entry, then
// taps, types or picks through the entry's widgets.
class FormDriver {
public:
    explicit FormDriver(FormHost& host);
    // A form shown elsewhere (the app's own screen): `showPage` shows a 1-based page.
    FormDriver(LoadUI& builder, std::function<void(int page)> showPage);

    Status Perform(const FillAction& action);

private:
    LoadUI& builder_;
    std::function<void(int)> showPage_;
};
