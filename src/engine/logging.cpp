/*
 * Defines the logging category lcEngine, whose messages carry the name "anamnese.engine".
 */
#include "engine/logging.h"

Q_LOGGING_CATEGORY(lcEngine, "anamnese.engine")
