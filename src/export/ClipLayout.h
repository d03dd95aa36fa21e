#pragma once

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

// The inset's place in picture-in-picture, the same as the player window's:
// one third of the picture's width, bottom-right, 2 % of the width from the edges.
struct PipGeometry
{
    int width;
    int margin;
    static PipGeometry forWidth(int pictureWidth)
    {
        // Even sizes: the picture is 4:2:0.
        return {(pictureWidth / 3) & ~1, (pictureWidth * 2 / 100) & ~1};
    }
};
