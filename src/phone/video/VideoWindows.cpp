/*
 * Keeps two lists of cells and derives parents, visibility, sizes and positions from them. Each
 * operation first reorders the lists and then calls arrange(), which applies them to the items and
 * emits changed().
 */
#include "phone/video/VideoWindows.h"

#include "foundation/Config.h"
#include "phone/video/RCVideoWndCellMobile.h"

namespace mirvala {
namespace {

bool isOwn(const VideoWindows::Cell* cell)
{
    return cell->nodeId == config().nodeID;
}

} // namespace

VideoWindows::VideoWindows(QObject* owner) : QObject(owner), m_bigWindow(new QQuickItem), m_overlay(new QQuickItem)
{
    m_bigWindow->setParent(this);
    m_bigWindow->setObjectName("bigWindow");
    m_overlay->setParent(this);
    m_overlay->setObjectName("overlay");
}

void VideoWindows::add(Cell& cell)
{
    // The own cell fills the big window only while it is alone. Own, then A, then B gives big [A,
    // B] with B on top, and own in the overlay.
    if (isOwn(&cell) && !m_big.isEmpty()) {
        m_small.append(&cell);
    } else {
        if (m_big.size() == 1 && isOwn(m_big.first()))
            m_small.append(m_big.takeFirst());
        m_big.append(&cell);
    }
    // A picture's shape is known only with its first frame.
    connect(&cell, &QQuickItem::heightChanged, this, &VideoWindows::lineUpOverlay);
    arrange();
}

void VideoWindows::remove(Cell& cell)
{
    m_big.removeOne(&cell);
    m_small.removeOne(&cell);
    cell.disconnect(this);
    cell.setParentItem(nullptr);
    // The overlay holds two after the own camera came back beside a swapped-out one: a remote picture goes up then.
    if (m_big.isEmpty() && !m_small.isEmpty()) {
        const auto remote = std::ranges::find_if(m_small, [](const Cell* each) { return !isOwn(each); });
        m_big.append(m_small.takeAt(remote == m_small.end() ? 0 : remote - m_small.begin()));
    }
    arrange();
}

void VideoWindows::clear()
{
    // cells() returns a new list, so remove() may change both members during the loop.
    for (Cell* cell : cells())
        remove(*cell);
}

bool VideoWindows::canCycle() const
{
    // After swap() has put a remote cell first in the overlay, cycling stops until the own cell is
    // back there.
    return m_big.size() >= 2 && !config().mobileLandscapeStatus && (m_small.isEmpty() || isOwn(m_small.first()));
}

void VideoWindows::showNext()
{
    if (!canCycle())
        return;
    // [A, B, C] becomes [C, A, B], so B shows; showPrevious() would give [B, C, A] and show A.
    m_big.prepend(m_big.takeLast());
    arrange();
}

void VideoWindows::showPrevious()
{
    if (!canCycle())
        return;
    m_big.append(m_big.takeFirst());
    arrange();
}

void VideoWindows::swap()
{
    if (m_small.isEmpty())
        return;
    if (m_big.isEmpty())
        m_big.append(m_small.takeLast());
    else
        std::swap(m_big.last(), m_small.last());
    arrange();
}

// A covered cell goes on playing, but hiding it spares converting its pictures.
void VideoWindows::arrange()
{
    for (Cell* cell : cells()) {
        // Must precede autoFit(), which picks the full or the overlay size by this flag. The
        // overlay is lined up after the loop because it needs the final widths.
        cell->inBigWindow = m_big.contains(cell);
        cell->setParentItem(cell->inBigWindow ? m_bigWindow : m_overlay);
        cell->setVisible(!cell->inBigWindow || cell == m_big.last());
        cell->setX(0);
        cell->autoFit();
    }
    lineUpOverlay();
    emit changed();
}

void VideoWindows::lineUpOverlay()
{
    QSizeF row(0, 0);
    for (Cell* cell : std::as_const(m_small)) {
        // Widths of 100 and 120 give positions 0 and 100 and a row 220 wide.
        cell->setX(row.width());
        row = {row.width() + cell->width(), std::max(row.height(), cell->height())};
    }
    m_overlay->setImplicitWidth(row.width());
    m_overlay->setImplicitHeight(row.height());
}

} // namespace mirvala
