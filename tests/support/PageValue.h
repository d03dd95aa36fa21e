#pragma once

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEngineView>
#include <QtGlobal>

#include <memory>

// Runs a script in the view's page and waits for its result, or gives an
// invalid value after 30 s. It waits in an event loop that the answer ends:
// QTest::qWaitFor naps 10 ms between its looks, and the browser's answer,
// which comes in several hops through the event loop, took about 400 ms
// that way. The state is shared with the callback, so a late answer cannot
// land in a later call's result.
inline QVariant pageValue(QWebEngineView &view, const QString &script)
{
    struct Answer
    {
        QVariant value;
        bool done = false;
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    view.page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
        answer->loop.quit();
    });
    QTimer::singleShot(30000, &answer->loop, &QEventLoop::quit);
    if (!answer->done)
        answer->loop.exec();
    if (!answer->done) {
        qWarning("no answer from the page to: %s", qPrintable(script));
        return {};
    }
    return answer->value;
}
