#pragma once

#include "platform/result.h"
#include "tool/fillaction.h"

class FormHost;

// Performs the actions of a fill on a built form: shows the page that holds the entry, then
// taps, types or picks through the entry's widgets.
class FormDriver {
public:
    explicit FormDriver(FormHost& host) : host_(host) {}

    Status Perform(const FillAction& action);

private:
    FormHost& host_;
};
