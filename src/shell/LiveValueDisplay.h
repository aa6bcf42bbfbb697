#pragma once

#include <optional>
#include <utility>

#include "link/LinkInterfaces.h"

namespace qxmodel {
class DeviceModel;
}

// Shows the live values of the poll on the displays of the four areas. The model keeps the
// simulated multi-function input the poll asks for and switches the displays.
class TLiveValueDisplay final : public ILiveDisplay {
public:
    explicit TLiveValueDisplay(qxmodel::DeviceModel& model)
        : model_(model)
    {
    }

    bool MFInp() const override;
    void ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags) override;
    void LiveValuesFailed() override;

private:
    qxmodel::DeviceModel& model_;
    std::optional<std::pair<bool, bool>> voxShown_; // VOX and vocal lines as last shown
};
