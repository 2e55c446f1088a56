/*
 * Makes the packaged images and the dot template available to the navigation and maps an arrow
 * state to its image path.
 */
#include "screens/formhost/navigationtemplates.h"

#include "platform/ui/elements/templateregistry.h"
#include "ui_seitenanzahlpunkt.h"

#include <QWidget>

// The resources of a static library are registered by hand.
static void InitNavigationResources() {
    // The macro declares a function where it stands, so it must stay outside any namespace or it
    // will not link.
    Q_INIT_RESOURCE(navigation);
}

namespace navigationtemplates {

QString ArrowResource(int arrow) {
    static const char* const kFiles[] = {
        ":/navigation/arrow-back.png", ":/navigation/arrow-back-end.png",
        ":/navigation/arrow-forward.png", ":/navigation/arrow-forward-end.png"};
    // A number outside 0 to 3 gives an empty path.
    return arrow >= 0 && arrow < 4 ? QString::fromLatin1(kFiles[arrow]) : QString();
}

void InitResources() {
    InitNavigationResources();
}

void Register(TemplateRegistry& registry) {
    InitNavigationResources();
    registry.add(kSeitenAnzahlPunkt,
                 TemplateRegistry::formFactory<Ui::SeitenAnzahlPunkt, QWidget>());
}

}  // namespace navigationtemplates
