#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Sends a JPEG picture to a print queue, scaled to fit the page. The capture
// calls it on a pool thread, so an implementation keeps no state between
// calls; tests put a fake in place of the print server.
class PicturePrinter
{
public:
    enum class Outcome
    {
        Printed,
        NotAPrinter,       // no queue was chosen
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

    // Job options such as the paper size ("media") and "copies".
    using Options = QList<QPair<QByteArray, QByteArray>>;

    virtual ~PicturePrinter() = default;

    // Prints `jpegFile` on the queue `printerName`; blocks until the print
    // server has taken or refused the job.
    virtual Result printJpegFile(const QString &printerName, const QString &jpegFile,
                                 const QString &title, const Options &options = {}) const = 0;
};
