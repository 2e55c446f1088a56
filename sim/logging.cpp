/*
 * Defines the logging category lcSim, under which the sim logs.
 */
#include "sim/logging.h"

Q_LOGGING_CATEGORY(lcSim, "anamnese.sim")
