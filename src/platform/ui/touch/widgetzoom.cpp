/*
 * Scales the fonts, size limits, icon sizes and layout distances of a widget tree, computing from
 * remembered design values so that rounding does not add up over repeated zooms. Each value is
 * kept as a pair, design and applied: a current value that differs from the applied one was set by
 * someone else and becomes the new design. apply() walks the tree, and the records are made on
 * first sight. They are hashed by raw pointer, with a QPointer inside to tell a destroyed object
 * from a living one.
 */
#include "platform/ui/touch/widgetzoom.h"

#include "platform/ui/elements/elementlookup.h"

#include <QAbstractButton>
#include <QLayout>

#include <cmath>

namespace {

// A QFont is sized in pixels or in points, and the getter of the other unit returns -1, so the
// caller has to say which one holds.
qreal sizeOf(const QFont& font, bool pixels) {
    return pixels ? qreal(font.pixelSize()) : font.pointSizeF();
}

bool sameSize(const QFont& a, const QFont& b) {
    return a.pixelSize() == b.pixelSize() && qFuzzyCompare(a.pointSizeF(), b.pointSizeF());
}

// Rounds halves away from zero: 5 at zoom 1.5 is 7.5 and becomes 8.
int scaled(int value, qreal zoom) {
    return int(std::lround(value * zoom));
}

QSize scaledMinimum(QSize design, qreal zoom) {
    return {scaled(design.width(), zoom), scaled(design.height(), zoom)};
}

// An unlimited maximum stays unlimited.
QSize scaledMaximum(QSize design, qreal zoom) {
    // A finite maximum is capped as well, because Qt widgets take no larger one.
    const auto one = [zoom](int value) {
        return value >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX
                                        : std::min(scaled(value, zoom), QWIDGETSIZE_MAX);
    };
    return {one(design.width()), one(design.height())};
}

QMargins scaledMargins(QMargins design, qreal zoom) {
    return {scaled(design.left(), zoom), scaled(design.top(), zoom), scaled(design.right(), zoom),
            scaled(design.bottom(), zoom)};
}

}  // namespace

WidgetZoom::WidgetZoom(QWidget* root, bool rootSizes) : root_(root), rootSizes_(rootSizes) {}

void WidgetZoom::apply(qreal zoom) {
    // The root may have been destroyed since construction; a zoom of zero or less leaves the last
    // one in force.
    if (!root_ || zoom <= 0) {
        return;
    }
    zoom_ = zoom;
    widgets_.removeIf(
        [](QHash<QWidget*, WidgetState>::iterator entry) { return entry->widget.isNull(); });
    layouts_.removeIf(
        [](QHash<QLayout*, LayoutState>::iterator entry) { return entry->layout.isNull(); });
    // Parents before children: a child's font is compared with its parent's zoomed one.
    for (QWidget* widget : ElementLookup::widgetsInOrder(root_)) {
        applyTo(widget, widget == root_);
    }
}

// The reference points into widgets_ and holds only until the next insertion, so the caller must
// be done with it before another widget is looked up.
WidgetZoom::WidgetState& WidgetZoom::stateOf(QWidget* widget, bool isRoot) {
    auto it = widgets_.find(widget);
    // A widget born where a destroyed one lived is a new one.
    if (it == widgets_.end() || it->widget != widget) {
        WidgetState state;
        state.widget = widget;
        state.font.own = isRoot;
        state.font.pixels = widget->font().pixelSize() > 0;
        // Applied starts equal to design, so the first comparison finds no outside change.
        state.font.design = state.font.applied = sizeOf(widget->font(), state.font.pixels);
        state.designMin = state.appliedMin = widget->minimumSize();
        state.designMax = state.appliedMax = widget->maximumSize();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            state.designIcon = state.appliedIcon = button->iconSize();
        }
        it = widgets_.insert(widget, state);
    }
    return *it;
}

void WidgetZoom::applyTo(QWidget* widget, bool isRoot) {
    WidgetState& state = stateOf(widget, isRoot);
    applyFont(widget, state.font, isRoot);
    if (!isRoot || rootSizes_) {
        applySizes(widget, state);
    }
    if (widget->layout()) {
        applyLayouts(widget->layout());
    }
}

void WidgetZoom::applyFont(QWidget* widget, FontState& state, bool isRoot) {
    QFont font = widget->font();
    // Example at zoom 1.5: the parent went from 10 to 15 points. A child that now reads 15 follows
    // it and needs nothing; one that still reads 8 gets a design of 8 and is set to 12.
    if (!state.own) {
        // Its parent is zoomed already; a font that did not follow it has a size of its own,
        // never touched here, so its current size is the design size.
        const QWidget* parent = widget->parentWidget();
        if (isRoot || !parent || sameSize(font, parent->font())) {
            return;
        }
        state.own = true;
        state.pixels = font.pixelSize() > 0;
        state.design = state.applied = sizeOf(font, state.pixels);
    }
    const bool pixels = font.pixelSize() > 0;
    // With design 10 and zoom 2 the applied size is 20. If the font now reads 14, then 14 is the
    // new design; a change of unit counts as a change too.
    if (pixels != state.pixels || !qFuzzyCompare(sizeOf(font, pixels), state.applied)) {
        state.pixels = pixels;
        state.design = sizeOf(font, pixels);
    }
    if (state.design <= 0) {
        return;
    }
    if (state.pixels) {
        font.setPixelSize(std::max(1, int(std::lround(state.design * zoom_))));
    } else {
        font.setPointSizeF(state.design * zoom_);
    }
    // Read back from the font because pixel sizes are rounded: 13 at zoom 1.25 is 16.25 but is
    // stored as 16, and keeping 16.25 would look like an outside change next time.
    state.applied = sizeOf(font, state.pixels);
    if (!sameSize(font, widget->font())) {
        widget->setFont(font);
    }
}

void WidgetZoom::applySizes(QWidget* widget, WidgetState& state) {
    // A minimum of 40 applied as 60 at zoom 1.5 still reads 60 here, so the design stays 40 and
    // zoom 2 gives 80, not 120.
    if (widget->minimumSize() != state.appliedMin) {
        state.designMin = widget->minimumSize();
    }
    if (widget->maximumSize() != state.appliedMax) {
        state.designMax = widget->maximumSize();
    }
    state.appliedMin = scaledMinimum(state.designMin, zoom_);
    state.appliedMax = scaledMaximum(state.designMax, zoom_);
    if (widget->minimumSize() != state.appliedMin) {
        widget->setMinimumSize(state.appliedMin);
    }
    if (widget->maximumSize() != state.appliedMax) {
        widget->setMaximumSize(state.appliedMax);
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button) {
        return;
    }
    if (button->iconSize() != state.appliedIcon) {
        state.designIcon = button->iconSize();
    }
    state.appliedIcon = scaledMinimum(state.designIcon, zoom_);
    if (button->iconSize() != state.appliedIcon) {
        button->setIconSize(state.appliedIcon);
    }
}

void WidgetZoom::applyLayouts(QLayout* layout) {
    auto it = layouts_.find(layout);
    if (it == layouts_.end() || it->layout != layout) {
        LayoutState state;
        state.layout = layout;
        state.designMargins = state.appliedMargins = layout->contentsMargins();
        state.designSpacing = state.appliedSpacing = layout->spacing();
        it = layouts_.insert(layout, state);
    }
    LayoutState& state = *it;
    if (layout->contentsMargins() != state.appliedMargins) {
        state.designMargins = layout->contentsMargins();
    }
    if (layout->spacing() != state.appliedSpacing) {
        state.designSpacing = layout->spacing();
    }
    state.appliedMargins = scaledMargins(state.designMargins, zoom_);
    if (layout->contentsMargins() != state.appliedMargins) {
        layout->setContentsMargins(state.appliedMargins);
    }
    // A negative spacing is the style's, and differs per direction: left alone.
    if (state.designSpacing >= 0) {
        state.appliedSpacing = scaled(state.designSpacing, zoom_);
        if (layout->spacing() != state.appliedSpacing) {
            layout->setSpacing(state.appliedSpacing);
        }
    }
    // Nested layouts are inserted into layouts_ too, which can invalidate `state`, so this loop
    // must stay after its last use. Items that hold widgets are skipped: applyTo() reaches the
    // layouts of those.
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout()) {
            applyLayouts(inner);
        }
    }
}
