// What a chat panel needs of the hosting site's input page, which replaces its own text field inside a browser.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// The operations are the page's script functions. Calls made before it has loaded wait until it has.
class ChatInputPage : public View {
public:
    virtual void load(const QString& page, const QString& applicationFrameId) = 0;
    virtual void getMessage(std::function<void(const QString& typed)> answer) = 0;
    virtual void cleanMessage() = 0;
    /// "en" or "zh".
    virtual void changePlaceholder(const QString& language) = 0;
};

} // namespace mirvala
