#pragma once

#include <QLoggingCategory>

// The engine folder's category. Nothing secret (passwords, keys, session keys, answers) is
// ever written to it.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
