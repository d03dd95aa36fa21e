/*
 * Turns each console line of the page into a signal carrying the text and its source as a URL.
 */
#include "player/ORVMapWebPage.h"

#include <QUrl>

void ORVMapWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                             int, const QString &sourceID)
{
    Q_EMIT consoleMessage(message, QUrl(sourceID));
}

#include "moc_ORVMapWebPage.cpp"
