/*
 * Defines the logging category that the screens' warnings go to.
 */
#include "screens/logging.h"

Q_LOGGING_CATEGORY(lcScreens, "anamnese.screens")
