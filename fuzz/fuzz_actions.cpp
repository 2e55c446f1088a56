// The tool's actions file.
#include "tool/fillaction.h"

#include <cstddef>
#include <cstdint>

// Input that ReadFillActions rejects ends there; each action of an accepted list is also
// described, and the text is thrown away.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Result<std::vector<FillAction>> actions =
        ReadFillActions(QByteArrayView(data, qsizetype(size)));
    if (actions) {
        for (const FillAction& action : actions.value()) {
            DescribeFillAction(action);
        }
    }
    return 0;
}
