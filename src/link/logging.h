#pragma once

#include <QLoggingCategory>

// The link folder's category. Nothing secret (passwords, keys, session keys, answers) is
// ever written to it.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
