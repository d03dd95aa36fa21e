#pragma once

#include "library/ORVMedia.h"
#include "player/ORVChannelPair.h"
#include "player/ORVChannelStage.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// The player window's parts for both cameras, with real libVLC players: the
// controller leads the front recording's player, the channel pair has the
// rear's follow, and the pair's stage fills a 1280 × 400 window (not yet
// shown). Row 0 is the front recording, row 1 the rear.
struct ChannelPairWindow
{
    QWidget window;
    ORVPlayInfo info;
    VLCVideoView *leaderView = new VLCVideoView;
    VLCMediaPlayer leader{leaderView};
    ORVPlaybackController controller{&leader, &info};
    VLCVideoView *followerView = new VLCVideoView;
    ORVChannelPair pair{&controller, leaderView, new VLCMediaPlayer(followerView), followerView};

    ChannelPairWindow(const QString &front, const QString &rear)
    {
        window.resize(1280, 400);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pair.stage());
        const QList<ORVMediaPtr> medias{ORVMedia::mediaWithPath(front),
                                        ORVMedia::mediaWithPath(rear)};
        controller.setMedias(medias);
        pair.setMedias(medias);
        ORVChannelPair *p = &pair;
        controller.setRowChooser(
            [p](qint64 row, bool advancing) { return p->chooseRow(row, advancing); });
    }
    ~ChannelPairWindow() { controller.stopPlay(); }
};
