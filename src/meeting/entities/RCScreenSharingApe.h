// The entity of the screen session: its one channel is the right to share a screen.
#pragma once

#include "meeting/entities/ChannelApe.h"

namespace mirvala {

/// One screen share, as the mediator of its tab describes it.
struct RCScreenData_T {
    static constexpr char TYPE_OPEN[] = "screen.sharing.open";
    static constexpr char TYPE_UPDATE[] = "screen.sharing.update";
    static constexpr char TYPE_CLOSE[] = "screen.sharing.close";

    qint32 id = 0; ///< the tab id
    qint32 owner = 0;
    qint32 initiator = 0;
    quint32 status = 0;
    QString type;
    QByteArray value;

    QString toString() const;
};

class RCScreenSharingApe : public PictureChannelApe {
public:
    static constexpr int MAX_SCREEN_STREAMS = 1;

    RCScreenSharingApe();

    RCResult_E grab_channel() override;
    /// Announces an own row as open, with new stream data.
    RCResult_E update_channel(qint32 channelId, const RCVideoChannelData_T& streamData);

    /// Reaches the owner as a data message that is marked as a key frame and holds nothing.
    void requestKeyFrame(qint32 channelId, qint32 ownerNode);
    void send_screen(qint32 channelId, const RCVideoData_T& screenData) { sendPicture(channelId, screenData); }

private:
    void onMessage(const RCSendDataPdu& envelope) override;
};

} // namespace mirvala
