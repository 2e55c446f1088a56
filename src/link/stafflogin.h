#pragma once

#include <QByteArray>
#include <QString>

// The staff member whose login opened the form on screen: the name for the prompts, and the
// password only as a salted digest, so that leaving the form or closing the app can be
// confirmed whatever became of the session since. Memory only.
class StaffLogin {
public:
    // False when no salt could be drawn; nothing is kept then.
    bool Keep(const QString& loginName, const QString& password);
    void Forget();
    bool IsKept() const { return !digest.isEmpty(); }
    QString LoginName() const { return IsKept() ? loginName : QString(); }
    // Compared in constant time: the time says nothing about how much of it was right.
    bool Matches(const QString& candidate) const;

private:
    QByteArray digestOf(const QString& password) const;

    QString loginName;
    QByteArray salt;
    QByteArray digest;
};
