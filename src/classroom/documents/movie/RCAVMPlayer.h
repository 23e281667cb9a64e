// The player of last resort, for plain movies: frames are its pages, and a frame's number is its timestamp.
#pragma once

#include "classroom/documents/movie/RCAVM1MovieProxy.h"
#include "classroom/documents/presentation/IRCSwfPlayer.h"
#include "foundation/Log.h"

namespace mirvala {

/// It reports neither progress nor changes of page or step.
class RCAVMPlayer : public IRCSwfPlayer {
public:
    void iLoad(const QString& url) override;
    void iRelease() override;
    void iNextStep() override { m_proxy.nextFrame(); }
    void iPreviousPage() override { m_proxy.prevFrame(); }
    void iGotoPage(int index) override { m_proxy.playFromFrame(index + 1); }
    OptionalText iGetTimeStamp() const override { return QString::number(m_proxy.currentFrame()); }
    void iSyncTimeStamp(const OptionalText& timestamp) override;
    QQuickItem* iGetPlayer() override { return &m_proxy; }
    int iGetNumPages() const override { return m_proxy.totalFrames(); }

private:
    RCAVM1MovieProxy m_proxy;
    Log m_log{"RCAVMPlayer"};
};

} // namespace mirvala
