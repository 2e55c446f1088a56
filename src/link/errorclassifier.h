#pragma once

#include "link/linkreports.h"
#include "link/sslcheckstate.h"

#include <QString>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

// What the link knows when it classifies an answer.
struct ClassifierContext {
    SSLCheckState sslCheckState = SSLCheckState::NOT_FINISHED;
    bool sessionOpen = false;
    IndicatorState indicator = IndicatorState::White;
};

// The error text of an answer (empty for success) and what the link must change because of
// it. The classification itself changes nothing.
struct ClassifiedAnswer {
    QString text;
    bool errorsOccurred = false;
    bool closeSession = false;
    bool closeLogin = false;
    bool indicatorGreen = false;
};

// Classifies the practice server's and the platform's answers into the texts the user sees.
class ErrorClassifier {
public:
    // Practice-server error code (decimal text) -> key of the message table.
    using ConnectErrors = std::map<QString, QString>;
    using TextLookup = std::function<QString(const QString& key)>;

    static ConnectErrors buildConnectErrors();

    ErrorClassifier(ConnectErrors connectErrors, TextLookup messageText);

    // `obj` is the opened answer, or none when there was none or it could not be opened.
    ClassifiedAnswer classify(const std::optional<nlohmann::ordered_json>& obj,
                              const ClassifierContext& context) const;

    const ConnectErrors& connectErrors() const { return connectErrors_; }

private:
    ClassifiedAnswer classifyUnknown(const nlohmann::ordered_json& error) const;

    ConnectErrors connectErrors_;
    TextLookup messageText_;
};
