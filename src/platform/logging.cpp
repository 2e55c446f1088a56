/*
 * Defines the two logging categories whose names filter rules can match.
 */
#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "anamnese.platform")
Q_LOGGING_CATEGORY(lcLink, "anamnese.link")
