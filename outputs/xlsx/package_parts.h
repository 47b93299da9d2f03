/*
 * Declares the builders of the package's connecting parts and the two plain structs that feed
 * them. The same PackageContents should go to contentTypesXml and workbookRelationshipsXml, since
 * both derive part names from its counts and would otherwise disagree.
 */
#pragma once
// The parts around the sheets: content types, relationships, document
// properties and xl/workbook.xml.

#include <string>
#include <vector>

#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

inline constexpr const char* kRelWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kRelSharedStrings = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr const char* kRelDrawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
inline constexpr const char* kRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kRelHyperlink = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

struct Relationship {
  std::string id;
  // Held as a pointer, not copied, so the string must outlive the struct; the constants above do.
  const char* type;
  std::string target;
  // Set for a target outside the package, such as a web link.
  bool external = false;
};

std::string relationshipsXml(const std::vector<Relationship>& relationships);

struct PackageContents {
  std::size_t sheets = 0;
  std::size_t drawings = 0;
  bool sharedStrings = false;
  // One flag is enough for any number of images, as their type is declared once by extension.
  bool pngMedia = false;
};

std::string contentTypesXml(const PackageContents& contents);
std::string rootRelationshipsXml();
std::string appPropertiesXml(const Workbook& workbook);
std::string corePropertiesXml(const DocumentProperties& properties);
std::string workbookPartXml(const Workbook& workbook);
std::string workbookRelationshipsXml(const PackageContents& contents);

}  // namespace moasem::xlsx
