#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A push button with two kinds of click handlers:
// - runtime handlers, added and removed by code, kept in an ordered list. A click runs the
//   handlers that were registered when the click began, in the order they were added, even
//   when one of them removes handlers (or adds new ones, which then run from the next click).
// - design-time handlers that come with the screen design. They are ordinary signal
//   connections; the button only keeps a small registry of them (target, operation name) so
//   that diagnostics can name them. Removing runtime handlers never touches them.
class HandlerButton : public QPushButton {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using HandlerId = int;

    struct DesignTimeHandler {
        QPointer<QObject> target;  // null when the handler has no target object
        QString operation;
        bool hasTarget = false;
    };

    explicit HandlerButton(QWidget* parent = nullptr);
    explicit HandlerButton(const QString& text, QWidget* parent = nullptr);

    HandlerId addHandler(Handler handler);
    // Returns false when no runtime handler has this id.
    bool removeHandler(HandlerId id);
    void removeAllHandlers();
    int handlerCount() const { return int(handlers_.size()); }

    // Connects `call` to clicks for as long as `target` lives (for as long as the button
    // lives when `target` is null) and records it as a design-time handler.
    void addDesignTimeHandler(QObject* target, const QString& operation, Handler call);
    // The same for a slot or Q_INVOKABLE method of `target`, called by name.
    void addDesignTimeHandler(QObject* target, const char* method);

    int designTimeHandlerCount() const { return int(designTime_.size()); }
    std::optional<DesignTimeHandler> firstDesignTimeHandler() const;
    // "<target>, <operation>, <count>" for the log; the target part is empty without target.
    QString describeDesignTimeHandlers() const;

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const Handler> call;
    };

    void runHandlers();

    QList<Entry> handlers_;
    QList<DesignTimeHandler> designTime_;
    HandlerId nextId_ = 1;
};
