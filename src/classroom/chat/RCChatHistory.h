// The pages of every chat message shown in a class, thirty to a page, beside the chat panel.
#pragma once

#include "classroom/chat/ChatEntry.h"
#include "classroom/chat/ChatFlow.h"
#include "runtime/Texts.h"
#include "toolkit/popups/RCPopupBase.h"

#include <functional>

namespace mirvala {

class RCChat;

/// It reads a list that the chat panel keeps and changes nothing outside itself. Its pages are counted when it is
/// shown: what the panel displays later waits for the next opening.
class RCChatHistory : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* history READ history CONSTANT)
    Q_PROPERTY(QStringList pages READ pages NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(bool backEnabled MEMBER m_backEnabled NOTIFY changed)
    Q_PROPERTY(bool nextEnabled MEMBER m_nextEnabled NOTIFY changed)

public:
    static constexpr int SHOW_MSG_NUMBER = 30;

    RCChatHistory();

    /// What a frame does on the panel's history button: the popup opened before goes, and a new one opens over the
    /// panel, as high as the panel less 120.
    static RCChatHistory* openFor(RCChat& chat, QPointer<RCChatHistory>& shown, std::optional<qreal> width = {});
    /// Stands it where `place` says in the popup layer, now and whenever the window or the panel changes size, so
    /// that it stays beside the panel and its page buttons stay in sight.
    void keepPlaced(std::function<QPointF()> place);

    const QList<ChatEntry>& historyArray() const { return m_historyArray; }
    void setHistoryArray(const QList<ChatEntry>& entries) { m_historyArray = entries; }
    /// Counts the pages and shows the first.
    void showMessage();

    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void backPage();
    /// `index` counts from 0 in the page list.
    Q_INVOKABLE void onPageChange(int index);

    QAbstractItemModel* history() { return &m_flow; }
    QStringList pages() const;
    int page() const { return m_page; }
    int totalPage() const { return m_totalPage; }

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Chat/RCChatHistoryLayout.qml"; }

private:
    void showPage();
    void setButtonStyleAndPage();
    void fitBeside();

    QPointer<RCChat> m_chat;
    std::function<QPointF()> m_place;
    QList<ChatEntry> m_historyArray;
    int m_msgNumber = 0;
    int m_totalPage = 0;
    int m_page = 1;
    bool m_backEnabled = false;
    bool m_nextEnabled = false;
    RowModel<ChatParagraph> m_flow{
        {"words", [](const ChatParagraph& paragraph) { return paragraphAsWritten(paragraph.text); }},
        {"ink", &ChatParagraph::color},
        {"size", &ChatParagraph::size}};
};

} // namespace mirvala
