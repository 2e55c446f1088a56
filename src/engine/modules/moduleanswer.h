#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// What a module's answer is made from besides its controls: the answer the document carried,
// the mandatory list and the referral sources the builder handed over, and the answer object
// of the module's entry.
class ModuleAnswer {
public:
    // `entry` is the module's entry number; it is read when asked, so it must outlive this.
    explicit ModuleAnswer(const QString& entry);

    void SetMandatoryList(const QSet<QString>* pflichtCheck);
    void SetEmpfart(const QStringList& sources);
    void SetGeladeneAntwort(const QString& antwort);

    bool InMandatoryList() const;
    const QStringList& empfart() const { return empfart_; }
    // The answer as the document carried it, before any rewriting for display.
    const QString& geladeneAntwort() const { return geladeneAntwort_; }
    // {"lfdfragebogenentry"} alone, or with "antwort".
    nlohmann::ordered_json Object() const;
    nlohmann::ordered_json Object(const QString& value) const;

private:
    const QString& entry_;
    const QSet<QString>* pflichtCheck_ = nullptr;
    QStringList empfart_;
    QString geladeneAntwort_;
};
