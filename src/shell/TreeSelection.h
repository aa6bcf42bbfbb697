#pragma once

#include "link/LinkInterfaces.h"

// What the main window asks the parameter-set tree: is the device entry (the root) selected?
class ITreeSelection {
public:
    virtual ~ITreeSelection() = default;
    virtual bool RootSelected() const = 0;
    // Saves every changed set and releases the sets when the program ends.
    virtual void ClearNodeData1() {}
};

// Until the parameter-set tree exists the device entry counts as selected, and no stored set
// ever answers a register or wiper command.
class DeviceEntryOnly final : public ITreeSelection, public INodeAccess {
public:
    bool RootSelected() const override { return true; }
    bool StoredSetSelected() const override { return false; }
    bool WertToNode(std::uint8_t, std::uint8_t, int) override { return false; }
    bool WertFromNode(std::uint8_t, std::uint8_t, int&) override { return false; }
    bool WCRToNode(std::uint8_t, int) override { return false; }
    bool WCRFromNode(std::uint8_t, int&) override { return false; }
    bool XFRToNode() override { return false; }
};
