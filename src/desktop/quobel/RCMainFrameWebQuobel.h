// The Quobel edition's teacher classroom: the newer layout under a taller title that names the class's number.
#pragma once

#include "desktop/webnew/RCMainFrameWebNew.h"

namespace mirvala {

/// For the host and the presenter. The connecting screen shows the loading bar on the edition's own ground; the
/// classroom has no bottom bar and no class logo. Everything else is the newer frame's.
class RCMainFrameWebQuobel : public RCMainFrameWebNew {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    void showConnectingServerView() override;

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebQuobelLayout.qml"; }
    void setMainStyle() override;
    bool hasClassLogo() const override { return false; }
    int bottomBarHeight() const override { return 0; }
};

} // namespace mirvala
