/*
 * Sets heights, label widths and toggle image sizes on one module at a time, chosen by its kind
 * flags. SizeModule picks the branch and hands toggles to SizeToggle and the framed blocks to
 * SizeBlock. Both go through layoutelement, so a size ends up as a minimum height or a maximum
 * width and not as a fixed one. Toggle and block heights exist for the font sizes 40 and 30; other
 * values keep what the template has.
 */
#include "engine/print/druckmodulesize.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSize>
#include <QWidget>

#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/layoutelement.h"
#include "engine/print/layoutheightcontrol.h"

namespace druckmodulesize {
namespace {

constexpr int kBlockHeight = 70;
constexpr int kReferralCaptionMax = 25;

struct ToggleSize {
    int rowHeight;
    QSize box;
};

// The box of each Ja/Nein toggle is its background image; the page's style sheet draws it at
// the size the toggle names.
void SetBoxSize(QAbstractButton* toggle, QSize box) {
    toggle->setProperty("backgroundSize",
                        QStringLiteral("%1x%2").arg(box.width()).arg(box.height()));
}

void SizeToggle(WindowModule* module, int schriftgroesse, int canvasWidth) {
    QWidget* root = module->root();
    const bool hasLayoutElement = layoutelement::Has(root);
    // The width is set before the font size is looked at, so it holds for size 23 too. The halving
    // is integer division: a canvasWidth of 801 gives 400.
    if (!hasLayoutElement) {
        layoutelement::SetPreferredWidth(module->myRichText, canvasWidth / 2);
    }
    ToggleSize size{};
    if (schriftgroesse == 40) {
        size = {45, QSize(30, 25)};
    } else if (schriftgroesse == 30) {
        size = {40, QSize(25, 20)};
    } else {
        // Row height and boxes stay as the template drew them.
        return;
    }
    if (hasLayoutElement) {
        layoutelement::SetPreferredHeight(root, size.rowHeight);
    }
    for (QAbstractButton* toggle : std::as_const(module->toggles)) {
        SetBoxSize(toggle, size.box);
    }
}

void SizeBlock(WindowModule* module, int schriftgroesse) {
    if (schriftgroesse == 40 || schriftgroesse == 30) {
        layoutelement::SetPreferredHeight(module->root(), kBlockHeight);
    }
}

}  // namespace

void SizeModule(WindowModule* module, int schriftgroesse, int canvasWidth) {
    if (module->flags().isToggle()) {
        SizeToggle(module, schriftgroesse, canvasWidth);
    } else if (module->flags().isTextField()) {
        new LayoutHeightControl(module->root());
    } else if (module->flags().isEmpfehler()) {
        SizeBlock(module, schriftgroesse);
        // Only the largest setting lets the caption shrink; at 30 the block gets its height and
        // the dropdown is left alone.
        if (schriftgroesse == 40) {
            modulefonts::SetBestFit(module->dropdown, true, kReferralCaptionMax);
        }
    } else if (module->flags().isWunsch() || module->flags().isPflege()) {
        SizeBlock(module, schriftgroesse);
    }
}

}  // namespace druckmodulesize
