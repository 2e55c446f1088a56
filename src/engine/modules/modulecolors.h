#pragma once

#include <QColor>

class QAbstractButton;
class QComboBox;
class QWidget;

// The colours of the controls inside a module while the interface wears the practice colour
// P, with M the module's background: 2P and 2M are the colours with every component doubled.
struct ModuleColors {
    QColor m;
    QColor p;
    // What the module is drawn over where M lets it show through: the screen's background.
    QColor under = QColor(0xee, 0xf2, 0xf5);

    QColor doubledP() const;
    QColor doubledM() const;
    // Dark grey when 2P (2M) is bright by the module rule, white otherwise.
    QColor textBy2P() const;
    QColor textBy2M() const;
    // A choice control's face: 2P at half opacity.
    QColor choiceGraphic() const;

    // What is drawn, and what reads on it. The brightness rules above choose the text colour
    // wherever their choice reads at 4.5:1; where it does not, the text colour that does.
    QColor surface() const;
    QColor textOnSurface(const QColor& preferred) const;
    // A chosen answer's face: 2P, or its nearest shade that stands 3:1 apart from the white
    // face of an answer not chosen; and the caption on it.
    QColor selectedSwitch() const;
    QColor selectedCaption() const;
    // A choice control's face as drawn on the module, and its text.
    QColor choiceFace() const;
    QColor choiceText(const QColor& preferred) const;

    static void SetTextColor(QWidget* text, const QColor& colour);
    // The mark a switch shows while it is on; a switch that is a button with its answer as
    // caption ("Ja", "Nein") shows that caption in `text` on the mark.
    static void SetSwitchGraphic(QAbstractButton* toggle, const QColor& colour, const QColor& text);
    static void SetChoiceColors(QComboBox* choice, const QColor& graphic, const QColor& text);
    // The rows of the choice list: `normal`, and `highlighted` under the finger.
    // Each row's text reads on its colour.
    static void SetChoiceItems(QComboBox* choice, const QColor& normal, const QColor& highlighted);
};
