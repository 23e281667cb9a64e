// What the speaker, microphone and camera pages share: their two modes, the level meter and the guide's help panel.
#pragma once

#include "classroom/dialogs/windows/SeekHelp.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "toolkit/View.h"

#include <QColor>

namespace mirvala {

class Alert;

/// A page lives in the settings popup (tab mode) or in the setup guide (guide mode), fixed at construction. Its
/// host shows and hides it by putting it on the stage and taking it off; that starts and stops its tests.
class DevicePage : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool guide READ guide CONSTANT)
    Q_PROPERTY(int litBars READ litBars NOTIFY meterChanged)
    Q_PROPERTY(QColor litColor READ litColor CONSTANT)
    Q_PROPERTY(QString panelKind READ panelKind NOTIFY panelChanged)
    Q_PROPERTY(QString panelText READ panelText NOTIFY panelChanged)
    Q_PROPERTY(QString panelReason READ panelReason NOTIFY panelChanged)
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY hintChanged)
    Q_PROPERTY(QQuickItem* callQQ READ callQQ NOTIFY panelChanged)
    Q_PROPERTY(QColor guideFontColor READ guideFontColor CONSTANT)
    Q_PROPERTY(QColor guideRuleColor READ guideRuleColor CONSTANT)

public:
    static constexpr int BARS = 15;
    // What the guide's help panel shows.
    static constexpr char WARNING[] = "warning";
    static constexpr char SUCCESS[] = "success";
    static constexpr char HELP[] = "help";

    bool guide() const { return m_guideFlag; }
    int litBars() const { return m_litBars; }
    QColor litColor() const;
    QString panelKind() const { return m_panelKind; }
    /// The text key of a status box.
    QString panelText() const { return m_panelText; }
    /// Why the device fails, as a text key, where the page knows; shown in its help.
    QString panelReason() const { return m_panelReason; }
    bool hintVisible() const { return m_hintVisible; }
    /// The messenger's call buttons at the foot of the guide's help, while there are support numbers to call.
    RCCallQQForGuid* callQQ() const { return m_callQQ; }
    QColor guideFontColor() const;
    QColor guideRuleColor() const;

    /// How often the meter was drawn anew.
    int meterDraws() const { return m_meterDraws; }
    /// How often a help group was built for the guide's panel.
    int helpGroupsBuilt() const { return m_helpGroups; }

signals:
    void meterChanged();
    void panelChanged();
    void hintChanged();

protected:
    DevicePage(bool guide, const QString& logName);

    /// Draws the meter for a level of 0 to BARS, unless it shows that level already.
    void drawMeter(qreal scaled);
    void showStatus(const QString& kind, const QString& textKey);
    /// Puts a new help group into the guide's panel.
    void showHelpGroup();
    void setReason(const QString& textKey);
    void setHintVisible(bool visible);
    /// Stores the user's choice of this page. In the settings popup a choice that the disk does not take is told at
    /// once; the guide tells it once, at its end.
    void store(RCMediaSettings::SaveKind kind);

    Log m_log;
    const bool m_guideFlag;
    qreal m_lastVolume = -1;
    int m_helpWordsShowDelay = 0;

private:
    int m_litBars = 0;
    int m_meterDraws = 0;
    int m_helpGroups = 0;
    QPointer<RCCallQQForGuid> m_callQQ;
    QString m_panelKind;
    QString m_panelText;
    QString m_panelReason;
    bool m_hintVisible = false;
    QPointer<Alert> m_notSaved;
};

} // namespace mirvala
