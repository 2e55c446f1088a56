/*
 * Defines the engine's logging category, which log output shows as "anamnese.engine".
 */
#include "engine/model/logging.h"

Q_LOGGING_CATEGORY(lcEngine, "anamnese.engine")
