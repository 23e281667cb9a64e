// The sizes of the phone's screens for each class of device.
#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include <array>

// A row is a static getter and, for layouts, a property of the same name.
#define MOBILE_SIZE(name, ...)                                                                                         \
    Q_PROPERTY(int name READ name CONSTANT)                                                                            \
    static int name()                                                                                                  \
    {                                                                                                                  \
        return std::array{__VA_ARGS__}[column()];                                                                      \
    }

namespace mirvala {

class MobileAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// The name of the device's set of pictures.
    static QString PreloaderURLRequest();

    // pad, density 160, 240, 320, 480, other, iPhone 5
    MOBILE_SIZE(FrameTitleHeight, 150, 75, 75, 108, 150, 108, 108)
    MOBILE_SIZE(FrameTitleFontSize, 50, 25, 25, 40, 50, 40, 40)
    MOBILE_SIZE(FrameTitleButtonPadding, 40, 20, 20, 30, 40, 30, 30)
    MOBILE_SIZE(LiveItemHeight, 294, 147, 147, 176, 294, 176, 176)
    MOBILE_SIZE(LiveItemFontSize1, 45, 23, 23, 34, 45, 34, 34)
    MOBILE_SIZE(LiveItemFontSize2, 36, 18, 18, 24, 36, 24, 24)
    MOBILE_SIZE(LiveItemImageWide, 306, 153, 153, 180, 306, 180, 180)
    MOBILE_SIZE(LiveItemImageHeight, 220, 110, 110, 136, 220, 130, 130)
    MOBILE_SIZE(LiveItemVGroup1Gap, 45, 23, 23, 28, 45, 28, 28)
    MOBILE_SIZE(LiveItemVGroup2Gap, 28, 14, 14, 18, 28, 18, 18)
    MOBILE_SIZE(LiveItemVGroup1PaddingTop, 32, 0, 0, 0, 32, 0, 0)
    MOBILE_SIZE(FrameTitleBackPadding, 34, 17, 17, 24, 34, 24, 24)
    MOBILE_SIZE(LoginSetButtonFontSize, 45, 23, 23, 30, 45, 30, 30)
    MOBILE_SIZE(LoginSetButtonHeight, 136, 68, 68, 80, 136, 80, 80)
    MOBILE_SIZE(LoginTitleFontSize, 50, 25, 25, 34, 50, 34, 34)
    MOBILE_SIZE(LoginInputFontSize, 40, 20, 20, 28, 40, 28, 28)
    MOBILE_SIZE(LoginInputHeight, 140, 70, 70, 85, 140, 85, 85)
    MOBILE_SIZE(LoginBorderHeight, 281, 140, 140, 171, 281, 171, 171)
    MOBILE_SIZE(LoginBorderPadding, 25, 10, 10, 15, 25, 20, 20)
    MOBILE_SIZE(UserItemHeight, 148, 74, 74, 86, 148, 86, 86)
    MOBILE_SIZE(ChatBottomHeight, 168, 84, 84, 100, 168, 100, 100)
    MOBILE_SIZE(ShareTitleHeight, 150, 75, 75, 110, 150, 110, 110)
    MOBILE_SIZE(ShareTitleQuitPadding, 34, 17, 17, 29, 34, 29, 29)
    MOBILE_SIZE(ShareTabTitleFontSize, 44, 22, 22, 34, 44, 34, 34)
    MOBILE_SIZE(ShareTabTitleHeight, 121, 60, 60, 86, 121, 86, 86)
    MOBILE_SIZE(ShareAreaHeight, 856, 428, 428, 500, 856, 500, 500)
    MOBILE_SIZE(OperationUserAreaHeight, 658, 329, 329, 440, 658, 440, 440)
    MOBILE_SIZE(OperationUserAreaGap, 28, 14, 14, 18, 28, 18, 18)
    MOBILE_SIZE(OperationUserAreaBottom, 168, 84, 84, 110, 168, 110, 110)
    MOBILE_SIZE(OperationUserAreaChat, 186, 93, 93, 124, 186, 124, 124)
    MOBILE_SIZE(ApllyHostWindowWide, 1010, 505, 505, 674, 1010, 674, 600)
    MOBILE_SIZE(ApllyHostWindowHeight, 628, 314, 314, 430, 628, 430, 400)
    MOBILE_SIZE(ApllyHostWindowClosePaddingTop, 52, 26, 26, 34, 52, 34, 34)
    MOBILE_SIZE(ApllyHostWindowClosePaddingLeft, 56, 28, 28, 38, 56, 38, 38)
    MOBILE_SIZE(ApllyHostWindowTitleHeight, 152, 76, 76, 104, 152, 104, 104)
    MOBILE_SIZE(ApllyHostWindowPsdTop, 200, 100, 100, 138, 200, 138, 138)
    MOBILE_SIZE(ApllyHostWindowPsdGap, 56, 28, 28, 38, 56, 38, 38)
    MOBILE_SIZE(ApllyHostWindowPsdHeight, 154, 77, 77, 100, 154, 100, 100)
    MOBILE_SIZE(ApllyHostWindowPsdLeft, 54, 27, 27, 36, 54, 36, 36)
    MOBILE_SIZE(UserItemFontSize, 40, 20, 20, 32, 40, 28, 28)
    MOBILE_SIZE(SetLabelWidth, 200, 100, 100, 150, 200, 150, 150)
    MOBILE_SIZE(QuitWindowWidth, 918, 459, 459, 612, 918, 612, 612)
    MOBILE_SIZE(QuitWindowHeight, 525, 263, 263, 350, 525, 350, 350)
    MOBILE_SIZE(ChatTextInputHeight, 100, 60, 60, 75, 100, 75, 75)
    MOBILE_SIZE(CleanButtonBottom, 170, 120, 120, 120, 170, 120, 120)
    MOBILE_SIZE(PenButtonBottom, 320, 220, 220, 220, 320, 220, 220)
    MOBILE_SIZE(MenuBarHeight, 525, 350, 350, 350, 525, 350, 350)
    MOBILE_SIZE(ChatMsgHeight, 50, 30, 30, 40, 50, 40, 40)
    MOBILE_SIZE(LoginInputGapForMiddle, 220, 190, 190, 200, 220, 200, 200)
    MOBILE_SIZE(SwitchScreenBtnLeft, 40, 20, 20, 30, 40, 30, 30)
    MOBILE_SIZE(SwitchScreenBtnTop, 825, 310, 310, 525, 825, 510, 510)
    MOBILE_SIZE(UserPicSize, 90, 45, 45, 60, 90, 60, 60)
    MOBILE_SIZE(UserListPicSize, 85, 40, 40, 55, 85, 55, 55)
    MOBILE_SIZE(ChatMsgGap, 20, 5, 10, 15, 20, 15, 10)
    MOBILE_SIZE(ChatMsgsGap, 20, 5, 10, 15, 20, 15, 12)
    MOBILE_SIZE(ChatMsgTimeFontSize, 30, 12, 15, 23, 30, 23, 23)
    MOBILE_SIZE(ChatMsgNameFontSize, 40, 20, 20, 24, 40, 24, 24)
    MOBILE_SIZE(ChatMsgPopFontSize, 30, 12, 15, 23, 30, 23, 23)
    MOBILE_SIZE(SwitchScreenBtnSize, 150, 70, 75, 100, 150, 100, 100)
    MOBILE_SIZE(Size220In320Dpi, 330, 110, 165, 220, 330, 220, 220)
    MOBILE_SIZE(Size120In320Dpi, 170, 120, 120, 120, 170, 120, 120)
    MOBILE_SIZE(Size60In320Dpi, 90, 45, 45, 60, 90, 60, 60)
    MOBILE_SIZE(FontSize40In320Dpi, 50, 28, 30, 40, 50, 40, 40)
    MOBILE_SIZE(FontSize34In320Dpi, 45, 23, 23, 34, 45, 34, 34)
    MOBILE_SIZE(FontSize28In320Dpi, 40, 20, 20, 28, 40, 28, 28)
    MOBILE_SIZE(FontSize26In320Dpi, 45, 23, 23, 26, 45, 26, 26)
    MOBILE_SIZE(RefreshButtonSize, 45, 23, 23, 34, 45, 34, 34)

private:
    static int column();
};

} // namespace mirvala

#undef MOBILE_SIZE
