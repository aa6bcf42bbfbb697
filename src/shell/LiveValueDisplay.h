#pragma once

#include "link/LinkInterfaces.h"

// Shows the live values of the poll on the displays of the four areas.
class TLiveValueDisplay final : public ILiveDisplay {
public:
    bool MFInp() const override;
    void ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags) override;
    void LiveValuesFailed() override;
};
