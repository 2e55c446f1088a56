#pragma once

#include "link/esconnect.h"
#include "link/memoryenvironment.h"
#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "quietoverlay.h"
#include "screens/linkview/linkpresenter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QComboBox>

#include <memory>

// A fresh link with fake surroundings, as the link's unit tests build it, for one input.
class LinkHarness {
public:
    enum class Practice {
        Unknown,  // before the participant lookup
        Known,    // found, session key agreed (the fixed test key)
        LoggedIn  // also the practice server's session open, as a login answer expects it
    };

    explicit LinkHarness(Practice practice);
    ~LinkHarness();
    LinkHarness(const LinkHarness&) = delete;
    LinkHarness& operator=(const LinkHarness&) = delete;

    ESConnect& link() { return *link_; }

    // After a reader: once the scheduled steps have run (a return to the login screen), the
    // link is free and the overlay shows a message whose button does something, or it is
    // closed (after a session start only with a session open, else nothing can be sent).
    // Anything else would leave staff stuck; the fuzzer reports it like a crash.
    void RequireAWayForward(const char* reader, bool sessionRequired = false);

    // The platform's answer {"data": ...} carrying `korviAnswer` encrypted under the test key.
    static QByteArray encryptedAnswer(QByteArrayView korviAnswer);

private:
    AppRegistry registry;
    FrameLoop loop;
    QuietOverlay overlay;
    QComboBox dropDown;
    MemoryEnvironment environment;
    std::unique_ptr<ESConnect> link_;
    // The link reaches the overlay and the dropdown through the screens' presenter, as in
    // the app.
    std::unique_ptr<LinkPresenter> presenter;
};
