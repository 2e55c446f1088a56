#pragma once

#include <QString>

#include <utility>

// What a module is, for the code that treats the kinds differently: its kind by control code,
// whether it is mandatory or read-only, and whether it shows the Ja/Nein form. A plain value,
// taken from the module when asked; before the kind is chosen every kind flag is off.
class ModuleFlags {
public:
    struct Facts {
        // Empty until the module has chosen its kind.
        QString control;
        QString pflicht;
        bool importantField = false;
        bool jaNeinForm = false;
    };

    ModuleFlags() = default;
    explicit ModuleFlags(Facts facts) : facts_(std::move(facts)) {}

    bool isToggle() const { return facts_.control == u"a"; }
    bool isTextField() const { return facts_.control == u"e"; }
    bool isEmpfehler() const { return facts_.control == u"p"; }
    bool isWunsch() const { return facts_.control == u"t"; }
    bool isPflege() const { return facts_.control == u"c"; }
    bool isHeading() const { return facts_.control == u"g"; }
    bool isPflicht() const { return facts_.pflicht == u"j"; }
    // A read-only entry ("941" to "949").
    bool isImportantField() const { return facts_.importantField; }
    // Three-state answers or the print layout: Ja and Nein instead of one tick box.
    bool JaNeinForm() const { return facts_.jaNeinForm; }

private:
    Facts facts_;
};
