// A modal message box with an OK button, or with OK and cancel.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

class Alert : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString message MEMBER m_message CONSTANT)
    Q_PROPERTY(bool asks MEMBER m_asks CONSTANT)

public:
    using Answer = std::function<void(bool accepted)>;

    /// The box goes with its owner, without an answer.
    static Alert* show(QObject* owner, const QString& message, const QString& title = {}, Answer answer = {});
    static Alert* ask(QObject* owner, const QString& question, const QString& title, Answer answer);

    Q_INVOKABLE void answer(bool accepted);
    void closeButtonClickHandler() override { answer(false); }

protected:
    Alert(const QString& message, const QString& title, bool asks, Answer answer);
    void init() override;
    QString layoutFile() const override { return "Toolkit/AlertLayout.qml"; }

private:
    QString m_message;
    bool m_asks;
    Answer m_answer;
};

} // namespace mirvala
