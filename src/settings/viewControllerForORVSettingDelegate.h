#pragma once

#include <cstdint>

// The main window's side of the settings window: told the speed unit of the
// record just saved (1 means miles, 0 kilometres; other values change nothing),
// and that a save succeeded, so that what it read from the card is read again.
class viewControllerForORVSettingDelegate
{
public:
    virtual ~viewControllerForORVSettingDelegate() = default;
    virtual void setDisplayMile(std::uint32_t value) = 0;
    virtual void settingsSaved() = 0;
};
