/*
 * Gives a toggle button a drop-down callout that is made when first needed, placed beside the
 * button and closed by a press outside both. The callout's OPEN and CLOSE events come back to the
 * button, which sends them on as its own. Content, layout and positions set on the button wait in
 * m_calloutProperties while there is no callout, move to the callout when it is made, and return
 * to the record when it is destroyed. The bits in m_appliedProperties tell which ones to bring
 * back. Under the "auto" policy this happens whenever the callout closes.
 */
#include "classroom/dialogs/callouts/RCCalloutToggleButton.h"

#include "toolkit/Stage.h"
#include "toolkit/effects/UIEffects.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace mirvala {
namespace {

constexpr Millis MENU_FADE_LENGTH = 500ms;

/// Where one side of the callout goes along one axis of the anchor.
qreal place(const QString& position, qreal anchorStart, qreal anchorLength, qreal length, bool isVertical)
{
    // For an anchor from 100 to 140 and a callout 50 long, "before" gives 50, "start" 100, "end"
    // 90 and "after" 140.
    if (position == "before")
        return anchorStart - length;
    if (position == "start")
        return anchorStart;
    if (position == "end")
        return anchorStart + anchorLength - length;
    if (position == "after" || (position.isEmpty() && isVertical))
        return anchorStart + anchorLength;
    // Other values, and an empty horizontal position, centre the callout: 100 + (40 - 50) / 2 =
    // 95.
    return anchorStart + (anchorLength - length) / 2;
}

} // namespace

void RCCallout::setContent(const QList<QQuickItem*>& content)
{
    m_content = content;
    emit contentChanged();
}

void RCCallout::setCalloutLayout(const QString& layout)
{
    m_layout = layout;
    emit contentChanged();
}

void RCCallout::setSkin(const QString& skin)
{
    m_skin = skin;
    emit contentChanged();
}

void RCCallout::openBeside(QQuickItem& anchor)
{
    // Set before open(), since a change of size during the opening already needs the anchor to
    // place the callout.
    m_anchor = &anchor;
    open();
    placeBesideAnchor();
}

// Placed again once its content has given it a size, which it may get only after it has opened.
void RCCallout::placeBesideAnchor()
{
    QQuickItem* layer = Stage::current() ? Stage::current()->popupLayer() : nullptr;
    if (!layer || !m_anchor)
        return;
    const QRectF around = m_anchor->mapRectToItem(layer, m_anchor->boundingRect());
    const QSizeF size = this->size() * scale();
    qreal x = place(horizontalPosition, around.x(), around.width(), size.width(), false);
    // In a layer 600 high, a button at 550 that is 30 high puts a callout of height 100 at 580. It
    // would end at 680, so it goes to 450 instead.
    qreal y = place(verticalPosition, around.y(), around.height(), size.height(), true);
    // A callout that would leave the screen at the bottom opens above its button instead, and stays in sideways.
    if (y + size.height() > layer->height() && around.y() - size.height() >= 0)
        y = around.y() - size.height();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // callout wider than the layer starts at its left edge.
    x = std::clamp(x, 0.0, std::max(0.0, layer->width() - size.width()));
    setPosition({x, y});
    // Remembered so that the check before each frame places the callout again only when the button
    // has moved.
    m_anchorPlace = around;
}

void RCCallout::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    Popup::geometryChange(geometry, previous);
    // Only a new size counts, because placing the callout changes its position and so comes back
    // here.
    if (geometry.size() != previous.size() && isOpen())
        placeBesideAnchor();
}

void RCCallout::addedToStage()
{
    // The menu callout's look fades in once, when it is first shown.
    if (m_skin == RCCalloutToggleButton::MENU_CALLOUT_SKIN && !std::exchange(m_hasFaded, true))
        UIEffects::fadeEffect(this, 0, 1, MENU_FADE_LENGTH);
    // The window is remembered so that removedFromStage() detaches from this same one, whatever
    // window() returns by then. The filter on it sees presses that land outside the callout too.
    if ((m_watched = window())) {
        m_watched->installEventFilter(this);
        // The window's layouts move the button when it changes size; once they are done, before the frame is drawn,
        // the callout goes where the button now is.
        m_following = connect(m_watched, &QQuickWindow::afterAnimating, this, [this] {
            QQuickItem* layer = Stage::current() ? Stage::current()->popupLayer() : nullptr;
            if (layer && m_anchor && m_anchor->mapRectToItem(layer, m_anchor->boundingRect()) != m_anchorPlace)
                placeBesideAnchor();
        });
    }
    send(OPEN);
}

void RCCallout::removedFromStage()
{
    QObject::disconnect(m_following);
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = nullptr;
    send(CLOSE);
}

bool RCCallout::covers(const QQuickItem* item, QPointF scenePosition) const
{
    return item && item->window() && item->contains(item->mapFromScene(scenePosition));
}

// The press goes on to whatever it lands on: closing the callout takes nothing from it.
bool RCCallout::eventFilter(QObject* watched, QEvent* event)
{
    std::optional<QPointF> at;
    if (event->type() == QEvent::MouseButtonPress)
        at = static_cast<QMouseEvent*>(event)->scenePosition();
    else if (event->type() == QEvent::TouchBegin && !static_cast<QTouchEvent*>(event)->points().isEmpty())
        at = static_cast<QTouchEvent*>(event)->points().first().scenePosition();
    // A press on the anchor leaves the callout open, so that the button's own handling of it does
    // not find the callout already closed.
    if (at && isOpen() && !covers(this, *at) && !covers(m_anchor, *at))
        close();
    // Closing may have led to destroyCallout(), but discard() deletes later, so this object can
    // still be used here.
    return View::eventFilter(watched, event);
}

RCCalloutToggleButton::RCCalloutToggleButton() : dropDown([](QObject* owner) { return makeView<RCCallout>(owner); }) {}

RCCalloutToggleButton::~RCCalloutToggleButton() = default;

void RCCalloutToggleButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

void RCCalloutToggleButton::setLabel(const QString& label)
{
    m_label = label;
    emit selectedChanged();
}

void RCCalloutToggleButton::setSkin(const QString& skin)
{
    m_skin = skin;
    emit selectedChanged();
}

void RCCalloutToggleButton::setToolTip(const QString& toolTip)
{
    m_toolTip = toolTip;
    emit selectedChanged();
}

void RCCalloutToggleButton::click()
{
    setSelected(!m_selected);
    send(CLICK);
}

// While a callout exists its properties are the callout's, and the bits say which of them the button set.

QList<QQuickItem*> RCCalloutToggleButton::calloutContent() const
{
    return m_callout ? m_callout->content() : m_calloutProperties.calloutContent.value_or(QList<QQuickItem*>());
}

void RCCalloutToggleButton::setCalloutContent(const QList<QQuickItem*>& content)
{
    if (!m_callout) {
        m_calloutProperties.calloutContent = content;
        return;
    }
    m_callout->setContent(content);
    // Empty content clears the bit, so destroyCallout() records none for the next callout.
    setBit(CALLOUT_CONTENT_PROPERTY_FLAG, !content.isEmpty());
}

std::optional<QString> RCCalloutToggleButton::calloutLayout() const
{
    return m_callout ? std::optional(m_callout->calloutLayout()) : m_calloutProperties.calloutLayout;
}

void RCCalloutToggleButton::setCalloutLayout(const QString& layout)
{
    if (!m_callout) {
        m_calloutProperties.calloutLayout = layout;
        return;
    }
    m_callout->setCalloutLayout(layout);
    // Unlike the other three properties, an empty layout keeps its bit and is carried over.
    setBit(CALLOUT_LAYOUT_PROPERTY_FLAG, true);
}

std::optional<QString> RCCalloutToggleButton::horizontalPosition() const
{
    return m_callout ? std::optional(m_callout->horizontalPosition) : m_calloutProperties.horizontalPosition;
}

void RCCalloutToggleButton::setHorizontalPosition(const QString& position)
{
    if (!m_callout) {
        m_calloutProperties.horizontalPosition = position;
        return;
    }
    m_callout->horizontalPosition = position;
    setBit(HORIZONTAL_POSITION_PROPERTY_FLAG, !position.isEmpty());
}

std::optional<QString> RCCalloutToggleButton::verticalPosition() const
{
    return m_callout ? std::optional(m_callout->verticalPosition) : m_calloutProperties.verticalPosition;
}

void RCCalloutToggleButton::setVerticalPosition(const QString& position)
{
    if (!m_callout) {
        m_calloutProperties.verticalPosition = position;
        return;
    }
    m_callout->verticalPosition = position;
    setBit(VERTICAL_POSITION_PROPERTY_FLAG, !position.isEmpty());
}

void RCCalloutToggleButton::setCallout(RCCallout* callout)
{
    if (callout == m_callout)
        return;
    m_callout = callout;
    if (callout)
        callout->setSkin(MENU_CALLOUT_SKIN);
    emit calloutChanged();
}

void RCCalloutToggleButton::makeCallout()
{
    RCCallout* callout = dropDown(this);
    callout->setObjectName("callout");
    callout->listen(RCCallout::OPEN, this, [this] { send(OPEN); });
    callout->listen(RCCallout::CLOSE, this, &RCCalloutToggleButton::calloutClosed);
    // The callout must be in place before the setters below run; without one they would write back
    // into the record.
    setCallout(callout);

    // The record's members go to the callout, in this order, and become bits.
    Properties record = std::exchange(m_calloutProperties, {});
    // If the record holds only a layout and a vertical position, only those two bits end up set,
    // and the callout keeps its own values for the rest.
    m_appliedProperties = 0;
    if (record.calloutContent)
        setCalloutContent(*record.calloutContent);
    if (record.calloutLayout)
        setCalloutLayout(*record.calloutLayout);
    if (record.horizontalPosition)
        setHorizontalPosition(*record.horizontalPosition);
    if (record.verticalPosition)
        setVerticalPosition(*record.verticalPosition);
}

void RCCalloutToggleButton::destroyCallout()
{
    if (!m_callout)
        return;
    RCCallout* gone = m_callout;
    Properties record;
    if (m_appliedProperties & CALLOUT_CONTENT_PROPERTY_FLAG) {
        record.calloutContent = gone->content();
        // The elements are the owner's: they leave with the record, not with the callout.
        for (QQuickItem* element : gone->content())
            element->setParentItem(nullptr);
        gone->setContent({});
    }
    if (m_appliedProperties & CALLOUT_LAYOUT_PROPERTY_FLAG)
        record.calloutLayout = gone->calloutLayout();
    if (m_appliedProperties & HORIZONTAL_POSITION_PROPERTY_FLAG)
        record.horizontalPosition = gone->horizontalPosition;
    if (m_appliedProperties & VERTICAL_POSITION_PROPERTY_FLAG)
        record.verticalPosition = gone->verticalPosition;
    // The record is filled before setCallout() raises calloutChanged, because the getters read
    // from it once the callout is gone.
    m_calloutProperties = record;
    m_appliedProperties = 0;
    // The button stops listening first, so that nothing the callout sends while it is discarded
    // reaches calloutClosed().
    gone->unlisten(this);
    setCallout(nullptr);
    gone->discard();
}

void RCCalloutToggleButton::openDropDown()
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    emit openChanged();
    if (!m_callout)
        makeCallout();
    m_callout->openBeside(*this);
}

void RCCalloutToggleButton::closeDropDown()
{
    if (!m_isOpen)
        return;
    // Cleared before close(), because the callout's CLOSE event leads through calloutClosed() back
    // to this method, which then returns at the check above.
    m_isOpen = false;
    emit openChanged();
    if (m_callout)
        m_callout->close();
}

void RCCalloutToggleButton::calloutClosed()
{
    // When a press outside closed the callout, this brings m_isOpen into step. CLOSE goes out
    // last, so its listeners find the button closed and, under "auto", without a callout.
    closeDropDown();
    if (m_calloutDestructionPolicy == "auto")
        destroyCallout();
    send(CLOSE);
}

void RCCalloutToggleButton::setCalloutDestructionPolicy(const QString& policy)
{
    if (policy == m_calloutDestructionPolicy)
        return;
    m_calloutDestructionPolicy = policy;
    // An open callout is left alone here; calloutClosed() destroys it once it closes.
    if (policy == "auto" && !m_isOpen)
        destroyCallout();
}

void RCCalloutToggleButton::removedFromStage()
{
    if (!m_isOpen || !m_callout)
        return;
    // Held by a QPointer, since closing may destroy the callout under "auto".
    const QPointer<RCCallout> shown = m_callout;
    shown->setVisible(false);
    closeDropDown();
    // A callout that is kept shows again at its next opening.
    if (shown)
        shown->setVisible(true);
}

} // namespace mirvala
