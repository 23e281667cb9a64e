/*
 * Builds the looks of two panels from the classic look: both are cut down to one line first, then
 * each puts its own skins on top.
 */
#include "classroom/chat/RCChatP2P.h"
#include "classroom/chat/RCChatLive.h"

namespace mirvala {
namespace {

ChatLook withOneLine(ChatLook look)
{
    look.oneLine = true;
    look.hasControlRow = false;
    look.flowerSkin.clear();
    look.hasEgg = false;
    return look;
}

} // namespace

ChatLook RCChatP2P::look() const
{
    ChatLook look = withOneLine(classicLook());
    look.inputSkin = "P2P/ChatBottomBgSkin";
    look.sendSkin = "oskarel/ConformButtonSkin";
    look.sendLabelled = true;
    look.historyMargin = 0;
    look.historyColor = QColor(0xEDF5FF);
    return look;
}

ChatLook RCChatLive::look() const
{
    ChatLook look = withOneLine(classicLook());
    // Only the input skin differs here; the send button keeps what classicLook() gives it.
    look.inputSkin = "shared/ChatBottomLiveBgSkin";
    return look;
}

} // namespace mirvala
