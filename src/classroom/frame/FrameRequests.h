// Carries what the user asks of the frame to the model and the other mediators, apart from roles and tabs.
#pragma once

#include "classroom/frame/FrameCollaborator.h"

namespace mirvala {

class FrameRequests : public FrameCollaborator {
public:
    explicit FrameRequests(RCMainFrameBase& frame);

private:
    void listenToDevices();
    void listenToStreams();
    void listenToClass();
    void listenToRecording();
    void listenToVotes();

    /// Has an event send these notifications for this node, in order.
    void switchOwnDevices(Topic<> event, QList<Topic<int>> notifications);
    void command(int peer, RCNotifyType_E code, const QString& argument);
    Reply raiseHand(bool raise);
    Reply operateOnUser(const UserOperation& operation);
    void activateTool(const ToolChoice& choice);
    void sendFeedback(const QString& message);
};

} // namespace mirvala
