// The engine behind both presentation players: it holds the position in a package and shows that step's picture.
#pragma once

#include "classroom/documents/formats/PresentationPackage.h"
#include "runtime/Events.h"

#include <QQuickItem>

namespace mirvala {

class RenderedItem;

/// The slide is fitted and centred. Slides and steps count from 0. A picture that cannot be shown raises
/// RCDocSharingEvent::CONTENT_ERROR, with an empty reason once another one can.
class SlideShow : public QQuickItem, public Dispatcher {
public:
    struct Position {
        int slide = 0;
        int step = 0;

        bool operator==(const Position&) const = default;
    };

    static constexpr Topic<> SLIDE_CHANGED{"slide.changed"};
    /// Follows every move, also one to the same step of another slide.
    static constexpr Topic<> STEP_CHANGED{"step.changed"};

    SlideShow();

    void setPackage(PresentationPackage package);
    int slideCount() const { return int(m_package.slides.size()); }
    int visibleSlideCount() const;
    QString slideTitle() const { return m_package.slides.value(m_position.slide).title; }

    Position position() const { return m_position; }
    /// A slide that does not exist is ignored, and a step beyond the last is the last.
    void goTo(Position position);
    void nextStep();
    void previousSlide();

    void click();
    /// While it is set, clicks reach neither the slides nor the views around them.
    bool isMasked = false;

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void goToVisibleSlide(int direction);
    void showStep();
    void fit();

    PresentationPackage m_package;
    Position m_position;
    RenderedItem* m_picture;
};

} // namespace mirvala
