#include "screens/staffflow/loadanamnesebogen.h"

#include "screens/staffflow/anamneselogin.h"

#include <QPushButton>

LoadAnamnesebogen::LoadAnamnesebogen(QPushButton* button, AnamneseLogin* login)
    : QObject(button), button(button), login(login) {
    connect(button, &QPushButton::clicked, this, &LoadAnamnesebogen::LadeBogen);
}

void LoadAnamnesebogen::LadeBogen() {
    if (login)
        login->LadeAnamneseBogen(lfdfragebogen, answers, anamDatum);
}
