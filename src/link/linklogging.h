#pragma once

#include <QLoggingCategory>

// The link's category. Nothing secret (passwords, keys, session keys, answers) is written to it.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
