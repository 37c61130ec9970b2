#pragma once
// Numbers of seconds written as text.
#include <QString>
#include <cstdint>

namespace zq {

// asMoment: n seconds after 1970-01-01 00:00:00 (no time-zone conversion), written "hh:mm:ss"
// at a normal table (matchType 1) and "MM-DD hh:mm:ss" otherwise.
// Otherwise n is a duration: "1天1小时1分1秒", leaving out zero minutes and seconds; "0秒" for
// nothing left or a negative time.
QString TimeNumToStr(int32_t n, bool asMoment, int16_t matchType);

// A duration as "hh:mm:ss" (hours keep all their digits); "00:00:00" for 0 or less.
QString StrDuration(int32_t n);

}  // namespace zq
