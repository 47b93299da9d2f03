#pragma once
// xl/styles.xml: fonts, fills, borders and number formats of every registered
// style, each listed once; cell style n is cellXfs entry n.

#include <string>

#include "outputs/xlsx/style.h"

namespace moasem::xlsx {

std::string stylesPartXml(const StyleRegistry& styles);

}  // namespace moasem::xlsx
