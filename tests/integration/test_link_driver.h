#pragma once

#include "link/platformaccess.h"
#include "sim/simprocess.h"
#include "unit/link/linkfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

// The real link against practice-sim over loopback TLS. The frame loop is driven by hand,
// interleaved with the Qt event loop that carries the network traffic.
class LinkAgainstSim : public LinkTest {
protected:
    static constexpr const char* kClientNumber = "93000001";

    void startSim(const QStringList& arguments = {}) {
        ASSERT_TRUE(sim.start(arguments)) << sim.errorText().toStdString();
        environment.setSetting("trelvoid", kClientNumber);
        link->Start();
        const QString url = sim.baseUrl();
        link->Platform().SetEndpoints({url, url, url, url});
    }

    ~LinkAgainstSim() override {
        link.reset();
        drainEvents();
    }

    // Network objects are deleted later; without an event loop running, only this does it.
    static void drainEvents() {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh sim and link state for the next case of a table; the overlay starts closed.
    void restartSim(const QStringList& arguments = {}) {
        sim.stop();
        renewLink();
        overlay.CloseFortschrittText();
        startSim(arguments);
    }

    // Runs frames and network events until `condition` holds or `seconds` of wall time
    // have passed; returns the condition.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < seconds * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            loop.runFrames(1);
        }
        return condition();
    }

    bool overlayShows(const QString& text) const {
        return overlay.IsOpen() && overlay.currentText() == text;
    }

    void openSession() {
        overlay.expect(germanMain("serverConnect"));
        overlay.expect(germanMain("pleaseWait"));
        ASSERT_TRUE(runUntil([this] { return link->KorviSessionOK(); }))
            << overlay.lastText().toStdString();
    }

    void control(const QByteArray& body) {
        const Result<QByteArray> answer = sim.control(body);
        ASSERT_TRUE(answer.isOk()) << answer.error().toStdString();
    }

    SimProcess sim;
};
