#include "classroom/chat/RCChatHistory.h"

#include "classroom/chat/RCChat.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr QColor HEADER_COLOR{0xA0, 0xA0, 0xA4};

} // namespace

RCChatHistory::RCChatHistory()
{
    setTitle(localized("ChatHistory"));
    setSize({260, 450});
    keepCopiedParagraphsAsWritten();
}

RCChatHistory* RCChatHistory::openFor(RCChat& chat, QPointer<RCChatHistory>& shown, std::optional<qreal> width)
{
    if (shown)
        shown->discard();
    RCChatHistory* popup = makeView<RCChatHistory>(&chat);
    shown = popup;
    popup->m_chat = &chat;
    popup->fitBeside();
    connect(&chat, &QQuickItem::heightChanged, popup, &RCChatHistory::fitBeside);
    // Its height depends on where it is put, until its frame keeps it placed: from then on the user may drag it
    // aside by its title bar, and it stays where it is dropped.
    connect(popup, &QQuickItem::yChanged, popup, [popup] {
        if (!popup->m_place)
            popup->fitBeside();
    });
    if (width)
        popup->setWidth(*width);
    popup->setHistoryArray(chat.msgHistoryArray());
    popup->showMessage();
    popup->center(&chat);
    popup->open();
    return popup;
}

void RCChatHistory::keepPlaced(std::function<QPointF()> place)
{
    m_place = std::move(place);
    fitBeside();
    if (QQuickItem* layer = parentItem()) {
        connect(layer, &QQuickItem::widthChanged, this, &RCChatHistory::fitBeside, Qt::UniqueConnection);
        connect(layer, &QQuickItem::heightChanged, this, &RCChatHistory::fitBeside, Qt::UniqueConnection);
    }
}

void RCChatHistory::fitBeside()
{
    if (!m_chat)
        return;
    // Popups are measured in desktop pixels, which the stage scales.
    const qreal scale = this->scale() > 0 ? this->scale() : 1;
    setHeight(std::max(m_chat->height() / scale - 120, 150.0));
    if (m_place)
        setPosition(m_place());
    // Over the panel it ends above the strip with the history button and the addressee, which stay within reach, in
    // a low window too, as long as its title and page buttons keep some lines between them.
    QQuickItem* layer = parentItem();
    if (!layer)
        return;
    const qreal strip = m_chat->mapToItem(layer, QPointF(0, m_chat->height() - m_chat->inputPanelHeight())).y();
    if (y() < strip && y() + height() * scale > strip)
        setHeight(std::max((strip - y()) / scale, 100.0));
}

void RCChatHistory::showMessage()
{
    m_msgNumber = int(m_historyArray.size());
    setTitle(localized("ChatHistory") + " （" + QString::number(m_msgNumber) + "）");
    m_totalPage = std::max(1, (m_msgNumber + SHOW_MSG_NUMBER - 1) / SHOW_MSG_NUMBER);
    m_page = 1;
    showPage();
}

void RCChatHistory::showPage()
{
    m_flow.clear();
    const int from = (m_page - 1) * SHOW_MSG_NUMBER;
    const int to = m_page == m_totalPage ? m_msgNumber : std::min(m_page * SHOW_MSG_NUMBER, m_msgNumber);
    for (int each = from; each < to; ++each) {
        const ChatEntry& entry = m_historyArray[each];
        m_flow.append({entry.header(), HEADER_COLOR, 12});
        m_flow.append({entry.msgText, Qt::black, 14});
    }
    setButtonStyleAndPage();
}

void RCChatHistory::setButtonStyleAndPage()
{
    m_backEnabled = m_totalPage > 1 && m_page > 1;
    m_nextEnabled = m_totalPage > 1 && m_page < m_totalPage;
    emit changed();
}

void RCChatHistory::nextPage()
{
    if (m_page >= m_totalPage)
        return;
    ++m_page;
    showPage();
}

void RCChatHistory::backPage()
{
    if (m_page <= 1)
        return;
    --m_page;
    showPage();
}

void RCChatHistory::onPageChange(int index)
{
    if (index < 0 || index >= m_totalPage)
        return;
    m_page = index + 1;
    showPage();
}

QStringList RCChatHistory::pages() const
{
    QStringList numbers;
    for (int page = 1; page <= m_totalPage; ++page)
        numbers.append(QString::number(page));
    return numbers;
}

} // namespace mirvala
