// Finds the player that accepts a presentation, and keeps the class on the sharer's slide and step.
#pragma once

#include "classroom/documents/mediators/DocViewerMediator.h"
#include "classroom/documents/movie/RCAVMPlayer.h"
#include "classroom/documents/presentation/PresentationPlayers.h"

namespace mirvala {

class RCSwfView;

class SwfViewerMediator : public DocViewerMediator {
public:
    static constexpr char preName[] = "IS_";

    SwfViewerMediator(int tabID, RCSwfView& view);

    void load(const QString& url);

    void onMessage(const QString& kind, const RCDocData_T& record) override;
    void disable(bool off) override;
    void syncWithHost() override;

private:
    void Release() override;

    void listenTo(IRCSwfPlayer& player);
    void fallBackTo(IRCSwfPlayer& player);
    void onPlayerAvailable();
    void onContentError(const QString& reason);
    void sendTimestamp();
    void applyTimestamp(const OptionalText& timestamp);

    QPointer<RCSwfView> m_view;
    RCVelmora6Player m_version6;
    RCVelmora5Player m_version5;
    RCAVMPlayer m_plain;
    IRCSwfPlayer* m_player = &m_version6;

    bool m_syncs = true;
    bool m_isReady = false;
    bool m_isFollowing = false;
    OptionalText m_hostTimestamp;
    /// One that came before a player was ready.
    QString m_laterTimestamp;
    Timer m_laterTimer;
};

} // namespace mirvala
