/*
 * Walks kSetTransferOrder until a send fails; send must be set, while between and advanced may be
 * empty and are then skipped.
 */
#include "model/SetTransfer.h"

namespace qxmodel {

bool TransferSet(const SetTransferSteps& steps)
{
    for (std::size_t i = 0; i < kSetTransferOrder.size(); ++i) {
        if (!steps.send(kSetTransferOrder[i]))
            return false;
        if (i + 1 < kSetTransferOrder.size() && steps.between)
            steps.between();
        if (steps.advanced)
            steps.advanced();
    }
    return true;
}

} // namespace qxmodel
