// The video area of the desktop and browser frames: the first camera large in a presenter box, the others tiled below.
#pragma once

#include "classroom/video/RCVideoGroupBase.h"

#include <QSet>

namespace mirvala {

class VideoBox;

/// The frame chooses the layout: normalLayout() beside the sharing area, maxLayout() when the videos fill it. Both
/// are shaped by Config::maxVideoChannels. A cell stays in the box that it was placed in until its video goes off;
/// a presenter who leaves makes room for the next camera, and no attendee moves up.
class RCVideoGroupZivOr : public RCVideoGroupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    /// Where the cells of every channel go in the current layout, in the group's units: the presenter's first,
    /// then the attendees' in their order. The grounds behind the group draw their places there.
    Q_PROPERTY(QVariantList places READ places NOTIFY placesChanged)

public:
    static constexpr char LAYOUT_NORMAL[] = "layout.normal";
    static constexpr char LAYOUT_MAX[] = "layout.max";

    // The presenter size, from the next layout or placement on.
    void setBigVideoWidth(int width) { m_presenterVideoWidth = width; }
    void setBigVideoHeight(int height) { m_presenterVideoHeight = height; }

    virtual void normalLayout();
    virtual void maxLayout(qreal maxHeight = 720);
    QString layoutMode() const { return m_layoutVideo; }

    /// Picks the default devices before the first join's cells are made.
    void initStreams(const QString& confID) override;
    void receiveVideo(int channelID, const ChannelOwner& owner, bool on) override;
    void updateSettings() override;
    void removeAllVideoCell() override;
    void changeMobileVideoState(bool landscape, int nodeID) override;

    QVariantList places() const;

    VideoBox& presenterVideo() const { return *m_presenterVideo; }
    VideoBox& attendeeVideo() const { return *m_attendeeVideo; }
    /// What the group itself lays out: the two boxes.
    VideoBox& groupBox() const { return *m_group; }

signals:
    void placesChanged();

protected:
    RCVideoGroupZivOr();

    void init() override;
    RCVideoWndCell* makeCell(const CellClips& clips, const QString& confID, int channelID) override;
    void addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner) override;
    void removeVideoCell(int channelID) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

    static int channels();
    /// The boxes go into the group in their order; the attendee box only with more than one channel.
    void placeBoxes(bool withAttendees);
    QList<RCVideoWndCell*> cellsIn(const VideoBox& box) const;
    bool isPlaced(const RCVideoWndCell& cell) const;
    /// Stores the owner on the cell; false when the cell has a place already, is in full screen or shows no video.
    bool takesPlace(RCVideoWndCell& cell, const ChannelOwner& owner);

    qreal m_presenterVideoWidth = 240;
    qreal m_presenterVideoHeight = 180;
    QString m_layoutVideo = LAYOUT_NORMAL;

private:
    void fillParent();
    void onCellParentChanged(RCVideoWndCell& cell);
    void turnAsItsSenderStands(RCVideoWndCell& cell);
    void receiveVideoData(bool on);

    VideoBox* m_group = nullptr;
    VideoBox* m_presenterVideo = nullptr;
    VideoBox* m_attendeeVideo = nullptr;
    QPointer<QQuickItem> m_parentFollowed;
    /// The channels whose sender turned while their picture filled the screen.
    QSet<int> m_turnsHeld;
    /// The channels whose cell came back from full screen without its picture: in its box, out of sight.
    QSet<int> m_backOutOfSight;
    /// The channels whose cell was taken off its box in full screen and opened again before the full screen ended:
    /// they take a place when it ends.
    QSet<int> m_placedAfterFullScreen;
    /// The cell that takes its place again at the end of full screen; its on-stage time goes on.
    const RCVideoWndCell* m_returning = nullptr;
    bool m_devicesChosen = false;
    /// The cells go with the base's part of the group, after this part has gone, so what they report about
    /// themselves reaches this part only while it lives.
    QObject m_cellWatch;
};

/// The newer web frame's group: no margins, one-pixel gaps.
class RCVideoGroupWebNew : public RCVideoGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    void normalLayout() override;
    void maxLayout(qreal maxHeight = 720) override;
};

/// The live edition's group, whose presenter size follows the frame's video pane.
class RCVideoGroupLive : public RCVideoGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    void normalLayout() override;
};

/// The oskarel edition's group, stacked from the top and captured at the presenter size.
class RCVideoGroupWebClass : public RCVideoGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    void normalLayout() override;

protected:
    RCVideoGroupWebClass();
};

/// The one-to-one edition's group: two small boxes, one above the other.
class RCVideoGroupWebP2P : public RCVideoGroupZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    void normalLayout() override;

protected:
    RCVideoGroupWebP2P();
};

} // namespace mirvala
