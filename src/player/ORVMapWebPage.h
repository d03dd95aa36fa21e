#pragma once

#include <QWebEnginePage>

// The map page's web page: hands the page's console lines to its owner, which
// is how the page talks back (ORVDebug texts, clicks on the route).
class ORVMapWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

Q_SIGNALS:
    void consoleMessage(const QString &message, const QUrl &source);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
};
