// In the Quobel edition, has the media server push the host's stream on, with the class sound that a plug-in captures.
#pragma once

#include <QObject>

#include <memory>

namespace mirvala {

class PlugInDownloadOffer;
class RCSocket;
class RCVideoWndCell;
struct DataMessage;

/// It does nothing in any other edition.
class ClassPush : public QObject {
public:
    explicit ClassPush(RCVideoWndCell& cell);
    ~ClassPush() override;

    /// Starts the push of the devices that are published, if any.
    void startPushMessage();
    /// Stops the push that was last started, and starts one of what is left.
    void restartPush();
    /// Stops the push and the class sound of a user who is host no more.
    void stopAsHost();
    /// Starts them for what a user who has been made host publishes, as publishing does.
    void startAsHost();
    /// Asks for the push on a stream that replaces a lost one, as the user's role is now.
    void startOnNewStream(bool wasHost);

    /// Asks the plug-in to capture the class sound.
    void getVoice();
    void stopVoice();
    void release();

private:
    void sendPushStart();
    void captureClassSound();
    void sendInStream(const DataMessage& message);
    void offerPlugIn();

    RCVideoWndCell& m_cell;
    QString m_msgType;
    std::unique_ptr<RCSocket> m_webSocket;
    std::unique_ptr<PlugInDownloadOffer> m_plugInDownload;
};

} // namespace mirvala
