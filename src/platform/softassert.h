#pragma once

#include "platform/logging.h"

// A programming error is logged and the caller recovers, instead of crashing the tablet in
// front of a patient. Evaluates to the condition, so it can guard an early return:
//   if (!SOFT_ASSERT(widget)) return;
#define SOFT_ASSERT(cond)                                                                    \
    ((cond) ? true                                                                           \
            : (QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)                               \
                   .warning(lcPlatform(), "soft assert failed: %s (%s:%d)", #cond, __FILE__, \
                            __LINE__),                                                       \
               false))
