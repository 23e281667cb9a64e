// The bar that lies over the top of the phone classroom, and slides out of the way when it is not wanted.
#pragma once

#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

enum class FrameLayout { Portrait, SharingFullScreen, VideoFullScreen };

/// The view keeps its place while the bar slides within it.
class MobileTitleBar : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool offersList MEMBER m_offersList NOTIFY changed)
    Q_PROPERTY(bool isListOpen MEMBER m_isListOpen NOTIFY changed)
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY changed)
    Q_PROPERTY(bool isOverVideo READ isOverVideo NOTIFY changed)
    Q_PROPERTY(int overhang READ overhang NOTIFY changed)
    Q_PROPERTY(int quitInset READ quitInset NOTIFY changed)
    /// From 0, out of sight, to 1.
    Q_PROPERTY(qreal shownShare MEMBER m_shownShare NOTIFY shownShareChanged)

public:
    static constexpr Topic<> QUIT_TAPPED{"title.quit.tapped"};
    /// Only while the title offers the sharing list.
    static constexpr Topic<> TITLE_TAPPED{"title.tapped"};

    void setSharingTitle(const QString& title);
    /// Takes the title's place over a full-screen video.
    void setPresenterName(const QString& name);
    void setOffersList(bool offers);
    void setListOpen(bool open);
    /// Coming back to portrait puts the bar out of sight.
    void setFrameLayout(FrameLayout layout);

    /// Hides a shown bar. Shows a hidden one for a while if the tap is near the top or the middle.
    void onContentTapped(QPointF position);
    void hide();
    void hideSoon() { m_hideTitleTimer.restart(); }
    void hold() { m_hideTitleTimer.stop(); }

    // For the layout.
    QString title() const { return isOverVideo() ? m_presenterName : m_sharingTitle; }
    bool isFullScreen() const { return m_layout != FrameLayout::Portrait; }
    bool isOverVideo() const { return m_layout == FrameLayout::VideoFullScreen; }
    int overhang() const;
    int quitInset() const;
    /// One of the bar's buttons is held, or let go: the bar stays while it is held.
    Q_INVOKABLE void buttonDown(bool down);
    Q_INVOKABLE void tapQuit() { send(QUIT_TAPPED); }
    Q_INVOKABLE void tapTitle();

signals:
    void changed();
    void shownShareChanged();

protected:
    MobileTitleBar();
    QString layoutFile() const override { return "Phone/MobileTitleBarLayout.qml"; }

private:
    void slide(bool shown, Millis length);

    QString m_sharingTitle;
    QString m_presenterName;
    FrameLayout m_layout = FrameLayout::Portrait;
    bool m_offersList = false;
    bool m_isListOpen = false;
    bool m_isShown = true;
    bool m_heldFromHiding = false;
    qreal m_shownShare = 1;
    Timer m_hideTitleTimer{5000ms, Timer::Once, [this] { hide(); }};
};

} // namespace mirvala
