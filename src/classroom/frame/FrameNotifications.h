// Tells the frame what the model and the other mediators announce, apart from roles and tabs.
#pragma once

#include "classroom/frame/FrameCollaborator.h"

namespace mirvala {

class FrameNotifications : public FrameCollaborator {
public:
    explicit FrameNotifications(RCMainFrameBase& frame);

private:
    void listenToConnection();
    void listenToClass();
    void listenToDevices();
    void listenToRecording();
    void listenToVotes();

    /// Whether the node that sent an answer is an observer, which the class does not count.
    bool isUnseen(int node) const;
    void onJoined();
    void onHandLowered();
    void recordSoonIfAutomatic();
};

} // namespace mirvala
