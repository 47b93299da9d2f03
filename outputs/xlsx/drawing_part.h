#pragma once
// xl/drawings/drawingN.xml: the pictures of one sheet, each anchored at one
// cell (it moves with the cell, keeps its size).

#include <string>
#include <vector>

#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

// Width of a column on screen in EMU (column width × 7 + 5 pixels; 64 px
// when the width is not set).
std::int64_t columnWidthEmu(const Sheet& sheet, std::uint32_t column);
std::int64_t rowHeightEmu(const Sheet& sheet, std::uint32_t row);

// `imageRelIds[i]` is the relationship id (within the drawing) of picture i's
// image. Throws std::invalid_argument for a picture without a positive size.
std::string drawingPartXml(const Sheet& sheet, const std::vector<std::string>& imageRelIds);

// True for data that starts with the PNG signature.
bool isPng(ByteView data);

}  // namespace moasem::xlsx
