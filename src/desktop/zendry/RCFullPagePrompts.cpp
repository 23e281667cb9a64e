/*
 * Builds the three full-page notices from one shared base: each subclass passes its colours, text
 * keys and line order, and the base constructor turns them into the finished values that the
 * layout reads.
 */
#include "desktop/zendry/RCFullPagePrompts.h"

#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr char ORGANISATION[] = "ZENDRY";

} // namespace

// QColor takes a QRgb as opaque whatever its top byte holds, so 0x2784D9 paints solid without an
// alpha part.
RCFullPagePrompt::RCFullPagePrompt(const Look& look)
    : m_background(QColor(look.background)), m_firstHeadline(localized(look.firstHeadline)),
      m_secondHeadline(look.secondHeadline ? localized(look.secondHeadline) : QString()),
      m_headlineHeight(look.headlineHeight), m_detailColor(QColor(look.detailColor))
{
    const Config& c = config();
    const QString className = localized("ZendryActivityName") + c.confName;
    const QString date = localized("ZendryData") + c.beginTime;
    const QString organisation = localized("ZendryOrg") + ORGANISATION;
    // The order is settled here for good, since the property is CONSTANT: the class time prompt
    // leads with the class name, the other two end with it.
    m_details =
        look.classNameFirst ? QStringList{className, date, organisation} : QStringList{date, organisation, className};
}

RCClassTimePrompt::RCClassTimePrompt()
    : RCFullPagePrompt({0x2784D9, "ZendryClassIsNotStart", "ZendryTeacherCanJoinClassBefore48", 65, 0xbdd3f0, true})
{
    setObjectName("classTimePrompt");
}

RCRecordTranscodingPrompt::RCRecordTranscodingPrompt()
    : RCFullPagePrompt({0xE74C3C, "ZendryRecordTranscoding", nullptr, 30, 0xffd6b9, false})
{
    setObjectName("recordTranscodingPrompt");
}

RCRecordInexistencePrompt::RCRecordInexistencePrompt()
    : RCFullPagePrompt({0xFF911E, "ZendryNobody", nullptr, 30, 0xffd6b9, false})
{
    setObjectName("recordInexistencePrompt");
}

} // namespace mirvala
