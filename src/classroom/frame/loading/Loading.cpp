/*
 * Shows a spinner and a text over a container, keeping the overlay as large as that container. The
 * floating kind goes from popUp(), which makes a popup, sizes it to the target item and fills it,
 * to close(), which stops the spinner and deletes the popup.
 */
#include "classroom/frame/loading/Loading.h"

#include "runtime/Texts.h"
#include "toolkit/popups/Popup.h"

namespace mirvala {

LoadingOverlay::LoadingOverlay(int fontSize) : m_text(localized("mobileLoading")), m_fontSize(fontSize) {}

void LoadingOverlay::setText(const QString& text)
{
    m_text = text;
    emit textChanged();
}

void LoadingOverlay::styleText(int fontSize, const QColor& color, bool leftAligned)
{
    m_fontSize = fontSize;
    m_textColor = color;
    m_leftAligned = leftAligned;
    emit textChanged();
}

void LoadingOverlay::toggleSpinner()
{
    m_spinner->isPlaying() ? m_spinner->stop() : m_spinner->play();
}

void LoadingOverlay::Dispose()
{
    m_spinner->stop();
    discard();
}

void LoadingOverlay::fill(QQuickItem* container)
{
    const auto followSize = [this, container] { setSize(container->size()); };
    connect(container, &QQuickItem::widthChanged, this, followSize);
    connect(container, &QQuickItem::heightChanged, this, followSize);
    // The signals report only later changes, so the present size has to be applied once by hand.
    followSize();
    setParentItem(container);
    m_spinner->play();
}

DynamicLoading::DynamicLoading(qreal tickSize, qreal tickWidth, int speed) : LoadingOverlay(20)
{
    // Setting these by property name emits the spinner's change signals, which rebuild its ticks
    // and adjust its timer.
    myLoad()->setProperty("size", tickSize);
    myLoad()->setProperty("tickWidth", int(tickWidth));
    myLoad()->setProperty("speed", speed);
}

void DynamicLoading::popUp(QQuickItem* over)
{
    m_container = makeView<Popup>(this);
    const auto place = [this, over] {
        m_container->setSize(over->size());
        m_container->center(over);
    };
    // The popup is the connection's context, so deleting it in close() also ends the size
    // tracking.
    connect(over, &QQuickItem::widthChanged, m_container, place);
    connect(over, &QQuickItem::heightChanged, m_container, place);
    place();
    fill(m_container);
    m_container->open();
}

void DynamicLoading::close()
{
    Dispose();
    delete std::exchange(m_container, nullptr);
}

} // namespace mirvala
