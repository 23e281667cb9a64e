/*
 * Moves through the slides and steps of a package and draws the current step. Moves end in goTo(),
 * which checks the target, stores it, has showStep() hand over the picture and then signals.
 * setPackage() bypasses it: it starts again at the first step and raises neither signal, so its
 * caller has to announce the slide.
 */
#include "classroom/documents/presentation/SlideShow.h"

#include "classroom/documents/RCDocSharingEvent.h"
#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/formats/PictureFile.h"
#include "foundation/Util.h"

namespace mirvala {

SlideShow::SlideShow() : m_picture(new RenderedItem(this))
{
    m_picture->setObjectName("slide");
    m_picture->listen(RenderedItem::RENDERED, this, [this] { send(RCDocSharingEvent::CONTENT_ERROR, {}); });
    m_picture->listen(RenderedItem::FAILED, this,
                      [this](const QString& reason) { send(RCDocSharingEvent::CONTENT_ERROR, reason); });
}

void SlideShow::setPackage(PresentationPackage package)
{
    m_package = std::move(package);
    m_position = {};
    fit();
    // Needs a first slide with at least one step, because that step is read right away.
    showStep();
}

int SlideShow::visibleSlideCount() const
{
    return int(std::ranges::count(m_package.slides, false, &PresentationPackage::Slide::hidden));
}

void SlideShow::goTo(Position position)
{
    if (position.slide < 0 || position.slide >= slideCount())
        return;
    position.step = std::clamp(position.step, 0, int(m_package.slides.at(position.slide).steps.size()) - 1);
    const Position before = std::exchange(m_position, position);
    if (position == before)
        return;

    // m_position is already the new one here, so listeners to either signal read the place moved
    // to.
    showStep();
    if (position.slide != before.slide)
        send(SLIDE_CHANGED);
    send(STEP_CHANGED);
}

void SlideShow::nextStep()
{
    if (m_position.step + 1 < m_package.slides.value(m_position.slide).steps.size())
        goTo({m_position.slide, m_position.step + 1});
    else
        goToVisibleSlide(+1);
}

void SlideShow::previousSlide()
{
    goToVisibleSlide(-1);
}

void SlideShow::goToVisibleSlide(int direction)
{
    int slide = m_position.slide + direction;
    // With slide 1 hidden, a move on from 0 lands on 2. Past either end value() gives a default
    // slide, which must not count as hidden: the search stops there and goTo() ignores the index.
    while (m_package.slides.value(slide).hidden)
        slide += direction;
    goTo({slide, 0});
}

// On a phone a tap near an edge turns the page already, and must not count twice.
void SlideShow::click()
{
    if (!Util::isMobilePlatform())
        nextStep();
}

void SlideShow::showStep()
{
    const QByteArray file = m_package.slides.at(m_position.slide).steps.at(m_position.step);
    m_picture->setSource([file](QSize pixels) { return PictureFile(file).read(pixels); });
}

void SlideShow::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    fit();
}

void SlideShow::fit()
{
    if (m_package.slideSize.isEmpty())
        return;
    // A 4:3 slide in a view of 1000 by 600 becomes 800 by 600 and is placed at x 100.
    m_picture->setSize(QSizeF(m_package.slideSize).scaled(size(), Qt::KeepAspectRatio));
    m_picture->setPosition(boundingRect().center() - m_picture->boundingRect().center());
}

} // namespace mirvala
