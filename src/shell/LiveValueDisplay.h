#pragma once

#include "link/LinkInterfaces.h"

// Shows the live values of the poll on the displays of the four areas.
class TLiveValueDisplay final : public ILiveDisplay {
public:
    static constexpr int kLevelDivisor = 31;   // input level word -> millivolts
    static constexpr int kGalaDivisor = 328;   // GALA word -> percent
    static constexpr std::uint16_t kVoxOn = 0x400;
    static constexpr std::uint16_t kVoice = 0x80;

    bool MFInp() const override;
    void ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags) override;
    void LiveValuesFailed() override;
};
