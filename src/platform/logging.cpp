#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "anamnese.platform")
Q_LOGGING_CATEGORY(lcSettings, "anamnese.settings")
Q_LOGGING_CATEGORY(lcEngine, "anamnese.engine")
Q_LOGGING_CATEGORY(lcScreens, "anamnese.screens")
Q_LOGGING_CATEGORY(lcApp, "anamnese.app")
Q_LOGGING_CATEGORY(lcTool, "anamnese.tool")
Q_LOGGING_CATEGORY(lcSim, "anamnese.sim")
