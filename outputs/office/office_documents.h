#pragma once
// The creator tools' one-page documents: the streamer payment slip
// ("지급 명세서") and the quote or transaction statement ("견적서",
// "거래명세서"). Each is an HTML fragment (every typed text escaped) that the
// tool shows as its live preview and prints alone; its look is the page's
// stylesheet for the classes used here. Nothing here reads a clock.

#include <string>
#include <vector>

#include "engine/office/payment_slip.h"
#include "engine/office/quote_totals.h"

namespace moasem {

struct SlipDocument {
  std::string number;
  std::string payDate;  // YYYY-MM-DD, or empty
  std::string payeeName;
  std::string account;  // as typed
  std::string start;
  std::string end;
  std::string payerName;
  std::string payerCeo;
  std::string payerTel;
  std::string memo;
  bool withholding = true;
  SlipFigures figures;
};

std::string buildSlipDocument(const SlipDocument& slip);

// The account line of a slip: the standard form when it reads as an account,
// else the trimmed text.
std::string slipAccountText(std::string_view typed);

enum class QuoteKind { quote, statement };

struct QuoteItemLine {
  std::string name;
  std::string standard;  // 규격
  std::string quantity;  // as cleaned by quoteQuantityText
  std::string price;     // as cleaned by quotePriceText
  std::int64_t amountKrw = 0;
};

struct QuoteDocument {
  QuoteKind kind = QuoteKind::quote;
  std::string number;
  std::string date;
  QuoteVatMode vat = QuoteVatMode::separate;
  std::string supplierName;
  std::string supplierCeo;
  std::string supplierBizno;
  std::string supplierAddr;
  std::string supplierTel;
  std::string clientName;
  std::string clientPerson;
  std::vector<QuoteItemLine> items;  // the blank ones are left out of the table
  std::string note;
  QuoteTotals totals;
};

std::string buildQuoteDocument(const QuoteDocument& quote);

// "1,000.5": the quantity's whole part grouped.
std::string groupedQuantity(std::string_view quantity);

}  // namespace moasem
