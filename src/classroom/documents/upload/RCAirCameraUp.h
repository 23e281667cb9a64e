// Gets one picture on a phone, from the camera or from the user's files, and names it after the moment.
#pragma once

#include "foundation/Log.h"
#include "runtime/Events.h"
#include "runtime/Http.h"

namespace mirvala {

class RCAirCameraUp : public QObject, public Dispatcher {
public:
    /// `imgName` and `imgSize` are set.
    static constexpr Topic<> SELECT{"select"};
    static constexpr Topic<> CANCEL{"cancel"};

    /// Opens the library where there is no camera.
    void openCameraUI();
    void openCameraRoll();

    /// The picture with its form.
    http::Upload upload(int tabID) const;
    /// Of the picture chosen from the library; empty for a photo just taken.
    const QString& path() const { return m_path; }

    QString imgName;
    qint64 imgSize = 0;

private:
    void select(qint64 size);

    Log m_log{"RCAirCameraUp"};
    QString m_path;
    QByteArray m_photo;
};

} // namespace mirvala
