// The prompt that publishing calls up when a device has gone.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// A device without a name is one that the system has lost; only a restart brings it back.
class RCRstartBrowerPrompt : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    QString layoutFile() const override { return "Video/RCRstartBrowerPromptLayout.qml"; }
};

} // namespace mirvala
