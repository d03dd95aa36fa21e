/*
 * Asks the local print server whether a named queue takes JPEG documents and, if it does, sends a
 * file to it as one job. printJpegFile() walks namedDest(), formatsOf() and sendJob() in that
 * order and stops at the first refusal, recording an Outcome and, where the server gave one, its
 * status. Destinations and destination info are owned by unique_ptrs whose deleters call the
 * matching CUPS free function, so every early return releases them. Every request goes over the
 * library's default server connection.
 */
#include "player/CupsPrinter.h"

#include "common/Logging.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace {

// Frees exactly one destination, the single one cupsGetNamedDest() hands back.
struct DestDeleter
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct InfoDeleter
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

DestPtr namedDest(const QString &printerName)
{
    // An empty name is refused here without a request to the server.
    if (printerName.isEmpty())
        return nullptr;
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr));
}

QList<QByteArray> formatsOf(cups_dest_t *dest, int *error)
{
    QList<QByteArray> formats;
    // Fetching destination info asks the printer itself; `error` is optional on this path.
    const InfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    if (!info) {
        if (error)
            *error = int(cupsLastError());
        return formats;
    }
    ipp_attribute_t *attr =
        cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info.get(), "document-format");
    // A missing "document-format" attribute counts as zero formats, which leaves `error`
    // untouched.
    const int count = attr ? ippGetCount(attr) : 0;
    for (int i = 0; i < count; ++i) {
        // Values that are not strings are skipped rather than stored as empty entries.
        if (const char *value = ippGetString(attr, i, nullptr))
            formats.append(QByteArray(value));
    }
    return formats;
}

// Creates the job, sends the file as one JPEG document and closes the job.
// Returns the job id, or 0 with the print server's status in `error`.
int sendJob(const QString &printerName, const QString &jpegFile, const QString &title,
            const CupsPrinter::Options &options, int *error)
{
    QFile file(jpegFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = int(IPP_STATUS_ERROR_DOCUMENT_ACCESS);
        return 0;
    }
    cups_option_t *cupsOptions = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    // Added last, and cupsAddOption() replaces an option of the same name, so a caller's
    // "fit-to-page" = "false" still ends as "true".
    count = cupsAddOption("fit-to-page", "true", count, &cupsOptions);

    const QByteArray queue = printerName.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), jobTitle.constData(),
                                    count, cupsOptions);
    // The options are only needed for creating the job and are freed before any later return.
    cupsFreeOptions(count, cupsOptions);
    if (jobId <= 0) {
        *error = int(cupsLastError());
        return 0;
    }
    // The trailing 1 marks this as the job's last document; the server answers CONTINUE when it is
    // ready for data.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), jobId, jobTitle.constData(),
                          CupsPrinter::kJpegType.constData(), 1) != HTTP_STATUS_CONTINUE) {
        *error = int(cupsLastError());
        // Cancelled so that a created job without a document is not left in the queue.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 0);
        return 0;
    }
    bool written = true;
    while (written && !file.atEnd()) {
        // A read that returns nothing before atEnd() is a read error; it ends the loop as a failed
        // write.
        const QByteArray chunk = file.read(64 * 1024);
        written =
            !chunk.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                                     size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    // Every status up to IPP_STATUS_OK_CONFLICTING is a success code; anything above is an error.
    if (!written || status > IPP_STATUS_OK_CONFLICTING) {
        *error = written ? int(status) : int(IPP_STATUS_ERROR_DOCUMENT_ACCESS);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 0);
        return 0;
    }
    return jobId;
}

} // namespace

QList<QByteArray> CupsPrinter::documentFormats(const QString &printerName, int *error)
{
    const DestPtr dest = namedDest(printerName);
    if (!dest) {
        if (error)
            *error = int(cupsLastError());
        return {};
    }
    return formatsOf(dest.get(), error);
}

CupsPrinter::Result CupsPrinter::printJpegFile(const QString &printerName, const QString &jpegFile,
                                               const QString &title, const Options &options) const
{
    Result result;
    if (printerName.isEmpty()) {
        qCWarning(lcPlayer, "Either got an error from PMSessionGetDestinationType or the print "
                            "destination wasn't kPMDestinationPrinter");
        result.outcome = Outcome::NotAPrinter;
        return result;
    }
    const DestPtr dest = namedDest(printerName);
    if (!dest) {
        result.error = int(cupsLastError());
        qCWarning(lcPlayer, "Got an error from PMSessionGetCurrentPrinter (%d)", result.error);
        result.outcome = Outcome::PrinterNotFound;
        return result;
    }
    const QList<QByteArray> formats = formatsOf(dest.get(), &result.error);
    // Empty means either the info could not be fetched (`error` set) or the printer listed no
    // formats (`error` stays 0).
    if (formats.isEmpty()) {
        result.outcome = Outcome::NoDocumentFormats;
        return result;
    }
    if (!formats.contains(kJpegType)) {
        qCWarning(lcPlayer, "MIME type %s isn't supported by the printer", kJpegType.constData());
        result.outcome = Outcome::JpegNotSupported;
        return result;
    }
    result.jobId = sendJob(printerName, jpegFile, title, options, &result.error);
    // Valid job ids are positive, so 0 marks every failure of sendJob().
    if (result.jobId == 0) {
        qCWarning(lcPlayer, "PMPrinterPrintWithFile returned error %d", result.error);
        result.outcome = Outcome::PrintFailed;
        return result;
    }
    result.outcome = Outcome::Printed;
    return result;
}
