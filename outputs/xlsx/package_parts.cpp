/*
 * Builds the XML of the package parts that tie the sheets together, each function returning one
 * whole part as a string. Part names and relationship ids are derived from counts, not looked up:
 * the sheet at position i, counted from 1, is sheet{i}.xml and rId{i}. The workbook part, its
 * relationships and the content types each work this out alone, so the counts in PackageContents
 * must match the workbook's sheets, and a change to the numbering has to be made in all of them.
 */
#include "outputs/xlsx/package_parts.h"

#include <cstdio>

#include "outputs/xlsx/cell_ref.h"
#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string w3cTime(const ZipTimestamp& t) {
  char buf[32];
  // Zero-padded to the fixed form W3CDTF asks for, such as 2024-03-05T09:07:00Z. The fields are
  // written as given, and snprintf cuts the text rather than run past the buffer.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

std::string relationshipsXml(const std::vector<Relationship>& relationships) {
  std::string out = kXmlDeclaration;
  out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& r : relationships) {
    // Only the target is escaped, as a link may hold an ampersand; id and type must already be fit
    // for an attribute.
    out += "<Relationship Id=\"" + r.id + "\" Type=\"" + r.type + "\" Target=\"" + xmlAttribute(r.target) + "\"";
    // Without a TargetMode the target is read as a part inside the package.
    if (r.external) out += " TargetMode=\"External\"";
    out += "/>";
  }
  return out + "</Relationships>";
}

std::string contentTypesXml(const PackageContents& c) {
  std::string out = kXmlDeclaration;
  out +=
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  // One Default by extension covers every PNG, while the XML parts need an Override each, because
  // the xml Default says no more than application/xml.
  if (c.pngMedia) out += "<Default Extension=\"png\" ContentType=\"image/png\"/>";
  out +=
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  // Part names count from 1, so the last number equals the count, and a count of 0 writes nothing.
  for (std::size_t i = 1; i <= c.sheets; ++i)
    out += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
           ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  for (std::size_t i = 1; i <= c.drawings; ++i)
    out += "<Override PartName=\"/xl/drawings/drawing" + std::to_string(i) +
           ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
  out +=
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  // The same flag decides the relationship in workbookRelationshipsXml, so the part is declared
  // and linked together or not at all.
  if (c.sharedStrings)
    out +=
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  out +=
      "<Override PartName=\"/docProps/core.xml\" "
      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
      "<Override PartName=\"/docProps/app.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
  return out + "</Types>";
}

std::string rootRelationshipsXml() {
  // Targets are relative to the package root and take no leading slash, unlike the part names in
  // the content types.
  return relationshipsXml({
      {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument", "xl/workbook.xml"},
      {"rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml"},
      {"rId3", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties", "docProps/app.xml"},
  });
}

std::string appPropertiesXml(const Workbook& wb) {
  std::string out = kXmlDeclaration;
  out +=
      "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
      "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
  out += "<Application>" + xmlText(wb.properties.creator.empty() ? "moasem" : wb.properties.creator) + "</Application>";
  return out + "</Properties>";
}

std::string corePropertiesXml(const DocumentProperties& p) {
  std::string out = kXmlDeclaration;
  out +=
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
      "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  // An empty title or creator leaves its element out instead of writing an empty one.
  if (!p.title.empty()) out += "<dc:title>" + xmlText(p.title) + "</dc:title>";
  if (!p.creator.empty())
    out += "<dc:creator>" + xmlText(p.creator) + "</dc:creator><cp:lastModifiedBy>" + xmlText(p.creator) + "</cp:lastModifiedBy>";
  // The time comes from the properties, not from a clock, so equal properties give equal XML.
  std::string time = w3cTime(p.time);
  out += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + time + "</dcterms:created>";
  out += "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + time + "</dcterms:modified>";
  return out + "</cp:coreProperties>";
}

std::string workbookPartXml(const Workbook& wb) {
  std::string out = kXmlDeclaration;
  out +=
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  // activeTab counts from 0, while the sheetId and rId below count from 1.
  out += "<workbookPr/><bookViews><workbookView activeTab=\"" + std::to_string(wb.activeSheet) + "\"/></bookViews>";
  out += "<sheets>";
  for (std::size_t i = 0; i < wb.sheets.size(); ++i)
    out += "<sheet name=\"" + xmlAttribute(wb.sheets[i].name) + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" + std::to_string(i + 1) +
           "\"/>";
  out += "</sheets>";
  // Collected apart from the output, so that the definedNames element can be left out when no
  // sheet repeats title rows.
  std::string names;
  for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
    const auto& titles = wb.sheets[i].pageSetup.printTitleRows;
    if (!titles) continue;
    // localSheetId is the sheet's 0-based position, not its sheetId. The name is quoted for the
    // formula first and escaped for XML after: rows 1 to 2 of a sheet called It's become
    // 'It''s'!$1:$2.
    names += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + std::to_string(i) + "\">" + xmlText(quotedSheetName(wb.sheets[i].name)) +
             "!$" + std::to_string(titles->first) + ":$" + std::to_string(titles->last) + "</definedName>";
  }
  // The schema fixes the order of these elements: sheets, then definedNames, then calcPr.
  if (!names.empty()) out += "<definedNames>" + names + "</definedNames>";
  out += "<calcPr calcId=\"191029\"/>";
  return out + "</workbook>";
}

std::string workbookRelationshipsXml(const PackageContents& c) {
  std::vector<Relationship> rels;
  for (std::size_t i = 1; i <= c.sheets; ++i)
    rels.push_back({"rId" + std::to_string(i), kRelWorksheet, "worksheets/sheet" + std::to_string(i) + ".xml"});
  // Styles and shared strings take the ids after the sheets, so that the sheets keep the rId
  // numbers workbookPartXml gives them. With 3 sheets the styles are rId4 and the shared strings
  // rId5.
  rels.push_back({"rId" + std::to_string(c.sheets + 1), kRelStyles, "styles.xml"});
  if (c.sharedStrings) rels.push_back({"rId" + std::to_string(c.sheets + 2), kRelSharedStrings, "sharedStrings.xml"});
  return relationshipsXml(rels);
}

}  // namespace moasem::xlsx
