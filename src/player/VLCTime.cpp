/*
 * Formats a millisecond time as zero-padded minutes and seconds text.
 */
#include "player/VLCTime.h"

QString VLCTime::stringValue() const
{
    const qint64 seconds = (_milliseconds < 0 ? -_milliseconds : _milliseconds) / 1000;
    const QString text = QStringLiteral("%1:%2")
                             .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // A minus only for a whole second or more, so -900 ms reads "00:00".
    return (_milliseconds < 0 && seconds > 0) ? QLatin1Char('-') + text : text;
}
