#pragma once
// The ISO 8601 round-trip text of a date-time reading with its offset from UTC:
// 2024-05-31T14:07:09.1234567+02:00 (seven fractional digits, offset as +hh:mm).
#include <string>

#include "platform/app/date_time.h"

std::string formatRoundTripTime(const tp::DateTime& t);
