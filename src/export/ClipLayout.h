#pragma once

#include "player/ORVChannelLayout.h"

#include <QString>

#include <optional>

// What the clip shows of the two channels.
enum class ClipLayout
{
    Front,
    Rear,
    PictureInPicture, // the rear inset bottom-right over the front
    SideBySide        // front left, rear right, both at the front's height
};

// The names the command line takes: front, rear, pip, side-by-side.
QString clipLayoutName(ClipLayout layout);
std::optional<ClipLayout> clipLayoutFromName(const QString &name);

// The inset's place in picture-in-picture, the player window's numbers:
// one third of the picture's width, bottom-right, 2 % of the width from the edges.
struct PipGeometry
{
    int width;
    int margin;
    static PipGeometry forWidth(int pictureWidth)
    {
        // Even sizes: the picture is 4:2:0.
        return {(pictureWidth / ORVChannelLayout::kInsetWidthDivisor) & ~1,
                (pictureWidth * ORVChannelLayout::kInsetMarginPercent / 100) & ~1};
    }
};
