// The phone's document tab: swipes and taps near the edges turn pages and a pinch zooms, unless the pen is out.
#pragma once

#include "classroom/documents/RCDocSharing.h"

namespace mirvala {

struct Gesture;

class RCDocSharingMobile : public RCDocSharing {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    /// "3 / 12"; empty for a document of one page.
    Q_PROPERTY(QString pageText READ pageText NOTIFY pageChanged)

public:
    RCDocSharingMobile();

    /// Bubbles RCMobileEvent::SWITCH_ANNOTATION_SHOW.
    void annotationChangeForMobile(bool off) override;
    void prepareForQuit() override;

protected:
    QString layoutFile() const override { return "Phone/RCDocSharingMobileLayout.qml"; }
    void annotationChangeEventHandler(const ToolPtr& tool) override;

private:
    QString pageText() const;
    bool isAnnotating() const;
    void onGesture(const Gesture& gesture);
    void onTap(QPointF position);

    bool m_hasTouchControl = true;
    /// A page that is wider than the screen is turned only from its edge.
    bool m_dragMovesPage = false;
};

} // namespace mirvala
