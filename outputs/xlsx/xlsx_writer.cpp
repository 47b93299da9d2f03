/*
 * Checks a workbook, walks all its sheets for their text indices, then writes the package parts
 * into one ZIP in a fixed order. The name and style checks finish before the ZIP is begun, so a
 * workbook that fails them throws before a part is made. Sheets share one string table and one set
 * of pictures, and the pictures go in last, after the drawings that refer to them by number. Both
 * public functions run the same path; they differ in whether sheets are emptied on the way and
 * whether the pieces are joined.
 */
#include "outputs/xlsx/xlsx_writer.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "outputs/xlsx/drawing_part.h"
#include "outputs/xlsx/package_parts.h"
#include "outputs/xlsx/sheet_names.h"
#include "outputs/xlsx/styles_part.h"
#include "outputs/xlsx/worksheet_part.h"

namespace moasem::xlsx {
namespace {

// Bytes outside A to Z, including those of UTF-8 Hangul, pass unchanged.
std::string foldAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Cell styles are checked on the walk that gathers the sheet's texts.
void checkSheet(const Sheet& sheet) {
  auto fail = [&](const std::string& why) { throw std::invalid_argument("sheet '" + sheet.name + "': " + why); };
  // The two tests are equal when both targets are empty or both are set, so one comparison refuses
  // either case.
  for (const Hyperlink& h : sheet.hyperlinks)
    if (h.location.empty() == h.url.empty()) fail("a link needs either a location or an address");
  for (const Picture& p : sheet.pictures)
    if (!isPng(p.png)) fail("a picture is not a PNG");
  // Rows count from 1 and both ends are included: 1 to 1 is a single title row and passes, 3 to 2
  // fails.
  if (const auto& t = sheet.pageSetup.printTitleRows; t && (t->first < 1 || t->last < t->first || t->last > kMaxRows))
    fail("print title rows out of order");
}

void checkWorkbook(const Workbook& wb) {
  if (wb.sheets.empty()) throw std::invalid_argument("a workbook needs at least one sheet");
  if (wb.activeSheet >= wb.sheets.size()) throw std::invalid_argument("active sheet does not exist");
  std::set<std::string> names;
  for (const Sheet& s : wb.sheets) {
    if (std::string problem = sheetNameProblem(s.name); !problem.empty()) throw std::invalid_argument(problem + ": " + s.name);
    // "Report" and "REPORT" both fold to "report", so the second insert fails; the message keeps
    // the name as it was given.
    if (!names.insert(foldAscii(s.name)).second) throw std::invalid_argument("sheet name used twice: " + s.name);
    checkSheet(s);
  }
}

// Each part goes into the ZIP as soon as it is made, and each sheet is
// handed to `written` once its part is in.
BytePieces writeParts(const Workbook& wb, const XlsxWriteOptions& options, const std::function<void(std::size_t sheet)>& written) {
  checkWorkbook(wb);
  PackageContents contents;
  contents.sheets = wb.sheets.size();
  // Counted ahead because the content types are written first and have to know the drawings. The
  // sheet loop below numbers drawings by the same test, one per sheet with pictures.
  for (const Sheet& sheet : wb.sheets)
    if (!sheet.pictures.empty()) {
      ++contents.drawings;
      contents.pngMedia = true;
    }
  std::vector<SheetTextIndices> texts;
  std::string sharedStringsXml;
  {
    // The block ends the table's life before the sheets are written; the indices and the finished
    // XML are what remain of it.
    SharedStrings strings;
    texts.reserve(wb.sheets.size());
    for (const Sheet& sheet : wb.sheets) texts.push_back(sheetTextIndices(sheet, options.sharedStrings ? &strings : nullptr, wb.styles.all().size()));
    contents.sharedStrings = options.sharedStrings && !strings.empty();
    if (contents.sharedStrings) sharedStringsXml = strings.partXml();
  }

  ZipWriter zip(wb.properties.time);
  auto add = [&](const std::string& path, std::string xml) { zip.add(path, std::move(xml), options.method); };
  add("[Content_Types].xml", contentTypesXml(contents));
  add("_rels/.rels", rootRelationshipsXml());
  add("docProps/app.xml", appPropertiesXml(wb));
  add("docProps/core.xml", corePropertiesXml(wb.properties));
  add("xl/workbook.xml", workbookPartXml(wb));
  add("xl/_rels/workbook.xml.rels", workbookRelationshipsXml(contents));
  add("xl/styles.xml", stylesPartXml(wb.styles));
  if (contents.sharedStrings) add("xl/sharedStrings.xml", std::move(sharedStringsXml));

  // The map holds its own copy of each picture, and its nodes do not move. The pointers in `media`
  // therefore stay good when later pictures are added or `written` empties a sheet.
  std::map<Bytes, std::size_t> mediaIndex;  // identical pictures share one file
  std::vector<const Bytes*> media;
  std::size_t drawings = 0;
  for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
    const Sheet& sheet = wb.sheets[i];
    std::string sheetFile = "sheet" + std::to_string(i + 1) + ".xml";
    std::vector<Relationship> rels;
    WorksheetRelations sheetRels;
    if (!sheet.pictures.empty()) {
      std::string drawingFile = "drawing" + std::to_string(++drawings) + ".xml";
      sheetRels.drawing = "rId1";
      rels.push_back({"rId1", kRelDrawing, "../drawings/" + drawingFile});
      std::vector<Relationship> imageRels;
      std::vector<std::string> imageIds;
      for (const Picture& p : sheet.pictures) {
        // `media.size()` is the index a new picture would take. Pictures A, B, A get 0, 1, 0 and
        // so refer to image1, image2, image1.
        auto [it, added] = mediaIndex.emplace(p.png, media.size());
        if (added) media.push_back(&it->first);
        std::string id = "rId" + std::to_string(imageRels.size() + 1);
        imageRels.push_back({id, kRelImage, "../media/image" + std::to_string(it->second + 1) + ".png"});
        imageIds.push_back(id);
      }
      add("xl/drawings/" + drawingFile, drawingPartXml(sheet, imageIds));
      add("xl/drawings/_rels/" + drawingFile + ".rels", relationshipsXml(imageRels));
    }
    for (const Hyperlink& h : sheet.hyperlinks) {
      if (h.url.empty()) {
        sheetRels.hyperlinks.emplace_back();
        continue;
      }
      // Numbering goes on from the drawing: the first external link is rId2 on a sheet with
      // pictures, rId1 on one without.
      std::string id = "rId" + std::to_string(rels.size() + 1);
      rels.push_back({id, kRelHyperlink, h.url, true});
      sheetRels.hyperlinks.push_back(id);
    }
    add("xl/worksheets/" + sheetFile, worksheetPartXml(sheet, i == wb.activeSheet, options.sharedStrings ? &texts[i] : nullptr, sheetRels));
    // Swapping with a temporary gives the memory back, which clear() need not do.
    if (options.sharedStrings) SheetTextIndices().swap(texts[i]);
    if (!rels.empty()) add("xl/worksheets/_rels/" + sheetFile + ".rels", relationshipsXml(rels));
    // Has to stay last in the loop, since `sheet` refers to the element the callback may reset.
    if (written) written(i);
  }
  // PNG data is compressed already.
  for (std::size_t i = 0; i < media.size(); ++i) zip.add("xl/media/image" + std::to_string(i + 1) + ".png", *media[i], ZipMethod::Stored);
  return zip.finishPieces();
}

}  // namespace

Bytes writeXlsx(const Workbook& wb, const XlsxWriteOptions& options) { return writeParts(wb, options, {}).joined(); }

// Sheets are replaced by empty ones, not erased, so the count and the indices that writeParts
// loops over stay as they were.
BytePieces writeXlsxPieces(Workbook&& wb, const XlsxWriteOptions& options) {
  return writeParts(wb, options, [&wb](std::size_t sheet) { wb.sheets[sheet] = Sheet(); });
}

}  // namespace moasem::xlsx
