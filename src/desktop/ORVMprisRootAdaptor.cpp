/*
 * Answers the root player interface with a fixed identity, a desktop entry name and the file
 * scheme alone, takes its MIME types from ORVMpris, and forwards Raise and Quit to it.
 */
#include "desktop/ORVMprisRootAdaptor.h"

#include "desktop/ORVMpris.h"

ORVMprisRootAdaptor::ORVMprisRootAdaptor(ORVMpris *mpris)
    : QDBusAbstractAdaptor(mpris), m_mpris(mpris)
{}

QString ORVMprisRootAdaptor::identity() const
{
    return QStringLiteral("ORV Companion");
}

QString ORVMprisRootAdaptor::desktopEntry() const
{
    // The desktop entry's file name without ".desktop".
    return QStringLiteral("orv-companion");
}

QStringList ORVMprisRootAdaptor::supportedUriSchemes() const
{
    return {QStringLiteral("file")};
}

QStringList ORVMprisRootAdaptor::supportedMimeTypes() const
{
    return ORVMpris::supportedMimeTypes();
}

void ORVMprisRootAdaptor::Raise()
{
    m_mpris->raise();
}

void ORVMprisRootAdaptor::Quit()
{
    m_mpris->quit();
}

#include "moc_ORVMprisRootAdaptor.cpp"
