/*
 * Turns the pictures of a sheet into the XML of its drawing part. For each picture the size is
 * checked, the 1-based cell and its offsets are settled into a 0-based anchor, and a oneCellAnchor
 * is written. Settling measures cells by the widths and heights the sheet holds at that moment, so
 * these must be final before the drawing is built.
 */
#include "outputs/xlsx/drawing_part.h"

#include <cmath>
#include <stdexcept>

#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

struct Anchor {
  std::uint32_t column, row;  // 0-based, as drawings count
  std::int64_t columnOffset, rowOffset;
};

// Moves offsets that reach past their cell (or before it) onto the cell
// where they actually land, so every program places the picture alike.
Anchor settle(const Sheet& sheet, const Picture& p) {
  // Cells stay 1-based while they are measured. With 64 px columns, column 2 with an offset of 70
  // px settles in column 3 at 6 px, and with -10 px in column 1 at 54 px.
  std::uint32_t col = p.column, row = p.row;
  std::int64_t dx = p.offsetXEmu, dy = p.offsetYEmu;
  while (dx < 0 && col > 1) dx += columnWidthEmu(sheet, --col);
  while (dx >= columnWidthEmu(sheet, col) && col < kMaxColumns) dx -= columnWidthEmu(sheet, col++);
  while (dy < 0 && row > 1) dy += rowHeightEmu(sheet, --row);
  while (dy >= rowHeightEmu(sheet, row) && row < kMaxRows) dy -= rowHeightEmu(sheet, row++);
  // An offset still negative in the first column or row has no earlier cell to move to and becomes
  // 0.
  return {col - 1, row - 1, dx < 0 ? 0 : dx, dy < 0 ? 0 : dy};
}

}  // namespace

std::int64_t columnWidthEmu(const Sheet& sheet, std::uint32_t column) {
  auto it = sheet.columnWidths.find(column);
  std::int64_t px = it == sheet.columnWidths.end() ? 64 : std::lround(it->second * 7 + 5);
  return px * kEmuPerPixel;
}

std::int64_t rowHeightEmu(const Sheet& sheet, std::uint32_t row) {
  auto it = sheet.rowHeights.find(row);
  // Heights are held in points and convert straight to EMU, while column widths are rounded to
  // whole pixels first.
  double points = it == sheet.rowHeights.end() ? 15 : it->second;
  return std::llround(points * kEmuPerPoint);
}

bool isPng(ByteView data) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Must come before the loop, which reads all the signature's bytes without looking at the size.
  if (data.size() < sizeof kSignature) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i)
    if (data[i] != kSignature[i]) return false;
  return true;
}

std::string drawingPartXml(const Sheet& sheet, const std::vector<std::string>& imageRelIds) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  for (std::size_t i = 0; i < sheet.pictures.size(); ++i) {
    const Picture& p = sheet.pictures[i];
    if (p.widthEmu <= 0 || p.heightEmu <= 0) throw std::invalid_argument("picture without a size");
    Anchor a = settle(sheet, p);
    std::string cx = std::to_string(p.widthEmu), cy = std::to_string(p.heightEmu);
    std::string name = p.name.empty() ? "Picture " + std::to_string(i + 1) : p.name;
    out += "<xdr:oneCellAnchor><xdr:from><xdr:col>" + std::to_string(a.column) + "</xdr:col><xdr:colOff>" + std::to_string(a.columnOffset) +
           "</xdr:colOff><xdr:row>" + std::to_string(a.row) + "</xdr:row><xdr:rowOff>" + std::to_string(a.rowOffset) + "</xdr:rowOff></xdr:from>";
    out += "<xdr:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/>";
    // Shape ids follow the picture's index from 2 upwards, so they stay unique within the drawing.
    out += "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" + std::to_string(i + 2) + "\" name=\"" + xmlAttribute(name) +
           "\"/><xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr>";
    // at() throws std::out_of_range when there are fewer relationship ids than pictures.
    out += "<xdr:blipFill><a:blip r:embed=\"" + imageRelIds.at(i) + "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>";
    out += "<xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>";
    out += "<xdr:clientData/></xdr:oneCellAnchor>";
  }
  return out + "</xdr:wsDr>";
}

}  // namespace moasem::xlsx
