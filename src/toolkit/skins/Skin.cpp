#include "toolkit/skins/Skin.h"

#include "foundation/ColorConfig.h"
#include "toolkit/skins/Pictures.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace mirvala {

Skin::Skin(QQuickItem* parent) : SharpItem(parent)
{
    connect(this, &Skin::changed, this, &Skin::refresh);
    connect(this, &Skin::enabledChanged, this, &Skin::refresh);
    // Colours are looked up as the skin paints; only a chrome tint is worked out beforehand.
    connect(&ColorConfig::instance(), &ColorConfig::changed, this, [this] {
        if (m_painter && m_painter->isTinted())
            refresh();
        else
            redraw();
    });
}

void Skin::componentComplete()
{
    SharpItem::componentComplete();
    refresh();
}

QString Skin::stateAmong(const QStringList& states) const
{
    const QString resting = states.contains("up") ? "up" : "normal";
    const QString base = !isEnabled() ? "disabled" : m_pressed ? "down" : m_hovered ? "over" : resting;
    QStringList wanted{base, resting};
    if (m_selected)
        wanted.prepend(base + "AndSelected");
    if (m_selected && isEnabled())
        wanted.prepend("open");
    if (m_showsPrompt)
        wanted.prepend(base + "WithPrompt");
    const auto found = std::ranges::find_first_of(wanted, states);
    return found == wanted.end() ? states.first() : *found;
}

// A list's pop-up is drawn by the control that opens it; the row's "popUp..." keys say how it is framed.
QVariantMap Skin::popUpOf(const QJsonObject& skin)
{
    if (!skin.contains("popUpFill"))
        return {};
    return {{"fill", Pictures::colorNamed(skin["popUpFill"].toString())},
            {"border", Pictures::colorNamed(skin["popUpBorder"].toString("line"))},
            {"borderVisible", skin["popUpBorderVisible"].toBool(true)},
            {"borderAlpha", skin["popUpBorderAlpha"].toDouble(1)},
            {"shadow", skin["popUpShadow"].toBool(true)},
            {"radius", skin["popUpRadius"].toDouble(0)},
            {"maxHeight", skin["popUpMaxHeight"].toDouble(240)}};
}

void Skin::refresh()
{
    if (!isComponentComplete())
        return;
    m_painter.reset();
    if (!m_name.isEmpty()) {
        const SkinTable& table = SkinTable::instance();
        QString name = table.inLanguage(m_name);
        SkinHost host{m_label, m_fontSize, m_color, m_chromeColor, {}};
        for (const QVariant& place : std::as_const(m_places))
            host.places << place.toRectF();
        if (!table.contains(name)) {
            if (table.isInCompleteSet(name))
                qWarning() << "There is no skin" << name;
            name = m_isContainer ? "toolkit/Surface" : "toolkit/PlainButton";
            host.label = m_label.isEmpty() ? m_description : m_label;
        }
        const QStringList states = table.states(name);
        m_state = stateAmong(states);
        const SkinLook look = table.look(name, m_state);
        m_painter.emplace(look, host);
        m_popUp = popUpOf(look.skin);

        // The resting size counts too, so that a state which shows less does not move its neighbours.
        const QSizeF resting = SkinPainter(table.look(name, states.first()), host).implicitSize();
        const QSizeF size = m_painter->implicitSize().expandedTo(resting);
        setImplicitSize(size.width(), size.height());
    }
    if (!m_painter)
        m_popUp.clear();
    setOpacity(m_painter ? m_painter->alpha() : 1);
    redraw();
    emit refreshed();
    emit areasChanged();
}

// Most backgrounds are one plain rectangle. A painted item would keep a picture of it as large as itself, copy that
// picture whenever it paints, and have it blended pixel by pixel: for the screen's background, 7 MB of fresh memory
// and a fifth of the page faults of the start-up.
QSGNode* Skin::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // A look without layers, such as a bar that only holds other items, is no texture to blend over what lies below.
    if (!m_painter || m_painter->paintsNothing()) {
        delete oldNode;
        return nullptr;
    }
    const std::optional<QColor> fill = m_painter->plainFill();
    auto* rectangle = dynamic_cast<QSGRectangleNode*>(oldNode);
    if (!fill || size().isEmpty()) {
        if (rectangle) {
            delete rectangle;
            oldNode = nullptr;
        }
        return paintedPictureNode(oldNode);
    }

    if (!rectangle) {
        delete oldNode;
        rectangle = window()->createRectangleNode();
    }
    rectangle->setRect(boundingRect());
    rectangle->setColor(*fill);
    return rectangle;
}

bool Skin::drawOn(QPainter& painter, const QPointF& at)
{
    if (!m_painter || m_painter->paintsNothing())
        return true;
    if (const std::optional<QColor> fill = m_painter->plainFill(); fill && !size().isEmpty()) {
        painter.fillRect(QRectF(at, size()), *fill);
        return true;
    }
    return SharpItem::drawOn(painter, at);
}

void Skin::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    SharpItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size())
        emit areasChanged();
}

QVariantList Skin::pictureAreas() const
{
    QVariantList areas;
    if (m_painter) {
        for (const QRectF& area : m_painter->pictureAreas(boundingRect()))
            areas << QVariant(QVariantList{area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

void Skin::paint(QPainter* painter)
{
    if (m_painter)
        m_painter->paint(*painter, boundingRect());
}

} // namespace mirvala
