/*
 * Defines lcLink, the category that logging filter rules address as anamnese.link.
 */
#include "link/linklogging.h"

Q_LOGGING_CATEGORY(lcLink, "anamnese.link")
