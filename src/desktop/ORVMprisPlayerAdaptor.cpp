/*
 * Serves the player's bus interface by forwarding each property and method to the ORVMpris object
 * that owns this adaptor. Only the rate bounds are answered here, from ORVMpris's constants.
 * Because the adaptor is that object's child, registering the object with ExportAdaptors puts this
 * interface on the bus with it.
 */
#include "desktop/ORVMprisPlayerAdaptor.h"

#include "desktop/ORVMpris.h"

ORVMprisPlayerAdaptor::ORVMprisPlayerAdaptor(ORVMpris *mpris)
    : QDBusAbstractAdaptor(mpris), m_mpris(mpris)
{}

QString ORVMprisPlayerAdaptor::playbackStatus() const
{
    return m_mpris->playbackStatus();
}

double ORVMprisPlayerAdaptor::rate() const
{
    return m_mpris->rate();
}

void ORVMprisPlayerAdaptor::setRate(double rate)
{
    m_mpris->setRate(rate);
}

double ORVMprisPlayerAdaptor::minimumRate() const
{
    // The bounds are the window's only two rates, so a remote's rate control spans 1.0 to 2.0;
    // setRate still snaps anything between to the nearer.
    return ORVMpris::kMinimumRate;
}

double ORVMprisPlayerAdaptor::maximumRate() const
{
    return ORVMpris::kMaximumRate;
}

double ORVMprisPlayerAdaptor::volume() const
{
    return m_mpris->volume();
}

void ORVMprisPlayerAdaptor::setVolume(double volume)
{
    m_mpris->setVolume(volume);
}

QVariantMap ORVMprisPlayerAdaptor::metadata() const
{
    return m_mpris->metadata();
}

qlonglong ORVMprisPlayerAdaptor::position() const
{
    // In microseconds, as ORVMpris::position gives it.
    return m_mpris->position();
}

bool ORVMprisPlayerAdaptor::canGoNext() const
{
    return m_mpris->canGoNext();
}

bool ORVMprisPlayerAdaptor::canGoPrevious() const
{
    return m_mpris->canGoPrevious();
}

bool ORVMprisPlayerAdaptor::canPlay() const
{
    return m_mpris->canPlay();
}

bool ORVMprisPlayerAdaptor::canPause() const
{
    return m_mpris->canPause();
}

bool ORVMprisPlayerAdaptor::canSeek() const
{
    return m_mpris->canSeek();
}

void ORVMprisPlayerAdaptor::Next()
{
    m_mpris->next();
}

void ORVMprisPlayerAdaptor::Previous()
{
    m_mpris->previous();
}

void ORVMprisPlayerAdaptor::Pause()
{
    m_mpris->pause();
}

void ORVMprisPlayerAdaptor::PlayPause()
{
    m_mpris->playPause();
}

void ORVMprisPlayerAdaptor::Stop()
{
    m_mpris->stop();
}

void ORVMprisPlayerAdaptor::Play()
{
    m_mpris->play();
}

void ORVMprisPlayerAdaptor::Seek(qlonglong Offset)
{
    m_mpris->seek(Offset);
}

void ORVMprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // Only the path's text is compared with the current track id, so a position meant for an
    // earlier recording does nothing.
    m_mpris->setPosition(TrackId.path(), Position);
}

void ORVMprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    // The bool result is dropped here: a refused URI is answered by openUri itself with an
    // InvalidArgs error, since the call's bus context sits on the ORVMpris object.
    m_mpris->openUri(Uri);
}

#include "moc_ORVMprisPlayerAdaptor.cpp"
