// A desktop with test devices whose configuration points at the local media server.
#pragma once

#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "support/LocalServers.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Ui.h"

namespace mirvala::test {

inline constexpr int FIRST_CHANNEL = 983041;

/// The least frame with the plain video group, for the video mediator on real links.
class FrameWithVideo : public BareFrame {
public:
    RCVideoGroupBase* video() const override { return m_video; }

protected:
    void init() override
    {
        BareFrame::init();
        m_video = makeView<RCVideoGroupBase>(this);
    }

private:
    RCVideoGroupBase* m_video = nullptr;
};

class VideoTest : public testing::Test {
protected:
    VideoTest()
    {
        MediaDevices::useTestDevices();
        mediaSettings() = {};
        servers.configureFor(UserType::Host, "Teacher");
        config().confID = "42";
    }

    /// A group without a layout, once it has connected.
    RCVideoGroupBase& connectGroup()
    {
        auto& group = ui.show<RCVideoGroupBase>();
        group.initStreams("42");
        EXPECT_EVENTUALLY(group.clip().connected());
        return group;
    }

    /// The first cell of a new group, which stands for the own node.
    RCVideoWndCell& connectCell()
    {
        RCVideoWndCell& cell = *connectGroup().cell(FIRST_CHANNEL);
        cell.nodeId = config().nodeID;
        return cell;
    }

    /// One field of each in-stream message of this name.
    QStringList fieldOf(const QString& name, const QString& field)
    {
        QStringList values;
        for (const auto& published : media().messages(name))
            values << published.message.argument()[field].toString();
        return values;
    }

    MediaServer& media() { return servers.media(); }

    LocalServers servers;
    Ui ui{"desktop"};
};

} // namespace mirvala::test
