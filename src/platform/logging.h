#pragma once

#include <QLoggingCategory>

// The platform folder's category; every folder above declares its own. Nothing secret
// (passwords, keys, session keys, answers) is ever written to any of them.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
