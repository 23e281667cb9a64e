/*
 * Builds the XML description of a recording from the settings in Config and one pending action,
 * and keeps loaded descriptions in Config. A caller turns an object into elements with
 * recordObjectToXMLNode, passes them to addRecordXMLNode and then takes the whole document from
 * recordXML. The pending action is one string shared by all callers, so an action must be read
 * before the next one replaces it.
 */
#include "foundation/XMLUtil.h"

#include "foundation/Config.h"

#include <QRegularExpression>

namespace mirvala::XMLUtil {
namespace {

QString pendingAction;

QString element(const QString& name, const QString& content)
{
    // Neither part is checked or escaped here, so the caller passes a valid element name and
    // content that is already escaped or well-formed.
    return '<' + name + '>' + content + "</" + name + '>';
}

// Well-formed on its own, so it closes nothing of ours, and also inside an element, so it has no declaration.
bool isFragment(const QString& text)
{
    return text.startsWith('<') && XmlElement::parse(text) && XmlElement::parse(element("fragment", text));
}

} // namespace

void initRecordData()
{
    pendingAction.clear();
}

QString recordObjectToXMLNode(const amf::Object& object)
{
    static const QRegularExpression elementName(R"(\A[A-Za-z_][\w.-]*\z)");
    QString elements;
    for (const auto& [key, value] : object.members()) {
        const QString text = value.isNull() ? "null" : value.toString();
        // A member whose key cannot be an element name is left out: "page_2" passes, "2page" does
        // not.
        if (elementName.match(key).hasMatch())
            elements += element(key, isFragment(text) ? text : escapeXml(text));
    }
    return elements;
}

void addRecordXMLNode(const QString& elements)
{
    pendingAction = element("action", elements);
}

QString recordXML()
{
    const Config& state = config();
    const std::pair<const char*, QString> head[] = {
        {"fileName", state.streamNameOfRecord + ".xml"},
        {"version", state.publishVersion},
        {"meetingid", textOrNull(state.confID)},
        {"directory", "data"},
        {"startTime", state.recordStartTime},
        {"endTime", state.recordEndTime},
        {"startTimestamp", toText(state.startRecordTimestamp)},
        {"endTimestamp", toText(state.endRecordTimestamp)},
        {"siteID", state.siteID},
        {"classroomNumber", state.classroomNumber},
        {"streamNameOfRecord", state.streamNameOfRecord},
        {"portalIP", state.portalIP},
        {"portalPort", state.portalPort},
    };
    QString elements;
    for (const auto& [name, text] : head)
        elements += element(name, escapeXml(text));
    // Reading does not clear the pending action, so a second call repeats it; with none pending,
    // the content element is empty.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)" + element("param", elements + element("content", pendingAction));
}

void parseConfigXML(const XmlElement& description)
{
    config().recordContent = description;
}

void parseRecordListXML(const XmlElement& list)
{
    config().recordListContents = list;
}

} // namespace mirvala::XMLUtil
