// The two prompts that publishing can call up.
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

/// Offers the download of the plug-in program, and closes with either answer.
class RCPlugInDownLoadWindow : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    Q_INVOKABLE void confirm();
    /// Raises CANCEL_PLUG_IN_DOWNLOAD.
    Q_INVOKABLE void cancel();

protected:
    void init() override;
    QString layoutFile() const override { return "Video/RCPlugInDownLoadWindowLayout.qml"; }
};

} // namespace mirvala
