/*
 * Keeps the one set of service pointers and withholds it until text and compression are both set.
 */
#include "base/services.h"

#include <stdexcept>

namespace moasem {
namespace {
Services g_services;
}

const Services& services() {
  if (!g_services.text || !g_services.compression) throw std::logic_error("platform services were not installed");
  return g_services;
}

void installServices(const Services& s) { g_services = s; }

}  // namespace moasem
