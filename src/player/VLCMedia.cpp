/*
 * Finds a recording's camera channel from its local file path, or Unknown when it has none.
 */
#include "player/VLCMedia.h"

#include "library/ORVMedia.h"

int VLCMedia::mediaDirection() const
{
    const QUrl location = url();
    if (location.isEmpty())
        return ORVMedia::Unknown;
    return ORVMedia::mediaDirectionForPath(location.toLocalFile());
}
