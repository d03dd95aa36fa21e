/*
 * Maps each ClipLayout to its command-line name and back. clipLayoutFromName compares against
 * every layout's name, so an unknown or differently cased name gives nullopt.
 */
#include "export/ClipLayout.h"

QString clipLayoutName(ClipLayout layout)
{
    switch (layout) {
    case ClipLayout::Front:
        return QStringLiteral("front");
    case ClipLayout::Rear:
        return QStringLiteral("rear");
    case ClipLayout::PictureInPicture:
        return QStringLiteral("pip");
    case ClipLayout::SideBySide:
        return QStringLiteral("side-by-side");
    }
    // Reached only for a value outside the enum; no name matches this empty one.
    return {};
}

std::optional<ClipLayout> clipLayoutFromName(const QString &name)
{
    for (const ClipLayout layout : {ClipLayout::Front, ClipLayout::Rear,
                                    ClipLayout::PictureInPicture, ClipLayout::SideBySide}) {
        if (clipLayoutName(layout) == name)
            return layout;
    }
    return std::nullopt;
}
