// Binds one media tab to its row of the conference's media table.
#pragma once

#include "classroom/media/RCMediaSharing.h"
#include "classroom/sharing/RCIMediator.h"
#include "connectors/plugins/RCWebSocket.h"
#include "foundation/Log.h"
#include "meeting/values/RCShareDataPack.h"

#include <deque>

namespace mirvala {

class MeetingProxy;
struct RowChange;

/// It announces the owner's medium, turns a host's or presenter's actions into records, and applies every record of
/// its tab. Records have no sequence number: the last to arrive wins.
class MediaSharingMediator : public RCIMediator {
public:
    MediaSharingMediator(int tabID, RCMediaSharing& view);

    // One of these starts the tab, once the mediator is registered. On the owner's node they ask for the file.
    void browser(int ownerID);
    void fastBrowser(int ownerID);
    void musicBrowser(int ownerID);
    void loadPreparedMusic(const QString& url, const QString& name);

private:
    void Release() override;
    void listenToView();
    void listenToPlugin();
    void listenToClass();

    // The owner's side
    void notifyOther();
    void loadAndAnnounce(const QString& url, const QString& name = {});
    void loadMediaShare(const QString& url, const QString& name);
    void notifyOtherDownload(const QString& url, const QString& name);

    // Control
    void onMediaSharing(const MediaAction& action);
    void onMusicSharing(const MediaAction& action);
    void onSpeedSharing(const QString& type);
    void sendUpdate(int kind, int musicType, bool isCurrentMusic = false);
    void send(const QString& action, int musicType, bool isCurrentMusic = false);

    // Receiving
    void onRecord(const RowChange& change);
    void loadMedia(const RCMediaData_T& record);
    void applyToPluginVideo(const RCMediaData_T& record, bool own);
    void applyToFile(const RCMediaData_T& record, bool own);
    /// Whether the echo of the own position report `value` comes after another node's control of the tab, which the
    /// class has then applied before it.
    bool overtaken(const QString& value);
    void reassertState();

    /// Takes the tab out of the class, as closing it does.
    void withdrawTab();
    void playStream(const QString& url, double width, double height);
    void updateTabTitle(const QString& url, const QString& name);
    void showWaitText();
    int ownNode() const;
    /// Whether this program sent the record, also under the node it had before a break in its link: one in its name
    /// that it did not send is another's.
    bool isOwn(const RCMediaData_T& record, const QByteArray& bytes);
    int musicType() const;
    void initRecordData();

    RCMediaSharing& m_view;
    MeetingProxy& m_meeting;
    RCWebSocket m_plugin;
    bool m_waitsForPlugin = false;
    bool m_recordingPlaysIt = false;  ///< in a played-back class: the latest record of the tab plays it
    bool m_announcesWhenBack = false; ///< the medium came while the link was down, and the class has not heard of it
    bool m_withdrawsWhenBack = false; ///< the tab was to go while the link was down
    /// The own position reports whose echo has not come back, with how many records of other nodes that seek,
    /// pause or play had been applied when each was sent.
    struct SentReport {
        QString value;
        int othersAppliedBefore = 0;
    };
    static constexpr size_t MAX_REPORTS_ON_THEIR_WAY = 8;
    std::deque<SentReport> m_reportsOnTheirWay;
    int m_othersApplied = 0;
    /// The bytes of the own records that the class may hand back, oldest first: those on their way, and the last to
    /// come back, which the next join hands back again.
    static constexpr size_t MAX_OWN_RECORDS = 16;
    std::deque<QByteArray> m_ownRecords;
    /// How many own records, sent before those remembered, may still come back.
    int m_forgottenOwnRecords = 0;
    QString m_currentURL;
    QString m_currentName;
    RCMediaData_T m_record; ///< what this node sends; received records never change it
    Log log{"MediaSharingMediator"};
};

} // namespace mirvala
