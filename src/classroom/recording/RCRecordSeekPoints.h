// The side panel of a recorded class: the recording's document pages in the record player, and the host's
// recordings that may be replayed to the class as if live.
#pragma once

#include "classroom/recording/RCRecordPlayer.h"
#include "classroom/recording/RCRecordSeekEvent.h"
#include "classroom/recording/RecordDescription.h"
#include "toolkit/RowModel.h"
#include "toolkit/View.h"

namespace mirvala {

/// Never uses the network: its mediator loads the documents into the configuration and calls the operations below.
class RCRecordSeekPoints : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractListModel* recordList READ recordListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel* recordDocList READ recordDocListModel CONSTANT)
    Q_PROPERTY(QString shamTitle READ shamTitle NOTIFY changed)
    Q_PROPERTY(bool showsRecordList MEMBER m_showsRecordList NOTIFY changed)
    Q_PROPERTY(int documentColumnWidth MEMBER m_documentColumnWidth NOTIFY changed)
    Q_PROPERTY(int selectedRecord MEMBER m_selectedRecord NOTIFY changed)
    Q_PROPERTY(int selectedDoc MEMBER m_selectedDoc NOTIFY changed)

public:
    static constexpr Millis REFRESH_DELAY = 1000ms;
    static constexpr int REFRESH_LIMIT = 5;
    static constexpr Millis LOADING_CLOSE_DELAY = 2000ms;
    static constexpr int WIDE_COLUMN = 148;
    static constexpr int NARROW_COLUMN = 132;

    RCRecordSeekPoints();
    ~RCRecordSeekPoints() override;

    /// Record player only: looks for the description now and every second, five times, then gives up, unless it
    /// has been asked for and is still on its way.
    void startTimerRefresh();
    /// One look for the description, and its reading when it is there.
    void onRefresh();
    /// Record player only: the description has been asked for. A long lesson's takes a while on a slow network, and
    /// the looks wait for its answer: they would otherwise play the recording without its pages and say that it could
    /// not be loaded while it comes.
    void expectDescription();
    /// The description asked for has come, or the server has none: the looks that waited for it end.
    void descriptionArrived();
    void descriptionMissing();
    void onNetShamLiveListSuccessed();
    void onNetShamLiveSuccessed();
    void errorLoading();
    void dispose();
    void hideWaitLoading(bool success = false);

    Q_INVOKABLE void recordListSelectionChangeHandler(int row);
    Q_INVOKABLE void recordDocListSelectionChangeHandler(int row);

    QString shamTitle() const { return m_shamTitle; }
    double totalTime() const { return m_totalTime.value_or(0); }
    const QList<RCRecordFileObject_T>& recordings() const { return m_recordList.rows(); }
    const QList<RCRecordTimeObject_T>& documentPoints() const { return m_docList.rows(); }
    RCRecordPlayer* rCRecordPlayer() const { return m_player.get(); }
    bool isChecking() const { return m_timerRefresh.isRunning(); }
    bool showsRecordList() const { return m_showsRecordList; }
    int documentColumnWidth() const { return m_documentColumnWidth; }

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Recording/RCRecordSeekPointsLayout.qml"; }
    void removedFromStage() override;

private:
    void setShamTitle(const QString& value);
    void showWaitLoading();
    void timerRefreshDispose();
    bool readIfThere();
    void giveUp();
    void readDescription(const XmlElement& description);
    void _judgeVersion(bool hasVersion);
    void sendVideoXMLReadyEvent();
    void setRecordListVisible();
    void setRecordDocListVisible();

    QAbstractListModel* recordListModel() { return &m_recordList; }
    QAbstractListModel* recordDocListModel() { return &m_docList; }

    RowModel<RCRecordFileObject_T> m_recordList;
    RowModel<RCRecordTimeObject_T> m_docList;
    QList<amf::Object> m_tempFiles;
    QList<double> m_tickValues;
    std::optional<double> m_totalTime;
    double m_startTime = 0;
    QString m_shamTitle;
    bool m_showsRecordList = true;
    int m_documentColumnWidth = WIDE_COLUMN;
    int m_selectedRecord = -1;
    int m_selectedDoc = -1;
    std::optional<RCRecordFileObject_T> m_chosen;
    Timer m_timerRefresh{REFRESH_DELAY, Timer::Repeating, [this] { onRefresh(); }};
    int m_refreshTimes = 0;
    bool m_expectsDescription = false;
    bool m_waitsForDescription = false;
    std::unique_ptr<RCRecordPlayer> m_player;
    Log m_log{"RCRecordSeekPoints"};
};

} // namespace mirvala
