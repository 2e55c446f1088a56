#pragma once

class QWidget;

// The preferred size of a block in a print page. A template marks the blocks whose height the
// print layout may set with the dynamic property "layoutElement"; a preferred height is the
// least height the page's layout gives the block, which grows further when its content needs
// it.
namespace layoutelement {

bool Has(const QWidget* widget);
int PreferredHeight(const QWidget* widget);
void SetPreferredHeight(QWidget* widget, int height);
// The width a label takes where its row has room, so that the controls after it line up from
// row to row; in a row narrower than that it gives way.
void SetPreferredWidth(QWidget* widget, int width);

}  // namespace layoutelement
