/*
 * Defines the logging category that filter rules address as "anamnese.tool".
 */
#include "tool/logging.h"

Q_LOGGING_CATEGORY(lcTool, "anamnese.tool")
