/*
 * Turns a click on its button into loadRequested and passes itself along, so the receiver can read
 * which questionnaire was chosen.
 */
#include "screens/staffflow/loadanamnesebogen.h"

#include <QPushButton>

LoadAnamnesebogen::LoadAnamnesebogen(QPushButton* button) : QObject(button), button(button) {
    connect(button, &QPushButton::clicked, this, &LoadAnamnesebogen::LadeBogen);
}

void LoadAnamnesebogen::LadeBogen() {
    emit loadRequested(*this);
}
