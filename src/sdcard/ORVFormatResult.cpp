#include "sdcard/ORVFormatResult.h"

#include <QCoreApplication>

namespace {

QString twoLines(const QString &first, const QString &second)
{
    return QStringLiteral("%1\n%2").arg(first, second);
}

QString errorLine(const QString &text, const QString &message)
{
    return QStringLiteral("%1\nError:%2").arg(text, message);
}

} // namespace

QString ORVFormatResult::keptConfigText() const
{
    // The path goes on a line of its own so that no translation can lose it.
    //% "The card's config.bin is kept in this file; copy it back to the card:"
    return twoLines(qtTrId("msg.config_kept"), savedConfigPath);
}

bool ORVFormatResult::nothingErased() const
{
    switch (status) {
    case NotRemovableUsb:
    case AlreadyRunning:
    case ConfigNotSaved:
    case TooSmall:
    case VolumeChanged:
        return true;
    default:
        // A failed format command may still have written part of the card.
        return false;
    }
}

QString ORVFormatResult::withKeptConfig(const QString &text) const
{
    return savedConfigPath.isEmpty() ? text : twoLines(text, keptConfigText());
}

FormatAlert ORVFormatResult::alert() const
{
    //% "The card cannot be formatted."
    const QString cannotFormat = qtTrId("msg.cannot_format");
    const QString copyFail = QStringLiteral("config.bin copy fail");
    switch (status) {
    case Succeeded:
        //% "Formatting is complete."
        return {qtTrId("msg.format_complete"), displayString};
    case NotRemovableUsb:
        //% "Only a removable USB card can be formatted."
        return {cannotFormat, twoLines(displayString, qtTrId("msg.not_removable_usb"))};
    case WriteProtected: {
        //% "The card could not be written: it may be write-protected (slide the "
        //% "lock switch on the card to unlock it) or full."
        const QString text = twoLines(displayString, qtTrId("msg.write_protected_disk"));
        // mkfs.fat gives status 1 for every failure, so its own words follow.
        return {cannotFormat,
                withKeptConfig(errorMessage.isEmpty() ? text : errorLine(text, errorMessage))};
    }
    case AlreadyRunning:
        //% "This card is already being formatted."
        return {cannotFormat, twoLines(displayString, qtTrId("msg.format_running"))};
    case ConfigNotSaved:
        //% "Its config.bin could not be kept aside, so the card was left as it was."
        return {cannotFormat,
                errorLine(twoLines(displayString, qtTrId("msg.config_not_saved")), errorMessage)};
    case TooSmall:
        return {cannotFormat, twoLines(displayString, errorMessage)};
    case VolumeChanged:
        //% "Its device no longer shows the card that was chosen, so nothing was erased. "
        //% "Choose the card again."
        return {
            cannotFormat,
            errorLine(twoLines(displayString, qtTrId("msg.format_volume_changed")), errorMessage)};
    case FormatFailed:
        return {cannotFormat, withKeptConfig(errorLine(displayString, errorMessage))};
    case ChangedAfterFormat: {
        //% "The card was formatted, but its device now holds another volume: nothing was "
        //% "written to it."
        const QString text =
            errorLine(twoLines(displayString, qtTrId("msg.format_changed_after")), errorMessage);
        //% "The card was formatted but could not be found again."
        return {qtTrId("msg.format_card_lost"), withKeptConfig(text)};
    }
    case CardNotFound: {
        //% "The card was formatted but could not be found again."
        const QString title = qtTrId("msg.format_card_lost");
        if (savedConfigPath.isEmpty())
            //% "Insert it again and format it once more."
            return {title, twoLines(displayString, qtTrId("msg.format_card_lost_retry"))};
        return {title, twoLines(displayString, keptConfigText())};
    }
    case ConfigCopyFailed:
        if (savedConfigPath.isEmpty())
            return {copyFail, errorMessage};
        return {copyFail, twoLines(errorMessage, keptConfigText())};
    case DefaultConfigFailed:
        return {copyFail, errorMessage};
    }
    return {cannotFormat, displayString};
}
