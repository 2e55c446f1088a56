#pragma once

#include <QColor>

// The element whose colour shows the connection: red none, yellow starting, green open.
class ConnectionIndicator {
public:
    virtual ~ConnectionIndicator() = default;
    virtual QColor color() const = 0;
    virtual void setColor(const QColor& color) = 0;
};
