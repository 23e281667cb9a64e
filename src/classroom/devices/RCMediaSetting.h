// The device settings popup of the desktop frames: a column of tabs beside the page of the chosen one.
#pragma once

#include "foundation/Log.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

class RCClassModeSetting;
class RCMediaCameraSetting;
class RCMediaMicSetting;
class RCMediaSpeakerSetting;

/// The pages do the work and keep their state between tabs; their RCSettingEvent::NAME bubbles through the popup to
/// whoever listens on it. Only the chosen page is on the stage, so only it tests its device.
class RCMediaSetting : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabChanged)
    Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
    Q_PROPERTY(bool classModeButtonVisible READ classModeButtonVisible NOTIFY tabChanged)
    Q_PROPERTY(QColor chosenTabColor READ chosenTabColor CONSTANT)
    Q_PROPERTY(QQuickItem* tabContent READ tabContent CONSTANT)

public:
    enum Tab { Speaker, Microphone, Camera, ClassMode };

    RCMediaSetting();

    int selectedTab() const { return m_selectedTab; }
    /// The captions of the tab buttons; Zendry has no class-mode tab.
    QStringList tabKeys() const;
    bool classModeButtonVisible() const { return m_classModeButtonVisible; }
    void setClassModeButtonVisible(bool visible);
    QColor chosenTabColor() const;
    QQuickItem* tabContent() const { return m_tabContent; }
    QQuickItem* page() const { return m_page; }

    RCMediaSpeakerSetting& speakerBox() const { return *m_speakerBox; }
    RCMediaMicSetting& micBox() const { return *m_micBox; }
    RCMediaCameraSetting& cameraBox() const { return *m_cameraBox; }
    RCClassModeSetting& classModeBox() const { return *m_classModeBox; }

    void setDefault();
    /// The speaker volume and microphone gain in force, after the frame's own controls changed them.
    void showLevelsInForce();
    void setClassMode(int mode);
    void setChatMode(int mode);

    /// A click on a tab; the chosen one is put in afresh, so that its page tests again.
    Q_INVOKABLE void chooseTab(int tab);
    /// Gives the keys to the open settings, on the chosen tab: a tab that holds them looks chosen, so on any other
    /// two tabs would.
    void takeKeysOnChosenTab();

signals:
    void tabChanged();

protected:
    QString layoutFile() const override { return "Devices/RCMediaSettingLayout.qml"; }
    void removedFromStage() override;

private:
    Log m_log{"RCMediaSetting"};
    QQuickItem* m_tabContent;
    RCMediaSpeakerSetting* m_speakerBox;
    RCMediaMicSetting* m_micBox;
    RCMediaCameraSetting* m_cameraBox;
    RCClassModeSetting* m_classModeBox;
    QPointer<QQuickItem> m_page;
    int m_selectedTab = Speaker;
    bool m_classModeButtonVisible = true;
};

} // namespace mirvala
