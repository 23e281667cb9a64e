// The video and sharing groups of the two-person classroom: two fixed video slots, and sharing without title bars.
#pragma once

#include "classroom/sharing/groups/RCSharingGroupZivOr.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"

namespace mirvala {

/// Whom an observer of the two-person class sees as its teacher, in the lower box under the lower name: the host,
/// or the presenter while no host is in the class. A pupil whom the host makes presenter stays in the upper box.
bool isObservedTeacher(int nodeID);

/// Exactly two slots of 320×240, the other person's above the user's own. The base group's presenter box serves as
/// the other person's slot and its attendee box as the user's, so that full screen puts a cell back where it was.
class RCVideoGroupWebZendry : public RCVideoGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    static constexpr int _videoWidth = 320;
    static constexpr int _videoHeight = 240;

    void normalLayout() override;

    VideoBox& myVideo() const { return attendeeVideo(); }
    VideoBox& otherVideo() const { return presenterVideo(); }
    /// A picture stands in the slot, under the name of whoever sends it.
    bool showsPicture(const VideoBox& slot) const;

signals:
    /// A picture came into a slot, left it, or was shown or hidden there.
    void slotsChanged();

protected:
    RCVideoGroupWebZendry();
    void init() override;
    RCVideoWndCell* makeCell(const CellClips& clips, const QString& confID, int channelID) override;
    void addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner) override;

private:
    VideoBox* observersSlotFor(int nodeID) const;
    void keepObserversSlots();
    void putInto(VideoBox& slot, RCVideoWndCell& cell);

    /// Goes before the base's part of the group, so the cells' reports stop reaching this part once it is gone.
    QObject m_slotWatch;
};

/// Shows only its content: the tool bar and the tab list never appear, so shared views go without their own bars.
/// A removed view is not destroyed, since the document picker may open it again.
class RCSharingGroupWebZendry : public RCSharingGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    explicit RCSharingGroupWebZendry(const QString& type) : RCSharingGroupZivOr(type) {}
    void init() override;
    void createTitleBar() override {}
};

} // namespace mirvala
