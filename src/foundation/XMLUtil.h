// The record description: the XML document that carries one recorded class event to the document server.
#pragma once

#include "runtime/Amf.h"
#include "runtime/Xml.h"

namespace mirvala::XMLUtil {

/// Empties the pending action.
void initRecordData();
/// One element for each member. A value that is well-formed XML, such as a drawing, is nested; all else is escaped.
QString recordObjectToXMLNode(const amf::Object& object);
/// Makes these elements the pending action, in place of the previous one.
void addRecordXMLNode(const QString& elements);
/// The description of the current recording with the pending action.
QString recordXML();

/// Keep a loaded description, and a loaded list of recordings, for replay as live.
void parseConfigXML(const XmlElement& description);
void parseRecordListXML(const XmlElement& list);

} // namespace mirvala::XMLUtil
