#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
class WindowModule;

// Shows the patient which question the send is waiting for: a frame around the module and a
// caption ("Bitte beantworten") above it. The mark goes by itself as soon as the module is
// answered, and with the module.
class MissingAnswerMark : public QObject {
    Q_OBJECT
public:
    // `stillMissing` is asked after every change of the module's controls.
    MissingAnswerMark(WindowModule* module, const QString& caption,
                      std::function<bool()> stillMissing);
    ~MissingAnswerMark() override;

    // Scrolls the view the module lies in so that the module and its caption are in sight.
    void ScrollIntoView();

    QLabel* caption() const { return caption_; }
    // Whether the module is drawn with the frame now.
    bool framed() const { return framed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RemoveFrame();
    void PlaceCaption(const QString& text);
    void WatchControls();
    void Recheck();

    QPointer<QWidget> root_;
    QPointer<QLabel> caption_;
    bool framed_ = true;
    std::function<bool()> stillMissing_;
};
