/*
 * Sets the range of point sizes within which a caption is fitted, and reads the stored size.
 */
#include "screens/practicelook/captionfont.h"

#include "platform/ui/layout/bestfitlabel.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

namespace CaptionFont {

void Apply(BestFitLabel* caption, int schriftgroesse) {
    if (!caption || schriftgroesse <= 0)
        return;
    caption->setMaxPointSize(schriftgroesse);
    // A size of 40 gives the range 6 to 40, while 30 gives 30 to 30.
    caption->setMinPointSize(schriftgroesse > 30 ? 6 : schriftgroesse);
    caption->refit();
}

int StoredSize() {
    return Global::Settings().GetInt(SettingsKeys::schriftgroesse);
}

}  // namespace CaptionFont
