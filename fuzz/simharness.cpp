#include "simharness.h"

#include "sim/simdatabase.h"

#include <cstdio>
#include <cstdlib>

SimDatabase& SimDemoDatabase() {
    // Never destroyed: Qt's registry of connections is gone by the time static objects are,
    // and an in-memory database leaves nothing behind.
    static SimDatabase* database = nullptr;
    if (database == nullptr) {
        auto opened = SimDatabase::open(QStringLiteral(":memory:"), FUZZ_QUESTIONNAIRE_DIR);
        if (!opened) {
            std::fprintf(stderr, "sim database: %s\n", qPrintable(opened.error()));
            std::abort();
        }
        database = std::move(opened).value().release();
    }
    return *database;
}
