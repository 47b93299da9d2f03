#pragma once
// Reading one chosen file into a donation table.

#include <string_view>

#include "engine/import/column_roles.h"
#include "engine/import/donation_table.h"
#include "engine/import/import_types.h"

namespace moasem {

struct ReadFile {
  ImportedFile info;      // everything but round and duplicates
  DonationTable table;    // data rows kept (empty and total rows dropped)
  ColumnMapping mapping;  // detected on the file's own headers
  ColumnLayout layout;
};

bool isXlsxName(std::string_view name);

// Throws UserError with the message shown under "파일을 읽지 못했어요".
ReadFile readDonationFile(const DonationFile& file);

}  // namespace moasem
