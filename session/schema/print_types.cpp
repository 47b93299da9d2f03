// The records of the print operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the print group, where kind and name of PrintTarget are separate fields. The type alone
// therefore does not tie them together: the doc of name says which row or recipient goes with 'bj'
// and 'agency', and the other two kinds have no meaning given for it.
std::vector<TypeDecl> printTypeDecls() {
  // The values of documentSettings are unknown, so a stored setting of whatever shape fits the
  // declaration, and the code that reads it must check each value itself.
  return {
      record("PrintTarget",
             {F("kind", "'bj' | 'agency' | 'statements' | 'all'"), O("name", "string", "bj: the settlement row; agency: the agency recipient.")}),
      record("PrintDocumentArgs", {F("target", "PrintTarget"), O("documentSettings", "Record<string, unknown>", "The stored document settings."),
                                   O("hideProfit", "boolean")}),
      record("PrintDocumentAnswer", {F("html", "string", "A self-contained document, one printed sheet per page."),
                                     F("titles", "string[]", "The page titles in print order.")}),
      record("PackagePlan", {F("parts", "string[]", "\"BJ별 지급 명세 3개\", \"담당자 보고용\", … in package order."), F("fileCount", "number"),
                             F("tooltip", "string"), F("zipName", "string")}),
  };
}

}  // namespace moasem::session::schema
