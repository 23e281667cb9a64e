/*
 * Holds one pointer to the bridge the process uses and hands out an inert default bridge while
 * none is installed, so callers always get a reference.
 */
#include "classroom/frame/HostingPage.h"

namespace mirvala {
namespace {

// Not owned here: a bridge must outlive its installation, and installing null brings the inert
// default back.
HostingPage* installed = nullptr;

} // namespace

QVariant HostingPage::callIfAvailable(const Log& log, const QString& function, const QVariantList& arguments)
{
    if (!available())
        return {};
    log.info(function);
    try {
        return call(function, arguments);
    } catch (const std::exception& error) {
        log.error(function + ": " + error.what());
        return {};
    }
}

HostingPage& HostingPage::current()
{
    static HostingPage none;
    return installed ? *installed : none;
}

void HostingPage::install(HostingPage* bridge)
{
    installed = bridge;
}

bool pageTruth(const QVariant& answer)
{
    switch (answer.typeId()) {
    case QMetaType::Bool:
        return answer.toBool();
    case QMetaType::QString:
        // Only emptiness counts, so the texts "false" and "0" are both true.
        return !answer.toString().isEmpty();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return answer.toDouble() != 0;
    default:
        return false;
    }
}

} // namespace mirvala
