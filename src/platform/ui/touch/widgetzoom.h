#pragma once

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QLayout;

// Lays a widget tree out at a zoom factor: fonts, minimum and maximum sizes, icon sizes and
// the margins and spacing of layouts grow with it. Text and controls are then drawn at their
// zoomed size by the widgets themselves, sharp at every factor, instead of a picture of the
// tree being scaled up.
//
// A widget's design values are the ones it has when the zoom first sees it (at zoom 1, or
// created after a zoom). A value that someone else changed since the last zoom (a new font
// size from the settings, say) is taken as the new design value.
class WidgetZoom {
public:
    // `rootSizes` false leaves the root's own minimum and maximum size alone, for a root
    // whose size is set by whoever places it (the content of a scroll view).
    explicit WidgetZoom(QWidget* root, bool rootSizes = true);

    void apply(qreal zoom);
    qreal zoom() const { return zoom_; }

private:
    struct FontState {
        bool own = false;  // the widget sets its size itself; else it follows its parent
        bool pixels = false;
        qreal design = 0;
        qreal applied = 0;
    };
    struct LayoutState {
        QPointer<QLayout> layout;
        QMargins designMargins;
        QMargins appliedMargins;
        int designSpacing = -1;
        int appliedSpacing = -1;
    };
    struct WidgetState {
        QPointer<QWidget> widget;
        FontState font;
        QSize designMin, appliedMin;
        QSize designMax, appliedMax;
        QSize designIcon, appliedIcon;
    };

    void applyTo(QWidget* widget, bool isRoot);
    void applyFont(QWidget* widget, FontState& state, bool isRoot);
    void applySizes(QWidget* widget, WidgetState& state);
    void applyLayouts(QLayout* layout);
    WidgetState& stateOf(QWidget* widget, bool isRoot);

    QPointer<QWidget> root_;
    bool rootSizes_ = true;
    qreal zoom_ = 1;
    QHash<QWidget*, WidgetState> widgets_;
    QHash<QLayout*, LayoutState> layouts_;
};
