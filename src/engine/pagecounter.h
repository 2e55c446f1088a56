#pragma once

#include <QString>

// What the form builder needs of the page counter. Page navigation implements it; without
// one the builder talks to this no-op default.
class PageCounter {
public:
    virtual ~PageCounter() = default;

    // Count the pages the builder has just created.
    virtual void RefreshAnzahl() {}
    // Show a page title in the top bar.
    virtual void SetWindowName(const QString& /*name*/) {}
    virtual bool HasPages() const { return false; }
    // Forget the pages of the form being removed.
    virtual void ClearPages() {}
};
