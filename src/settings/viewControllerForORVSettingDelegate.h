#pragma once

#include <cstdint>

// The main window's side of the settings window: told the speed unit of the
// record just saved (1 means miles, 0 kilometres; other values change nothing).
class viewControllerForORVSettingDelegate
{
public:
    virtual ~viewControllerForORVSettingDelegate() = default;
    virtual void setDisplayMile(std::uint32_t value) = 0;
};
