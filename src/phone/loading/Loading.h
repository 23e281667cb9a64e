// The overlay that says the phone is joining a class.
#pragma once

#include "classroom/frame/loading/Loading.h"

namespace mirvala {

/// Lies inside its container while the phone joins a class.
class MbLoading : public LoadingOverlay {
    Q_OBJECT

public:
    void popUp(QQuickItem* container) { fill(container); }
    void close() { Dispose(); }

protected:
    MbLoading();
};

} // namespace mirvala
