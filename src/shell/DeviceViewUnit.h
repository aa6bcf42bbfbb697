#pragma once

#include "link/LinkInterfaces.h"

// The window's side of the whole-state procedures: the choice controls of the four areas bound
// to the model's status words, the level sliders, the version display and the buttons.
class TDeviceView final : public IDeviceView {
public:
    std::int32_t ComposeStatus(int word) override;
    void ShowStatus(int word, std::int32_t value) override;
    void ShowWiper(std::uint8_t poti, std::uint8_t value) override;
    void ShowVersion(int programVersion, int moduleVersion, int serial) override;
    void AllButtons(bool active) override;
    void AllStatus(bool active) override;
};
