// A bare frame on the local servers that notes which of its hooks are called.
#pragma once

#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Ui.h"

namespace mirvala::test {

// Each hook notes a word in place of the base frame's own work, so a test can tell from the list
// which hooks ran, how often and in what order.
class NotingFrame : public BareFrame {
public:
    void showMainframeView() override { calls << "classroom"; }
    void showClassTimePrompt() override { calls << "too early"; }
    void showRecordInexistencePrompt() override { calls << "no recording"; }
    void showRecordTranscodingPrompt() override { calls << "transcoding"; }
    void moveShareToVideoWindow() override { calls << "swapped"; }
    void autoRecord() override { calls << "record"; }
    void receiveVoteSubmit(const amf::Array& answers, const QString& name, const QString& /*respondent*/) override
    {
        calls << QString("%1 answers of %2").arg(answers.size()).arg(name);
    }

    QStringList calls;
};

class FrameTest : public testing::Test {
protected:
    // Looked up at each call rather than kept, since a logout deletes the proxy.
    MeetingProxy& meeting() { return *facade.retrieveProxy<MeetingProxy>(); }
    // The adjust function can change the configuration for this login, even the user and class,
    // before the frame connects.
    void joinAsHost(const std::function<void()>& adjust = {})
    {
        frame.join(servers, UserType::Host, "Teacher", adjust);
    }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    NotingFrame& frame = ui.show<NotingFrame>();
};

} // namespace mirvala::test
