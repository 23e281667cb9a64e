/*
 * Sets the title height and application skin around the base frame's own start and connecting
 * steps.
 */
#include "desktop/quobel/RCMainFrameWebQuobel.h"

namespace mirvala {

void RCMainFrameWebQuobel::init()
{
    m_titleGroupHeight = 40;
    RCMainFrameWebNew::init();
}

void RCMainFrameWebQuobel::showConnectingServerView()
{
    // Same key as in setMainStyle, so the later call decides the skin.
    skins()->insert("application", "quobel/ApplicationLoadingQuobelTchSkin");
    makeJoinClassLoading();
    RCMainFrameWebNew::showConnectingServerView();
}

void RCMainFrameWebQuobel::setMainStyle()
{
    skins()->insert("application", "quobel/ApplicationBgQuobelSkin");
}

} // namespace mirvala
