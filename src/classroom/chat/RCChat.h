// The classroom's chat panel, and the base of the phone's and of every edition's.
#pragma once

#include "classroom/chat/ChatEntry.h"
#include "classroom/chat/ChatFlow.h"
#include "classroom/chat/ChatInputPage.h"
#include "classroom/chat/RCChatEvent.h"
#include "foundation/Log.h"
#include "meeting/facade/NotificationBodies.h"
#include "toolkit/View.h"

#include <QColor>

namespace mirvala {

class ChatRecordUploader;
class RCChatHistory;

/// How an edition dresses and arranges the panel. The classic panel's is the default.
struct ChatLook {
    Q_GADGET
    Q_PROPERTY(QString panelSkin MEMBER panelSkin CONSTANT)
    Q_PROPERTY(QString inputSkin MEMBER inputSkin CONSTANT)
    Q_PROPERTY(QString sendSkin MEMBER sendSkin CONSTANT)
    Q_PROPERTY(bool sendLabelled MEMBER sendLabelled CONSTANT)
    Q_PROPERTY(QString flowerSkin MEMBER flowerSkin CONSTANT)
    Q_PROPERTY(bool hiddenGiftsKeepRoom MEMBER hiddenGiftsKeepRoom CONSTANT)
    Q_PROPERTY(bool hasEgg MEMBER hasEgg CONSTANT)
    Q_PROPERTY(bool hasHistoryButton MEMBER hasHistoryButton CONSTANT)
    Q_PROPERTY(bool hasControlRow MEMBER hasControlRow CONSTANT)
    Q_PROPERTY(bool controlsAbove MEMBER controlsAbove CONSTANT)
    Q_PROPERTY(bool oneLine MEMBER oneLine CONSTANT)
    Q_PROPERTY(int historyMargin MEMBER historyMargin CONSTANT)
    Q_PROPERTY(QColor historyColor MEMBER historyColor CONSTANT)
    Q_PROPERTY(QColor inputColor MEMBER inputColor CONSTANT)
    Q_PROPERTY(QColor inputBoxColor MEMBER inputBoxColor CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)

public:
    QString panelSkin;
    QString inputSkin = "shared/ChatBottomBgSkin";
    QString sendSkin = "live/ChatSendButtonSkin";
    bool sendLabelled = false;
    QString flowerSkin = "shared/FlowerGiftButtonSkin"; ///< empty for none
    bool hiddenGiftsKeepRoom = true;
    bool hasEgg = true;
    bool hasHistoryButton = false;
    bool hasControlRow = true;
    bool controlsAbove = false; ///< the gifts and addressees above the text field rather than below it
    bool oneLine = false;       ///< the text field and the send button side by side, and nothing else
    int historyMargin = 5;
    QColor historyColor;
    QColor inputColor;
    QColor inputBoxColor;
    QColor labelColor;
};

/// Messages queue up and are shown one at a time, so that a burst cannot stall the classroom.
class RCChat : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* history READ history CONSTANT)
    Q_PROPERTY(bool isLiveEdition READ isLiveEdition CONSTANT)
    Q_PROPERTY(bool hasInputPanel READ hasInputPanel CONSTANT)
    Q_PROPERTY(qreal inputPanelHeight READ inputPanelHeight CONSTANT)
    Q_PROPERTY(QString draft MEMBER m_draft NOTIFY draftChanged)
    Q_PROPERTY(QStringList addressees READ addresseeNames NOTIFY changed)
    Q_PROPERTY(int addresseeIndex MEMBER m_addresseeIndex NOTIFY changed)
    Q_PROPERTY(bool showsGifts MEMBER m_showsGifts NOTIFY changed)
    Q_PROPERTY(bool giftsTakeRoom MEMBER m_giftsTakeRoom NOTIFY changed)
    Q_PROPERTY(bool hasPlainInput READ hasPlainInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* inputPage READ placedInputPage NOTIFY changed)
    Q_PROPERTY(mirvala::ChatLook look READ look CONSTANT)
    Q_PROPERTY(int draftLimit READ draftLimit CONSTANT)

public:
    /// The chat-history button, in the editions that have one.
    static constexpr Topic<> SHOW_HISTORY{"chat.show.history"};
    /// A prompt for the user has joined the messages.
    static constexpr Topic<> PROMPTED{"chat.prompted"};

    RCChat();

    // What the mediator reports.
    void receiveMsgSava(const ChatEntry& entry);
    void appInfo(const AppInfo& status);
    void socketUp();
    void socketDown(const LinkFailure& failure);
    virtual void sendFailed(const QString& reason);
    /// Uploads the chat records that have gathered on the host's client.
    void saveMsg();

    // The modes, named in RCChatEvent. A new chat mode ends a private conversation; the class mode, the rule for the
    // pupils' microphones, and the same chat mode again, as the server reports it after every break in the link,
    // leave it as it is.
    const QString& mode() const { return m_mode; }
    const QString& chatMode() const { return m_chatMode; }
    void setMode(const QString& mode);
    void setChatMode(const QString& chatMode);
    /// The class-mode settings have changed; the editions that offer them ask for the new modes. False when the
    /// class could not be asked.
    virtual bool updateSettings() { return true; }
    /// Selects that participant as the addressee, without reporting it.
    void speakTo(int nodeId, const QString& name);
    /// The participant whom the addressee names has come back as another node.
    void readdress(int leftNode, int returnedNode);
    /// Whether the class has a host, whom a participant's line in host chat reaches.
    void setTeacherPresent(bool present);

    void presenterViewPort();
    void normalViewPort();
    /// Every message shown so far, oldest first.
    const QList<ChatEntry>& msgHistoryArray() const { return m_msgHistoryArray; }
    /// Forgets every message, shown or waiting, for a recording that plays again from its start.
    virtual void clearMessages();
    virtual void prepareForQuit();

    // The input page lies above everything that the client draws, so it must give way to what is to be seen there.
    /// Without a source, the edition's own page.
    void setInputPage(ChatInputPage* page, const QString& source = {});
    void showChatMsgIFrame() { placeInputPage(true); }
    void hideChatMsgIFrame() { placeInputPage(false); }
    void showChatMsgIFrameByButton() { showInputPage(true); }
    void hideChatMsgIFrameByButton() { showInputPage(false); }
    /// Sends the input page's text, no more often than Config's chat interval allows.
    void sendMsg();

    // For the layout.
    QAbstractItemModel* history() { return &m_flow; }
    /// A message carries at most 65535 bytes of UTF-8. The input holds two units more, one more than a message even
    /// after the field drops half a character at its end, so that whatever it cuts short is refused as too long,
    /// whole, where a smaller limit would send the rest as if it were all.
    static int draftLimit() { return 0xFFFF + 2; }
    bool isLiveEdition() const;
    bool hasInputPanel() const;
    /// The strip under the messages, with the text field and the controls, as the edition's look arranges it.
    qreal inputPanelHeight() const;
    bool hasPlainInput() const { return !placedInputPage(); }
    virtual ChatLook look() const;
    QQuickItem* placedInputPage() const;
    QStringList addresseeNames() const;
    Q_INVOKABLE void chooseAddressee(int index);
    Q_INVOKABLE virtual void userListClickHandler(bool opens) { showInputPage(!opens); }
    Q_INVOKABLE virtual void sendchatClickHandler();
    Q_INVOKABLE void flowerGiftClickHandler() { send(RCChatEvent::SEND_FLOWER); }
    Q_INVOKABLE void eggGiftClickHandler() { send(RCChatEvent::SEND_EGG); }
    /// Opens the pages of the messages, unless the frame opens them where its layout wants them.
    Q_INVOKABLE void chatHistoryClickHandler();
    const QString& draft() const { return m_draft; }
    void setDraft(const QString& draft);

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
    /// Gives the text field the focus and leaves what it holds.
    virtual void focusInput();

    /// Asks for the typed text to be sent and empties the field. False, with the text kept, if it could not be sent.
    bool sendDraft();
    void clearDraft();
    ChatFlow& flow() { return m_flow; }
    ChatInputPage* inputPageItem() const { return m_inputPage; }
    /// The page of the hosting site that this edition shows in a browser.
    virtual QString inputPageSource() const { return "msgIFrame.html"; }
    /// The editions with a plain text field only never take the page.
    virtual bool takesInputPage() const { return true; }
    /// The panel's own look, before an edition changes it.
    ChatLook classicLook() const;
    /// A colour of the edition's set, at that opacity.
    static QColor editionColor(const QString& name, double alpha = 1);

private:
    void readMsg();
    /// Rebuilds the addressees unless they were built for the modes as they are.
    void updateDropdownForModes();
    void updateDropdownSendTo();
    void updateAddresseesForRole();
    /// False, and the list unchanged, in an unknown chat mode.
    bool rebuildAddressees();
    void setInputFocusSoon();
    /// Whether a dialog other than the one the panel stands in, or a text field outside the panel, has the keyboard.
    bool keysAreElsewhere() const;
    void placeInputPage(bool placed);
    void showInputPage(bool shown);
    void sendFromInputPage(const QString& typed);

    QString m_mode = RCChatEvent::HOST_MODE;
    QString m_chatMode = RCChatEvent::HOST_CHAT;
    QList<Addressee> m_addressees;
    int m_addresseeIndex = -1;
    bool m_laidOut = false;
    std::optional<QString> m_laidOutRole; ///< the role of the last layout, which built the addressees
    bool m_teacherPresent = true;
    std::optional<QString> m_builtForChatMode; ///< the chat mode the addressees were built for

    QList<ChatEntry> m_chatMsgArray;
    QList<ChatEntry> m_msgHistoryArray;
    Timer m_timerForReadMsg{100ms, Timer::Repeating, [this] { readMsg(); }};
    ChatFlow m_flow;
    ChatRecordUploader* m_uploader; // null after prepareForQuit()

    QString m_draft;
    bool m_showsGifts;
    bool m_giftsTakeRoom = true;
    QPointer<ChatInputPage> m_inputPage;
    QPointer<RCChatHistory> m_shownHistory;
    bool m_isInputPagePlaced = false;
    bool m_sendMsgEnable = true;
    Log m_log{"RCChat"};
};

} // namespace mirvala
