#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Sends a JPEG picture to a print queue of the local print server, after the
// checks a picture needs: the destination is a printer (not a file or a
// preview) and the printer takes "image/jpeg" as it stands. Every refusal is
// written to the log in the player's words; nothing is shown to the user.
// Blocks while it talks to the print server: call it off the GUI thread.
class CupsPrinter
{
public:
    enum class Outcome
    {
        Printed,
        NotAPrinter,       // the destination is a file, a preview, or no queue
        PrinterNotFound,   // the print server does not know the queue
        NoDocumentFormats, // the queue did not say which formats it takes
        JpegNotSupported,
        PrintFailed,
    };

    struct Result
    {
        Outcome outcome = Outcome::PrintFailed;
        int jobId = 0;
        int error = 0; // the print server's status when it refused
    };

    using Options = QList<QPair<QByteArray, QByteArray>>;

    static inline const QByteArray kJpegType = QByteArrayLiteral("image/jpeg");

    // Prints `jpegFile` on the queue `printerName` when `destinationIsPrinter`,
    // scaled to fit the page ("fit-to-page" = "true" is always added to
    // `options`, which may carry the paper size and copies).
    static Result printJpegFile(bool destinationIsPrinter, const QString &printerName,
                                const QString &jpegFile, const QString &title,
                                const Options &options = {});

    // The document formats the queue takes; empty when it cannot be asked.
    static QList<QByteArray> documentFormats(const QString &printerName, int *error = nullptr);
};
