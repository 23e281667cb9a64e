/*
 * Gives the panel its edition colours and skins, writes messages into the flow, and sends what is
 * typed in the input page. Where no input page is placed, sending falls back to the base panel's
 * way. Otherwise the page hands its text to a callback, which raises the send event and then
 * empties the page.
 */
#include "classroom/chat/RCChatNew.h"

#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Clock.h"

namespace mirvala {
namespace {

constexpr QColor GREY{0xA0, 0xA0, 0xA4};

} // namespace

RCChatNew::RCChatNew()
{
    flow().setTimeLineColor(GREY);
}

ChatLook RCChatNew::look() const
{
    ChatLook look = classicLook();
    look.inputSkin = "webNew/ChatBottomBgSkin";
    look.sendSkin = "webNew/ChatSendButtonSkin";
    look.sendLabelled = true;
    // The panel is made before the class's parameters say whether it has gifts: the role layout shows the flower.
    look.flowerSkin = "webNew/FlowerGiftButtonSkin";
    look.hiddenGiftsKeepRoom = false;
    look.hasEgg = false;
    look.hasHistoryButton = true;
    look.hasControlRow = config().customer != Config::customerZendry;
    look.controlsAbove = true;
    look.historyColor = Qt::transparent;
    look.inputColor = GREY;
    look.inputBoxColor = editionColor("sideBackgroundColor", ColorConfig::instance().value("TitleAlpha"));
    look.labelColor = editionColor("bottomFontColor");
    return look;
}

void RCChatNew::receiveMsg(const ChatEntry& entry)
{
    // The user's own messages are tested first, so a teacher sees their own lines in the self
    // colour, not the teacher's.
    const char* ink = entry.isFromSelf()      ? "chatSelfFontColor"
                      : entry.isFromTeacher() ? "chatTeacherFontColor"
                                              : "chatOthersFontColor";
    flow().add(entry.msgTime,
               {{entry.header(), editionColor(ink)}, {entry.msgText, editionColor("chatMessageFontColor"), 14}});
}

void RCChatNew::insertMessage(const ChatParagraph& line)
{
    // A bare line brings no time of its own, so it is filed under the present one.
    flow().add(Clock::now(), {line});
}

void RCChatNew::sendchatClickHandler()
{
    ChatInputPage* page = inputPageItem();
    if (!page || !placedInputPage())
        return RCChatEx::sendchatClickHandler();
    // The callback holds guarded pointers because the panel or the page may be destroyed before
    // the text arrives.
    page->getMessage([self = QPointer(this), page = QPointer(page)](const QString& typed) {
        if (!self || !page)
            return;
        self->send(RCChatEvent::SEND_MESSAGE, typed);
        page->cleanMessage();
    });
}

QString RCChatNew::inputPageSource() const
{
    // Hosts and presenters get the common page whatever the customer is; only the others can get
    // the special one.
    const bool isPupil = !config().isHost() && !config().isPresenter();
    return isPupil && config().customer == Config::customerQuobel ? "msgQuobelStdIFrame.html" : "msgNewIFrame.html";
}

} // namespace mirvala
