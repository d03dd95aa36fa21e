#pragma once

// One point of a recording's route: signed decimal degrees, and the play
// position at which its GPS record begins, for seeking from the map.
struct ORVRoutePoint
{
    double latitude = 0;
    double longitude = 0;
    double position = 0;
};
