// The classroom's chat panel, and the base of the phone's and of every edition's.
#pragma once

#include "classroom/chat/ChatEntry.h"
#include "classroom/chat/ChatFlow.h"
#include "classroom/chat/ChatInputPage.h"
#include "classroom/chat/RCChatEvent.h"
#include "foundation/Log.h"
#include "meeting/facade/NotificationBodies.h"
#include "toolkit/View.h"

namespace mirvala {

class ChatRecordUploader;

/// Messages queue up and are shown one at a time, so that a burst cannot stall the classroom.
class RCChat : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* history READ history CONSTANT)
    Q_PROPERTY(bool isLiveEdition READ isLiveEdition CONSTANT)
    Q_PROPERTY(bool hasInputPanel READ hasInputPanel CONSTANT)
    Q_PROPERTY(QString draft MEMBER m_draft NOTIFY draftChanged)
    Q_PROPERTY(QStringList addressees READ addresseeNames NOTIFY changed)
    Q_PROPERTY(int addresseeIndex MEMBER m_addresseeIndex NOTIFY changed)
    Q_PROPERTY(bool showsGifts MEMBER m_showsGifts NOTIFY changed)
    Q_PROPERTY(bool giftsTakeRoom MEMBER m_giftsTakeRoom NOTIFY changed)
    Q_PROPERTY(bool hasPlainInput READ hasPlainInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* inputPage READ placedInputPage NOTIFY changed)

public:
    /// The chat-history button, in the editions that have one.
    static constexpr Topic<> SHOW_HISTORY{"chat.show.history"};

    RCChat();

    // What the mediator reports.
    void receiveMsgSava(const ChatEntry& entry);
    void appInfo(const AppInfo& status);
    void socketUp();
    void socketDown(const LinkFailure& failure);
    virtual void sendFailed(const QString& reason);
    /// Uploads the chat records that have gathered on the host's client.
    void saveMsg();

    // The modes, named in RCChatEvent. Setting either ends a private conversation.
    const QString& mode() const { return m_mode; }
    const QString& chatMode() const { return m_chatMode; }
    void setMode(const QString& mode);
    void setChatMode(const QString& chatMode);
    /// The class-mode settings have changed; the editions that offer them ask for the new modes.
    virtual void updateSettings() {}
    /// Selects that participant as the addressee, without reporting it.
    void speakTo(int nodeId, const QString& name);

    void presenterViewPort();
    void normalViewPort();
    /// Every message shown so far, oldest first.
    const QList<ChatEntry>& msgHistoryArray() const { return m_msgHistoryArray; }
    virtual void prepareForQuit();

    // The input page lies above everything that the client draws, so it must give way to what is to be seen there.
    void setInputPage(ChatInputPage* page, const QString& source = "msgIFrame.html");
    void showChatMsgIFrame() { placeInputPage(true); }
    void hideChatMsgIFrame() { placeInputPage(false); }
    void showChatMsgIFrameByButton() { showInputPage(true); }
    void hideChatMsgIFrameByButton() { showInputPage(false); }
    /// Sends the input page's text, no more often than Config's chat interval allows.
    void sendMsg();

    // For the layout.
    QAbstractItemModel* history() { return &m_flow; }
    bool isLiveEdition() const;
    bool hasInputPanel() const;
    bool hasPlainInput() const { return !m_inputPage; }
    QQuickItem* placedInputPage() const;
    QStringList addresseeNames() const;
    Q_INVOKABLE void chooseAddressee(int index);
    Q_INVOKABLE virtual void userListClickHandler(bool opens) { showInputPage(!opens); }
    Q_INVOKABLE virtual void sendchatClickHandler();
    Q_INVOKABLE void flowerGiftClickHandler() { send(RCChatEvent::SEND_FLOWER); }
    Q_INVOKABLE void eggGiftClickHandler() { send(RCChatEvent::SEND_EGG); }
    Q_INVOKABLE void chatHistoryClickHandler() { send(SHOW_HISTORY); }

signals:
    void changed();
    void draftChanged();
    void inputFocusWanted();

protected:
    QString layoutFile() const override { return "Chat/RCChatLayout.qml"; }

    /// Shows one message.
    virtual void receiveMsg(const ChatEntry& entry);
    /// Shows a status line.
    virtual void insertMessage(const ChatParagraph& line);
    /// Empties the text field and gives it the focus.
    virtual void setInputFocus();

    /// Asks for the typed text to be sent and empties the field. False, with the text kept, if it could not be sent.
    bool sendDraft();

private:
    void readMsg();
    void updateDropdownSendTo();
    void setInputFocusSoon();
    void clearDraft();
    void placeInputPage(bool placed);
    void showInputPage(bool shown);
    void sendFromInputPage(const QString& typed);

    QString m_mode = RCChatEvent::HOST_MODE;
    QString m_chatMode = RCChatEvent::HOST_CHAT;
    QList<Addressee> m_addressees;
    int m_addresseeIndex = -1;

    QList<ChatEntry> m_chatMsgArray;
    QList<ChatEntry> m_msgHistoryArray;
    Timer m_timerForReadMsg{100ms, Timer::Repeating, [this] { readMsg(); }};
    ChatFlow m_flow;
    ChatRecordUploader* m_uploader; // null after prepareForQuit()

    QString m_draft;
    bool m_showsGifts;
    bool m_giftsTakeRoom = true;
    QPointer<ChatInputPage> m_inputPage;
    bool m_isInputPagePlaced = false;
    bool m_sendMsgEnable = true;
    Log m_log{"RCChat"};
};

} // namespace mirvala
