#pragma once

#include "player/PicturePrinter.h"

// The local print server's queues, after the checks a picture needs: a queue
// is named and the printer takes "image/jpeg" as it stands. Every refusal is
// also written to the log in the player's words.
class CupsPrinter : public PicturePrinter
{
public:
    static inline const QByteArray kJpegType = QByteArrayLiteral("image/jpeg");

    // "fit-to-page" = "true" is always added to `options`.
    Result printJpegFile(const QString &printerName, const QString &jpegFile, const QString &title,
                         const Options &options = {}) const override;

    // The document formats the queue takes; empty when it cannot be asked.
    static QList<QByteArray> documentFormats(const QString &printerName, int *error = nullptr);
};
