#pragma once

// Outcome of the last server-certificate check.
enum class SSLCheckState { NOT_FINISHED = 0, OK = 1, NOT_OK = 2 };
