#pragma once
// Office calculators, payment slips and quotes: stateless.

#define MOASEM_OFFICE_OPERATIONS(X)
