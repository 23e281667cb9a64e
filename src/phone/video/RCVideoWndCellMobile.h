// The phone's video cell, which takes its size from the screen, lets the picture fill it, and has a refresh button.
#pragma once

#include "classroom/video/cell/RCVideoWndCell.h"

namespace mirvala {

class RCVideoWndCellMobile : public RCVideoWndCell {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCVideoWndCellMobile(const CellClips& clips, const QString& confID, int channelID);

    /// In the overlay a cell has a third of the size.
    bool inBigWindow = false;

    /// As wide as the screen and shaped like the picture; in landscape, the whole screen.
    void autoFit() override;
    QString skin() const override { return "mobile/MobileCameraBgSkin"; }

protected:
    void init() override;
    QString layoutFile() const override { return "Phone/RCVideoWndCellMobileLayout.qml"; }
};

} // namespace mirvala
