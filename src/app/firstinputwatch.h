#pragma once

#include <QObject>

#include <functional>

// Calls its function once, before the first input that reaches the application (a tap, a key,
// a wheel, a close), and then stops watching: whatever the input is for is there when it
// arrives.
class FirstInputWatch : public QObject {
    Q_OBJECT
public:
    explicit FirstInputWatch(std::function<void()> beforeInput, QObject* parent = nullptr);
    ~FirstInputWatch() override;

    // No call any more: what it was for came another way.
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> beforeInput;
};
