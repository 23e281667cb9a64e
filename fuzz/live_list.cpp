// The portal's list of live classes on the phone's first screen: any reply gives rows in order of their beginning, no
// more than the list holds, each with its picture on the portal, or is refused as no list.
#include "foundation/Config.h"
#include "phone/screens/LiveListView.h"
#include "support/Input.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    config() = {};
    const QByteArray json = fuzzing::bytesOf(data, size);
    const auto rows = LiveListView::readClasses(json);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (rows.has_value() != document.isArray())
        std::abort();
    if (!rows)
        return 0;
    if (rows->size() > document.array().size() ||
        !std::ranges::is_sorted(*rows, {}, &LiveListView::LiveClass::beginTime))
        std::abort();
    for (const LiveListView::LiveClass& row : *rows) {
        const QUrl picture(row.imageUrl);
        if (!picture.isValid() || !picture.path().startsWith("/Classimg/") || !picture.path().endsWith(".jpg"))
            std::abort();
    }
    return 0;
}
