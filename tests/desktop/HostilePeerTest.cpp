// A member's own program in a class of real desktop clients: what its role may not do is not done for it.
#include "DesktopLesson.h"
#include "classroom/frame/tabs/TabBarItem.h"
#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/values/Commands.h"
#include "meeting/values/RCShareDataPack.h"
#include "runtime/Bytes.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Ui.h"

#include <QElapsedTimer>

namespace mirvala::test {
namespace {

class HostilePeer : public DesktopLesson {
protected:
    /// A member whose program sends whatever it likes, through the real meeting model of this process.
    void enterOwnProgram(UserType type, const QString& name, const QString& role = {})
    {
        auto& frame = m_ui.show<BareFrame>();
        frame.join(servers, type, name, [&] {
            if (!role.isEmpty())
                config().userRole = role;
        });
    }

    static MeetingProxy& meeting() { return *ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>(); }

    static int nodeOf(const QString& name)
    {
        const RCConferenceApe* ape = meeting().conference_ape();
        for (const qint32 node : ape ? ape->node_ids() : QList<qint32>{})
            if (ape->get_node_info(node)->name == name)
                return node;
        return 0;
    }

    /// A chat line that, once the others show it, tells that they have taken in everything sent before it.
    static void say(const QString& text)
    {
        RCChatData_T chat{._initiator = config().nodeID, ._is_public = true};
        chat._data = ByteWriter().utf(text).data();
        chat._userName = ByteWriter().utf(config().userName).data();
        ASSERT_TRUE(meeting().requests().SendChatNotify(chat));
    }

private:
    Ui m_ui{"desktop"};
};

// The rights boxes of a row are the host's alone, so only the host's grant makes a presenter.
TEST_F(HostilePeer, NeitherAnAssistantNorAPresenterMakesAPresenter)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    enterOwnProgram(UserType::Attendee, "Sam", "assistant");
    for (const int role : {NR_ASSISTANT, NR_SLAVE}) {
        const QString suffix = " (" + localized(role == NR_ASSISTANT ? "UserAssistant" : "UserTeacher") + ")";
        SCOPED_TRACE(suffix.toStdString());
        meeting().conference_ape()->update_role(role);
        ASSERT_EVENTUALLY(host.has("row:Sam" + suffix) && dora.has("row:Sam" + suffix));

        meeting().requests().SendCMDRequest(nodeOf("Dora"), NT_AUTHORIZE,
                                            QString::number(AuthorityValue::AUTH_PRESENTER));
        say("granted" + suffix);
        ASSERT_EVENTUALLY(dora.shows("granted" + suffix));
        // Whatever Dora made of it has reached the host before her answer does.
        dora.type("chatContainer/chatInput", "seen" + suffix);
        dora.press(Qt::Key_Return);
        ASSERT_EVENTUALLY(host.shows("seen" + suffix));
        EXPECT_TRUE(host.has("row:Dora"));
        EXPECT_FALSE(host.has("row:Dora (" + localized("UserTeacher") + ")"));
        EXPECT_FALSE(dora.has("row:Dora (" + localized("UserTeacher") + ")"));
    }

    // The host's grant still does.
    host.tap("row:Dora/authority");
    host.tap("setPresenter");
    EXPECT_EVENTUALLY(dora.has("row:Dora (" + localized("UserTeacher") + ")"));
}

// A name is shown on one line, whatever its program put in it.
TEST_F(HostilePeer, ANameWithLineBreaksKeepsToItsRow)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", "");
    enterOwnProgram(UserType::Attendee, QString("Sam\nSmith\r\nJr") + QChar(QChar::LineSeparator) + "the\vThird");
    const QString shown = "row:Sam Smith  Jr the Third";
    ASSERT_EVENTUALLY(host.has(shown));
    say("hello");
    ASSERT_EVENTUALLY(host.shows("hello"));
    EXPECT_TRUE(host.shows("Sam Smith  Jr the Third to everybody", "chatContainer"));
    host.screenshot("desktop-participants-name-with-line-breaks");
}

// A name of megabytes is cut to a length that no list, bar or chat line takes long to lay out.
TEST_F(HostilePeer, ANameOfMegabytesIsCutAndHoldsNothingUp)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", "");
    QElapsedTimer answered;
    answered.start();
    enterOwnProgram(UserType::Attendee, "Sam" + QString(4'000'000, 'x'));
    const QString cut = "Sam" + QString(997, 'x');
    ASSERT_EVENTUALLY(nodeOf(cut) != 0);
    ASSERT_EVENTUALLY(host.has("row:" + cut));
    host.type("chatContainer/chatInput", "hello");
    host.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(host.shows("hello"));
    // Laying out the whole name kept the host's window from answering for over a minute.
    EXPECT_LT(answered.elapsed(), 20'000);
}

// A document's or a film's name is shown on one line, whatever its program put in it: in the tab's entry, its bar and
// the middle of the workspace, where lines of its own would pass for the program's words.
TEST_F(HostilePeer, TheNamesOfADocumentAndAFilmKeepToOneLine)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", "");
    Client& dora = enterDesktop("normal", "Dora", "webNew");
    enterOwnProgram(UserType::Attendee, "Sam");
    ASSERT_EVENTUALLY(host.has("row:Sam") && dora.has("row:Sam"));
    const int self = config().nodeID;
    const QString broken = QString("Sums\nof\r\nsquares") + QChar(QChar::ParagraphSeparator) + "\vThe class has ended";
    const QString shown = "Sums of  squares  The class has ended";

    const int document = 6000;
    meeting().requests().SendNewTabBarRequest(document,
                                              TabBarItem{"show.docsharing", document, self, true, self}.toText());
    const RCDocData_T record{.id = document,
                             .type = "pdf2swf",
                             .uri = "http://127.0.0.1:1/x.pdf",
                             .owner = self,
                             .from = self,
                             .name = broken};
    meeting().requests().SendDocSharingRequest(document, RCDocSharingApe::NT_DOC_OPEN,
                                               RCShareDataPack::packDocData(record), true,
                                               RCShareDataPack::packDocPDUData(record));
    say("document");
    ASSERT_EVENTUALLY(host.shows("document") && dora.shows("document"));
    for (Client* client : {&host, &dora}) {
        EXPECT_EVENTUALLY(client->shows(shown)) << client->texts().join(" | ").toStdString();
        for (const QString& text : client->texts())
            EXPECT_FALSE(text.contains('\n') || text.contains('\r') || text.contains('\v')) << text.toStdString();
    }
    host.screenshot("desktop-document-name-with-line-breaks");

    const int film = 6001;
    meeting().requests().SendNewTabBarRequest(film,
                                              TabBarItem{"show.mediasharing.all", film, self, true, self}.toText());
    meeting().requests().SendMediaSharingRequest(
        film, RCMediaSharingApe::NT_MEDIA_OPEN,
        RCShareDataPack::packMediaData({.id = film,
                                        // An upload's name is read back from its address.
                                        .url = "http://127.0.0.1:1/" + Base64::base64_url_encode(broken) + ".mp4",
                                        .owner = self,
                                        .initiator = self,
                                        .status = RCMediaData_T::PAUSE_STATUS,
                                        .fileName = broken}));
    say("film");
    ASSERT_EVENTUALLY(host.shows("film") && dora.shows("film"));
    host.tap("mediashare");
    ASSERT_EVENTUALLY(host.shows(localized("mediaUnreachable")));
    EXPECT_TRUE(host.shows("Sums of...")) << host.texts().join(" | ").toStdString();
    host.screenshot("desktop-film-name-with-line-breaks");
    for (Client* client : {&host, &dora}) {
        for (const QString& text : client->texts())
            EXPECT_FALSE(text.contains('\n') || text.contains('\r') || text.contains('\v')) << text.toStdString();
    }
}

} // namespace
} // namespace mirvala::test
